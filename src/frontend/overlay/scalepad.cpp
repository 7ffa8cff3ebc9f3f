/*
 * Keeps slider, label and display scale in step: the slider writes the scale, and the buttons
 * change it first and then have the slider follow.
 */
#include "frontend/overlay/scalepad.h"

#include "frontend/vokuna_main.h"

namespace vokuna {

Scalepad::Scalepad(QQuickItem& panel, VokunaMain& vokuna_main)
    : Pad(panel), vokuna_main_(vokuna_main), slider_(GenericUtils::Require(panel, "slider")) {
  GenericUtils::SetListenerOnClick(panel, "oneperone_btn", [this] {
    vokuna_main_.OnePerOne();
    UpdateSlider();
  });
  GenericUtils::SetListenerOnClick(panel, "autofit_btn", [this] {
    vokuna_main_.AutoFit();
    UpdateSlider();
  });
  GenericUtils::SetListener(slider_, "moved()", [this] { OnValueChanged(); });
}

void Scalepad::Show() {
  Pad::Show();
  UpdateSlider();
}

// The slider at 1 gives scale 2, and at -1 gives 0.5.
void Scalepad::OnValueChanged() {
  const double value = slider_.property("value").toDouble();
  vokuna_main_.SetScaleValue(1 + (value >= 0 ? value : value * 0.5));
  UpdateLabel();
}

// Must stay the inverse of OnValueChanged: scale 1.5 puts the slider at 0.5, and scale 0.5 puts it
// at -1.
void Scalepad::UpdateSlider() {
  const double scale = vokuna_main_.scale_value();
  slider_.setProperty("value", scale > 1 ? scale - 1 : (scale - 1) * 2);
  UpdateLabel();
}

// Reads the scale back from vokuna_main_ instead of the slider, so the label shows the value held
// there.
void Scalepad::UpdateLabel() {
  GenericUtils::SetText(GenericUtils::Require(panel_, "label"),
                        QString::number(vokuna_main_.scale_value(), 'f', 1) + 'x');
}

}  // namespace vokuna
