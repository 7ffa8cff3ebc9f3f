#pragma once

#include "frontend/overlay/pad.h"

namespace vokuna {

class VokunaMain;

// A slider and two buttons that set the display scale. The slider's 0 is scale 1; each unit to the right adds 1, and
// each unit to the left takes away a half.
class Scalepad final : public Pad {
 public:
  Scalepad(QQuickItem& panel, VokunaMain& vokuna_main);

  void Show() override;

 private:
  void OnValueChanged();
  void UpdateSlider();
  void UpdateLabel();

  VokunaMain& vokuna_main_;
  QQuickItem& slider_;
};

}  // namespace vokuna
