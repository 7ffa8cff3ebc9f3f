#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

class QQuickItem;

namespace vokuna {

class Device;
class MultiLanguage;

struct GameFolder {
  bool operator==(const GameFolder&) const = default;

  Text root;
  Text name;
};

// The first screen of the app, to which the player also returns from a game: a row for each game that was found.
class FirstWindow {
 public:
  FirstWindow(QQuickItem& scene, Device& device, const MultiLanguage& language,
              std::function<void(const GameFolder&)> run, std::function<void()> show_menu);

  // Makes the chooser anew, so that it lists what is there now. It goes when a row is tapped.
  void Show();

  // The sub-folders that hold "vokuna.config" or a folder "QSB" or "qsb". A root that cannot be read gives none.
  static std::vector<GameFolder> GetList(TextView root);

 private:
  void AddItem(QQuickItem& chooser, const GameFolder& game);

  QQuickItem& scene_;
  Device& device_;
  const MultiLanguage& language_;
  std::function<void(const GameFolder&)> run_;
  std::function<void()> show_menu_;
};

}  // namespace vokuna
