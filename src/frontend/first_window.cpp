#include "frontend/first_window.h"

#include <algorithm>

#include "app/paths.h"
#include "frontend/device.h"
#include "frontend/generic_utils.h"
#include "frontend/headless/qt_values.h"
#include "frontend/multi_language.h"
#include "platform/exception.h"
#include "platform/file_reading.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

using GenericUtils::Require;
using GenericUtils::SetText;

std::vector<Text> SortedFolders(TextView root) {
  try {
    std::vector<Text> names = ListFolders(root);
    std::stable_sort(names.begin(), names.end(), [](TextView a, TextView b) { return CompareByCulture(a, b) < 0; });
    return names;
  } catch (const IOError&) {
    return {};
  }
}

// The folders in which games are looked for: those of shared storage, then the app's own.
std::vector<Text> StorageRoots(const Device& device) {
  return {u"/storage/emulated/0/vokuna",
          u"/storage/emulated/1/vokuna",
          u"/storage/emulated/2/vokuna",
          u"/storage/sdcard0/vokuna",
          u"/storage/sdcard1/vokuna",
          u"/storage/sdcard2/vokuna",
          Text(ViewOf(device.PrivateDataFolder()))};
}

// A game that has not been started yet has no configuration, and its scripts' folder may be spelt either way that
// the loader accepts. Shared storage does not tell the spellings apart, but the app's own folder does.
bool IsGameFolder(const Text& path) {
  return FileExists(path + u"/vokuna.config") || FolderExists(path + u"/QSB") || FolderExists(path + u"/qsb");
}

}  // namespace

std::vector<GameFolder> FirstWindow::GetList(TextView given_root) {
  const Text root = Utils::NormalizeRootedPath(given_root);
  std::vector<GameFolder> games;
  for (const Text& name : SortedFolders(root)) {
    const Text path = JoinPath(root, name);
    if (IsGameFolder(path)) games.push_back({root, name});
  }
  return games;
}

FirstWindow::FirstWindow(QQuickItem& scene, Device& device, const MultiLanguage& language,
                         std::function<void(const GameFolder&)> run, std::function<void()> show_menu)
    : scene_(scene), device_(device), language_(language), run_(std::move(run)), show_menu_(std::move(show_menu)) {}

void FirstWindow::Show() {
  QQuickItem& chooser = GenericUtils::Instantiate(scene_, "chooserTemplate", scene_);
  if (!language_.FirstWindowTitlebar().isEmpty())
    SetText(Require(chooser, "titlebar"), language_.FirstWindowTitlebar());
  SetText(Require(chooser, "version"), device_.ApplicationVersion() + ' ');
  chooser.setProperty("dataFolder", device_.PrivateDataFolder());
  GenericUtils::SetListenerOnClick(chooser, "optionbtn", show_menu_);

  Utils::RequestAndroidAllFilesAccess(device_);
  for (const Text& root : StorageRoots(device_)) {
    for (const GameFolder& game : GetList(root)) AddItem(chooser, game);
  }
}

void FirstWindow::AddItem(QQuickItem& chooser, const GameFolder& game) {
  QQuickItem& content = Require(Require(chooser, "ScrollRect"), "content");
  QQuickItem& row = GenericUtils::Instantiate(chooser, "rowTemplate", content);
  SetText(Require(row, "name"), ToQString(game.name));
  SetText(Require(row, "path"), ToQString(JoinPath(game.root, game.name)));
  GenericUtils::SetListenerOnClick(row, "Item", [this, &chooser, game] {
    // The row is still handling its event, so the chooser leaves the scene now and is destroyed later.
    chooser.setParentItem(nullptr);
    chooser.deleteLater();
    run_(game);
  });
}

}  // namespace vokuna
