/*
 * Lets the player set the console's side margins. Each click goes through Change, which stores the
 * new value, and Apply, which shows both numbers and hands them to the surface. The preferences
 * hold the only copy of the values.
 */
#include "frontend/overlay/margin_box.h"

#include <algorithm>

#include "frontend/generic_utils.h"
#include "frontend/headless/preferences.h"
#include "frontend/view/console_surface.h"

namespace vokuna {
namespace {

using GenericUtils::SetListenerOnClick;

constexpr const char* kLeft = "IntentBox_L";
constexpr const char* kRight = "IntentBox_R";

}  // namespace

MarginBox::MarginBox(QQuickItem& box, Preferences& preferences, ConsoleSurface& surface)
    : box_(box), preferences_(preferences), surface_(surface) {
  SetListenerOnClick(box, "intentbox_L_left", [this] { Change(kLeft, -1); });
  SetListenerOnClick(box, "intentbox_L_right", [this] { Change(kLeft, 1); });
  // The signs are the reverse of the left side's: moving the right margin's edge to the left makes
  // that margin wider.
  SetListenerOnClick(box, "intentbox_R_left", [this] { Change(kRight, 1); });
  SetListenerOnClick(box, "intentbox_R_right", [this] { Change(kRight, -1); });
  SetListenerOnClick(box, "intentbox_reset", [this] {
    // Taking away the largest margin brings any value down to zero: 40 - 99 is -59, which is
    // clamped to 0.
    Change(kLeft, -kLargestMargin);
    Change(kRight, -kLargestMargin);
  });
  SetListenerOnClick(box, "intentbox_close", [this] { box_.setVisible(false); });
  Apply();
}

void MarginBox::Show() { box_.setVisible(true); }

// A stored number outside the range is clamped on reading, so 500 counts as 99 and one step down
// from it stores 98.
int MarginBox::Margin(const char* key) const { return std::clamp(preferences_.GetInt(key), 0, kLargestMargin); }

void MarginBox::Change(const char* key, int by) {
  preferences_.Set(key, std::clamp(Margin(key) + by, 0, kLargestMargin));
  Apply();
}

void MarginBox::Apply() {
  GenericUtils::SetText(GenericUtils::Require(box_, "intentbox_L_text"), QString::number(Margin(kLeft)));
  GenericUtils::SetText(GenericUtils::Require(box_, "intentbox_R_text"), QString::number(Margin(kRight)));
  surface_.SetIntentBox(Margin(kLeft), Margin(kRight));
}

}  // namespace vokuna
