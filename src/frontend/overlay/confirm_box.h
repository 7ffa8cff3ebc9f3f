#pragma once

#include <QString>
#include <functional>

class QQuickItem;

namespace vokuna {

// The overlay's message box: a title, a text, a confirm button and perhaps a cancel button.
class ConfirmBox {
 public:
  using Callback = std::function<void()>;

  explicit ConfirmBox(QQuickItem& box);
  ConfirmBox(const ConfirmBox&) = delete;
  ConfirmBox& operator=(const ConfirmBox&) = delete;

  // The cancel button is there only when it has a callback.
  void ShowMessageBox(const QString& title, const QString& content, Callback confirm = {}, Callback cancel = {});
  void HideMessageBox();

 private:
  void Fill(const QString& title, const QString& content, Callback confirm, Callback cancel);
  void Answer(Callback callback);

  QQuickItem& box_;
  Callback confirm_;
  Callback cancel_;
};

}  // namespace vokuna
