#include "frontend/overlay/confirm_box.h"

#include "frontend/generic_utils.h"

namespace vokuna {

using GenericUtils::Require;

ConfirmBox::ConfirmBox(QQuickItem& box) : box_(box) {
  GenericUtils::SetListenerOnClick(box, "confirm", [this] { Answer(confirm_); });
  GenericUtils::SetListenerOnClick(box, "cancel", [this] { Answer(cancel_); });
}

void ConfirmBox::ShowMessageBox(const QString& title, const QString& content, Callback confirm, Callback cancel) {
  Fill(title, content, std::move(confirm), std::move(cancel));
  box_.setVisible(true);
}

void ConfirmBox::HideMessageBox() {
  Fill({}, {}, {}, {});
  box_.setVisible(false);
}

void ConfirmBox::Fill(const QString& title, const QString& content, Callback confirm, Callback cancel) {
  confirm_ = std::move(confirm);
  cancel_ = std::move(cancel);
  GenericUtils::SetText(Require(box_, "title"), title);
  GenericUtils::SetText(Require(box_, "content"), content);
  Require(box_, "cancel").setVisible(cancel_ != nullptr);
}

// The box goes first, so that a callback may show another in its place. Both replace the stored callbacks, so this
// one is a copy.
void ConfirmBox::Answer(Callback callback) {  // NOLINT(performance-unnecessary-value-param)
  HideMessageBox();
  if (callback) callback();
}

}  // namespace vokuna
