#pragma once

#include "frontend/overlay/inputpad.h"
#include "frontend/overlay/quick_buttons.h"
#include "frontend/overlay/scalepad.h"

namespace vokuna {

class Device;

// The bar above a running game: it switches between the three input aids, of which at most one is shown, and locks
// the orientation.
class Toolbar {
 public:
  Toolbar(QQuickItem& overlay, Device& device, VokunaThread& thread, VokunaMain& vokuna_main, VokunaContent& view);

  // Hiding the bar also puts its panels away.
  void ShowGameButton(bool shown);

  // A game that takes no input offers neither the quick buttons nor the input pad, and puts them away if they are open.
  void TakeInput(bool takes);

  void Update(double frame_seconds) { quick_buttons_.Update(frame_seconds); }

 private:
  // Null shows none.
  void ShowOnly(Pad* pad);
  void ShowLock();

  QQuickItem& game_button_;
  Device& device_;
  QuickButtons quick_buttons_;
  Inputpad input_pad_;
  Scalepad scale_pad_;

  struct Switch {
    const char* button;
    Pad* pad;
  };
  const Switch switches_[3] = {
      {"quick_button", &quick_buttons_}, {"input_button", &input_pad_}, {"magnifier_button", &scale_pad_}};
};

}  // namespace vokuna
