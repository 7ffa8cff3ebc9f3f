#pragma once

#include <optional>
#include <vector>

#include "platform/text_map.h"
#include "platform/types.h"

namespace vokuna {

class Preferences;

// Gives every line of a game's resource definition files a rectangle before the interpreter reads them. A picture is
// measured by its file's header, without decoding it, and the result is stored in the preferences and used for as long
// as the definition file is unchanged.
//
// It takes no lock: the main thread prepares before the worker starts, and from then on it is used only under the
// interpreter lock.
class ResourcePreparation {
 public:
  using Lines = std::vector<Text>;

  explicit ResourcePreparation(Preferences& preferences) : preferences_(preferences) {}

  // Both work on the game in Sys::ExeDir. The second only brings back stored lines.
  void ResourcePrepare();
  void ResourcePrepareSimple();

  void ResourceClear();

  // The prepared lines of a file, or else its own lines with "/" for every backslash.
  Lines GetResourceCSVLines(TextView path) const;

  // The image files under "resources/".
  const std::vector<Text>& GetContentFiles();

  // Forgets what is stored for a definition file.
  void ClearResourceCSVLines(TextView path);

 private:
  std::vector<Text> DefinitionFiles();
  void PrepareFile(TextView path);
  std::optional<Text> WithWholeImage(TextView folder, TextView name, TextView file);

  void SetResourceCSVLine(TextView path, const Lines& lines);
  bool RestoreLines(TextView path);

  Preferences& preferences_;
  std::vector<Text> content_files_;
  TextMap<Lines> resource_csv_lines_;
};

}  // namespace vokuna
