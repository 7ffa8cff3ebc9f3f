#pragma once

#include <variant>

#include "app/config_code.h"

namespace vokuna {

// One setting: a typed value with the two names by which files know it, and a lock.
class ConfigItem {
 public:
  using Value = std::variant<bool, int, Int, vokuna::Text, Char, Color, IntList, TextDrawingMode,
                             ReduceArgumentOnLoadFlag, DisplayWarningFlag, UseLanguage, TextEditorType>;

  ConfigItem(ConfigCode code, TextView name, TextView caption, Value value)
      : Code(code), Name(name), Text(caption), value_(std::move(value)) {}

  // Asking for another type than the item's is a programming error, and throws.
  template <typename T>
  const T& GetValue() const {
    return std::get<T>(value_);
  }

  template <typename T>
  void SetValue(T value) {
    if (!Fixed) std::get<T>(value_) = std::move(value);
  }

  // Gives an item of the same type this value and this lock, even when it is locked itself.
  void CopyTo(ConfigItem& other) const;

  // False, with no change, for an empty text, a fixed item, or a character item given another length.
  // Throws CodeVE when the text is not of the item's type.
  bool TryParse(TextView text);

  vokuna::Text ValueToString() const;

  // The item's line in "vokuna.config".
  vokuna::Text ToString() const;

  ConfigCode Code;
  TextView Name;
  TextView Text;
  bool Fixed = false;

 private:
  Value value_;
};

}  // namespace vokuna
