#pragma once

#include <optional>

#include "frontend/overlay/pad.h"

namespace vokuna {

class VokunaThread;

// A text field for typed numbers and texts, with a button to confirm and one to repeat.
class Inputpad final : public Pad {
 public:
  Inputpad(QQuickItem& panel, VokunaThread& thread);

  // Both empty the field and forget what there was to repeat.
  void Show() override;
  void Hide() override;

  // The field's text takes the console's background colour, as the field itself has the colour of its text; the
  // scene darkens or lightens it where the two would stand too close.
  void RefreshInputpad();
  void SetTextColor(const QColor& color) { inputfield_.setProperty("textColor", color); }

 private:
  void OnConfirm();
  void OnRepeat();
  void OnClear() { QMetaObject::invokeMethod(&inputfield_, "clear"); }
  void OnValueChanged();
  void Send(const QString& text);
  QString FieldText() const;

  VokunaThread& thread_;
  QQuickItem& inputfield_;
  std::optional<QString> lastinput_;
};

}  // namespace vokuna
