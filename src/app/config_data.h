#pragma once

#include <memory>
#include <span>
#include <vector>

#include "app/config_item.h"
#include "platform/counted_ptr.h"

namespace vokuna {

class SingleTerm;

// The configuration items as the game's files give them, before Config corrects any.
class ConfigData {
 public:
  static ConfigData& Instance();

  ConfigData() { Clear(); }

  // Every item gets its default and loses its lock.
  void Clear();

  ConfigItem& GetItem(ConfigCode code) { return items_[static_cast<size_t>(code)]; }
  const ConfigItem& GetItem(ConfigCode code) const { return items_[static_cast<size_t>(code)]; }

  // By key name or caption, compared exactly; null when there is none.
  ConfigItem* GetItem(TextView key);

  template <typename T>
  const T& GetConfigValue(ConfigCode code) const {
    return GetItem(code).GetValue<T>();
  }

  // Layers the default file, "vokuna.config" and the fixed file, fills Config, and writes "vokuna.config" when it is
  // missing or its change key is out of date.
  void LoadConfig();
  bool SaveConfig() const;

  // The caller hands the result to Config::SetReplace.
  void LoadReplaceFile(TextView path);

  // Whether "debug.config" was read to its end. Config gets the debug items in any case.
  bool LoadDebugConfig();

  // The value of an item that scripts may read, or null with the reason in `error`.
  CountedPtr<SingleTerm> GetConfigValueInQSB(TextView key, Text& error);

 private:
  std::span<ConfigItem> MainItems();
  std::span<ConfigItem> ReplaceItems();
  std::span<ConfigItem> DebugItems();

  bool LoadMainFile(TextView path, bool fix);
  void ReadMainLine(TextView line, TextView key_digest, bool fix);

  // Indexed by ConfigCode.
  std::vector<ConfigItem> items_;
};

}  // namespace vokuna
