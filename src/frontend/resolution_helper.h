#pragma once

#include <array>

namespace vokuna {

class Device;
class Preferences;

// Chooses the resolution that the app renders at: the short side has one of five heights, and the long side follows
// the shape that the screen had at first.
class ResolutionHelper {
 public:
  static constexpr std::array<int, 5> kResolutions = {2160, 1080, 900, 720, 540};

  ResolutionHelper(Device& device, Preferences& preferences);

  // Until the player has chosen, Apply picks an index by the screen's height and does not store it.
  int ResolutionIndex() const { return resolution_index_; }
  void SetResolutionIndex(int index);

  void Apply();

 private:
  Device& device_;
  Preferences& preferences_;
  float aspect_;
  int resolution_index_;
};

}  // namespace vokuna
