#pragma once

#include <memory>
#include <vector>

#include "app/config_code.h"
#include "platform/unicode.h"

namespace vokuna {

class ConfigData;

// The settings of the running game. They are written here while a game starts, and only read everywhere else.
namespace Config {

// One variable for each item of config_code.h, under the item's name: Config::FontSize.
#define VOKUNA_SETTING(name, type, caption, initial) inline type name = initial;
VOKUNA_CONFIG_ITEMS(VOKUNA_SETTING)
#undef VOKUNA_SETTING

inline const Text& EditorArg = EditorArgument;
inline const Int& PbandDef = pbandDef;

// Whether names of functions and of variables are upper-cased before they are looked up, and how they compare.
inline bool ICFunction = true;
inline bool ICVariable = true;
inline Text FunctionKey(TextView name) { return ICFunction ? ToUpper(name) : Text(name); }
inline Text VariableKey(TextView name) { return ICVariable ? ToUpper(name) : Text(name); }
inline StringComparison SCFunction = StringComparison::OrdinalIgnoreCase;
inline StringComparison SCVariable = StringComparison::OrdinalIgnoreCase;
inline constexpr StringComparison SCIgnoreCase = StringComparison::OrdinalIgnoreCase;
inline constexpr StringComparison SCExpression = StringComparison::Ordinal;

// The locale identifier of useLanguage.
inline int Language = 0;

// In pixels: how far shapes are moved to the right, and what that leaves of the window's width.
inline int DrawingParam_ShapePositionShift = 3;
inline int DrawableWidth = WindowX - DrawingParam_ShapePositionShift;

// The folder of the save files, and the game's "sav/" whether or not that is used for them.
inline Text SavDir;
inline Text ForceSavDir;

inline bool NeedReduceArgumentOnLoad = false;

// Each copies one group of items. SetConfig also corrects what is out of range and derives the values above.
void SetConfig(const ConfigData& data);
void SetReplace(const ConfigData& data);
void SetDebugConfig(const ConfigData& data);

// The caption by which a message names the option that waives it.
TextView GetConfigName(ConfigCode code);

// The amount with the unit of money before or behind it.
Text WithMoneyLabel(TextView amount);

// A font at the configured size; an empty name means the configured family. Display lines keep their fonts beyond
// ClearFont.
std::shared_ptr<const vokuna::Font> GetFont(TextView name, FontStyle style);
inline std::shared_ptr<const vokuna::Font> Font() { return GetFont({}, FontStyle::Regular); }
void ClearFont();

struct ListedFile {
  // Relative to the folder that was listed.
  Text name;
  Text path;
};

// The matching files in loading order: with SearchSubdirectory, those of the sub-folders come first, and a folder
// that links lead to more than once is read by the first way only.
// Throws when a folder cannot be listed.
std::vector<ListedFile> GetFiles(TextView root, TextView pattern);
// The files of one pattern after those of the other. Patterns tell cases apart, so each spelling needs its own.
std::vector<ListedFile> GetFiles(TextView root, TextView first_pattern, TextView second_pattern);
inline std::vector<ListedFile> GetScriptFiles(TextView root) { return GetFiles(root, u"*.QSB", u"*.qsb"); }

// These create SavDir and ForceSavDir when they are missing, and throw when that fails.
void CreateSavDir();
void ForceCreateSavDir();

// Applies ReduceArgumentOnLoad. True when the game's sources have changed and LastKey has a new value to store.
bool CheckUpdate();

}  // namespace Config

}  // namespace vokuna
