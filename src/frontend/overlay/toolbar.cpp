/*
 * Wires the bar's buttons to the three pads and keeps the pads exclusive. Clicks, hiding the bar
 * and refusing input all pass through ShowOnly, which sets the pads and the buttons' highlights
 * together. Signals of the view refresh the quick buttons and the input pad, and the lock button
 * mirrors the device's rotation setting.
 */
#include "frontend/overlay/toolbar.h"

#include "frontend/device.h"
#include "frontend/view/vokuna_content.h"
#include "frontend/vokuna_thread.h"

namespace vokuna {

using GenericUtils::Require;

Toolbar::Toolbar(QQuickItem& overlay, Device& device, VokunaThread& thread, VokunaMain& vokuna_main,
                 VokunaContent& view)
    : game_button_(Require(overlay, "GameButton")),
      device_(device),
      quick_buttons_(Require(overlay, "QuickButtons"), view,
                     [&thread](PlayerInput input) { thread.Input(std::move(input)); }),
      input_pad_(Require(overlay, "Inputpad"), thread),
      scale_pad_(Require(overlay, "Scalepad"), vokuna_main) {
  for (const Switch& entry : switches_) {
    // Whether the pad is open is asked at the click, so a second click on the same button closes
    // it.
    GenericUtils::SetListenerOnClick(game_button_, entry.button,
                                     [this, pad = entry.pad] { ShowOnly(pad->IsShow() ? nullptr : pad); });
  }
  GenericUtils::SetListenerOnClick(game_button_, "orientation_lock_button", [this] {
    device_.SetAutoRotation(!device_.AutoRotation());
    ShowLock();
  });
  // Refill ignores this while the quick buttons are hidden, and their Show catches up.
  QObject::connect(&view, &VokunaContent::ButtonGenerationSet, &overlay, [this] { quick_buttons_.Refill(); });
  QObject::connect(&view, &VokunaContent::BackgroundColorChanged, &overlay, [this] { input_pad_.RefreshInputpad(); });
}

void Toolbar::ShowGameButton(bool shown) {
  game_button_.setVisible(shown);
  if (!shown) ShowOnly(nullptr);
  ShowLock();
}

void Toolbar::TakeInput(bool takes) {
  // An open scale pad stays, since it changes the display and sends no input.
  if (!takes && (quick_buttons_.IsShow() || input_pad_.IsShow())) ShowOnly(nullptr);
  for (const char* button : {"quick_button", "input_button"}) Require(game_button_, button).setEnabled(takes);
}

// Null matches no entry, so all pads are hidden and all highlights go out.
void Toolbar::ShowOnly(Pad* pad) {
  for (const Switch& entry : switches_) {
    if (entry.pad != pad) entry.pad->Hide();
    Require(game_button_, entry.button).setProperty("shadow", entry.pad == pad);
  }
  if (pad) pad->Show();
}

// The property is the reverse of the setting: locked means that automatic rotation is off.
void Toolbar::ShowLock() {
  Require(game_button_, "orientation_lock_button").setProperty("locked", !device_.AutoRotation());
}

}  // namespace vokuna
