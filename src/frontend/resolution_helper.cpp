/*
 * Keeps the chosen resolution index in the preferences and turns it into a size for the device.
 * Apply combines the index's short side with the aspect taken at construction and the orientation
 * that the screen has now.
 */
#include "frontend/resolution_helper.h"

#include <algorithm>
#include <cmath>

#include "frontend/device.h"
#include "frontend/headless/preferences.h"

namespace vokuna {
namespace {

constexpr const char* kResolutionIndex = "ResolutionIndex";

// Long side over short side, so the result is the same in portrait and landscape.
float AspectOf(QSize screen) {
  return static_cast<float>(std::max(screen.width(), screen.height())) /
         static_cast<float>(std::min(screen.width(), screen.height()));
}

// A height of 1080 gives 1080, 950 gives 900, and 720 or less gives 720. The entries 2160 and 540
// are never picked here.
int IndexForHeight(int height) {
  if (height >= 1000) return 1;
  return height >= 900 ? 2 : 3;
}

}  // namespace

ResolutionHelper::ResolutionHelper(Device& device, Preferences& preferences)
    : device_(device),
      preferences_(preferences),
      aspect_(AspectOf(device.ScreenSize())),
      resolution_index_(preferences.GetInt(kResolutionIndex, -1)) {}

// A negative index is not stored; it makes the next Apply pick by height again.
void ResolutionHelper::SetResolutionIndex(int index) {
  resolution_index_ = index;
  if (index >= 0) preferences_.Set(kResolutionIndex, index);
}

void ResolutionHelper::Apply() {
  const QSize screen = device_.ScreenSize();
  // Also catches a stored index beyond the table.
  if (resolution_index_ < 0 || resolution_index_ >= std::ssize(kResolutions)) {
    resolution_index_ = IndexForHeight(screen.height());
  }
  const int short_side = kResolutions[resolution_index_];
  // A 1366 by 768 screen at 720 gives 1280.6, rounded up to 1281 by 720, or 720 by 1281 in
  // portrait.
  const QSize landscape(static_cast<int>(std::ceil(aspect_ * static_cast<float>(short_side))), short_side);
  device_.SetResolution(screen.width() > screen.height() ? landscape : landscape.transposed());
}

}  // namespace vokuna
