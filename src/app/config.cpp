/*
 * Copies the settings held by ConfigData into the variables of this namespace, corrects those out
 * of range and derives further ones from them. SetConfig has to run before files are listed or
 * save folders made, since the listing follows its search and sort settings and the folder paths
 * are set there. Fonts are made on demand and kept until ClearFont. CheckUpdate compares a key
 * made from the files' write times with the one kept in LastKey.
 */
#include "app/config.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/config_data.h"
#include "app/desktop_services.h"
#include "app/program.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/text_map.h"

namespace vokuna::Config {
namespace {

// The extension counts with its dot.
constexpr size_t kMaxListedExtensionLength = 4;

// For each family, one font for each combination of the four style bits.
constexpr size_t kStyleCount = 16;
// The font size is not part of the key, so after a change of FontSize the old fonts are handed out
// until ClearFont is called.
TextMap<std::array<std::shared_ptr<const vokuna::Font>, kStyleCount>> fonts;

// Changes only the variable; the ConfigData it was copied from keeps the value that was read.
void Correct(bool out_of_range, int& setting, int value, TextView message) {
  if (!out_of_range) return;
  MessageBox::Show(message, u"設定のエラー");
  setting = value;
}

void CorrectRanges() {
  Correct(FontSize < 8, FontSize, 8, u"フォントサイズが小さすぎます(8が下限)");
  // Compares with the font size as corrected above: a size of 6 with a height of 7 ends as 8 and
  // 8. In the other order the height would stay at 7.
  Correct(LineHeight < FontSize, LineHeight, FontSize,
          u"行の高さがフォントサイズより小さいため、フォントサイズと同じ高さと解釈されます");
  Correct(SaveDataNos < 20, SaveDataNos, 20, u"表示するセーブデータ数が少なすぎます(20が下限)");
  Correct(SaveDataNos > 80, SaveDataNos, 80, u"表示するセーブデータ数が多すぎます(80が上限)");
  Correct(MaxLog < 500, MaxLog, 500, u"ログ表示行数が少なすぎます(500が下限)");
}

int LocaleIdentifier(UseLanguage language) {
  // Indexed by the enumerator's value, so the order must match UseLanguage, and a new language
  // needs an entry here.
  constexpr int kIdentifiers[] = {1041, 1042, 2052, 1028};
  return kIdentifiers[static_cast<int>(language)];
}

StringComparison Comparison(bool ignore_case) { return ignore_case ? SCIgnoreCase : SCExpression; }

// Nobody answers the question, so older saves stay in the game's folder.
void createSavDirAndMoveFiles() {
  try {
    CreateFolder(SavDir);
  } catch (const IOError&) {
    MessageBox::Show(u"savフォルダの作成に失敗しました", u"フォルダ作成失敗");
    return;
  }
  // The question is raised only when there are saves that could be moved.
  if (!FileExists(Program::ExeDir + u"global.sav") && ListFiles(Program::ExeDir, u"save*.sav").empty()) return;
  MessageBox::Show(u"savフォルダを作成しました\n現在のデータをsavフォルダ内に移動しますか？", u"データ移動",
                   MessageBoxButtons::YesNo);
}

// Names that differ only in case keep the listing's order.
std::vector<Text> InLoadingOrder(std::vector<Text> names) {
  if (SortWithFilename) {
    std::stable_sort(names.begin(), names.end(), [](TextView a, TextView b) { return CompareIgnoreCase(a, b) < 0; });
  }
  return names;
}

// A folder that links lead to more than once is read by the first way only.
void getFiles(TextView folder, const Text& prefix, TextView pattern, std::vector<ListedFile>& files, FolderWalk& walk) {
  if (!walk.Enter(folder)) return;
  if (SearchSubdirectory) {
    // Subfolders come before the folder's own files, and the prefix grows on the way down: b.QSB
    // in folder a is listed as "a/b.QSB".
    for (const Text& name : InLoadingOrder(ListFolders(folder))) {
      getFiles(JoinPath(folder, name), Concat(prefix, name, u'/'), pattern, files, walk);
    }
  }
  for (const Text& name : InLoadingOrder(ListFiles(folder, pattern))) {
    if (ExtensionOf(name).size() <= kMaxListedExtensionLength) files.push_back({prefix + name, JoinPath(folder, name)});
  }
}

// Each time is scrambled, so that files with nearly the same time do not cancel out. A missing folder is reported
// later, by the start-up.
Int ChangeKeyOf(TextView folder, TextView pattern) {
  Int key = 0;
  try {
    for (const ListedFile& file : GetFiles(folder, pattern)) {
      // XOR makes the key independent of the order in which files are listed. The product may
      // exceed an Int, hence the wrapping arithmetic.
      key ^= WrappingAdd(WrappingMultiply(LastWriteTime(file.path), 1103515245), 12345);
    }
  } catch (const IOError&) {
    return 0;
  }
  return key;
}

Int getUpdateKey() { return ChangeKeyOf(Program::QsbDir, u"*.QSB") ^ ChangeKeyOf(Program::CsvDir, u"*.CSV"); }

}  // namespace

// One name serves as both variable and ConfigCode, so an item that lacks either does not compile.
#define VOKUNA_COPY(name, type, caption, initial) name = data.GetConfigValue<type>(ConfigCode::name);

void SetConfig(const ConfigData& data) {
  VOKUNA_MAIN_CONFIG_ITEMS(VOKUNA_COPY)
  CorrectRanges();

  // The one drawing mode there is.
  TextDrawingMode = vokuna::TextDrawingMode::GRAPHICS;
  WarnFunctionOverloading = WarnFunctionOverloading || !AllowFunctionOverloading;
  ICFunction = IgnoreCase && !CompatiFunctionNoignoreCase;
  ICVariable = IgnoreCase;
  SCFunction = Comparison(ICFunction);
  SCVariable = Comparison(ICVariable);
  Language = LocaleIdentifier(useLanguage);
  // FontSize is already corrected here. A size of 8 gives 8 / 6 = 1 and so the minimum of 2, while
  // 18 gives 3.
  DrawingParam_ShapePositionShift = std::max(2, FontSize / 6);
  // Subtracts as Int, so that a very low WindowX cannot overflow before it is clamped.
  DrawableWidth = ClampToInt32(Int{WindowX} - DrawingParam_ShapePositionShift);

  // Set whether or not UseSaveFolder is on, because ForceCreateSavDir makes this folder in either
  // case.
  ForceSavDir = Program::ExeDir + u"sav/";
  SavDir = UseSaveFolder ? ForceSavDir : Program::ExeDir;
  if (UseSaveFolder && !FolderExists(SavDir)) createSavDirAndMoveFiles();
}

void SetReplace(const ConfigData& data) {
  VOKUNA_REPLACE_CONFIG_ITEMS(VOKUNA_COPY)
  if (DrawLineString.empty()) DrawLineString.push_back(u'-');
}

void SetDebugConfig(const ConfigData& data) { VOKUNA_DEBUG_CONFIG_ITEMS(VOKUNA_COPY); }

#undef VOKUNA_COPY

TextView GetConfigName(ConfigCode code) { return ConfigData::Instance().GetItem(code).Text; }

Text WithMoneyLabel(TextView amount) { return MoneyFirst ? Concat(MoneyLabel, amount) : Concat(amount, MoneyLabel); }

std::shared_ptr<const vokuna::Font> GetFont(TextView name, FontStyle style) {
  // An empty name stands for the configured font and shares its cache entry.
  if (name.empty()) name = FontName;
  auto family = fonts.find(name);
  if (family == fonts.end()) family = fonts.try_emplace(Text(name)).first;
  auto& font = family->second[static_cast<size_t>(style) % kStyleCount];
  if (!font) font = std::make_shared<const vokuna::Font>(Text(name), static_cast<float>(FontSize), style);
  return font;
}

// Callers that still hold a font share its ownership, so it outlives the cache.
void ClearFont() { fonts.clear(); }

std::vector<ListedFile> GetFiles(TextView root, TextView pattern) {
  std::vector<ListedFile> files;
  FolderWalk walk;
  getFiles(root, {}, pattern, files, walk);
  return files;
}

std::vector<ListedFile> GetFiles(TextView root, TextView first_pattern, TextView second_pattern) {
  std::vector<ListedFile> files = GetFiles(root, first_pattern);
  // The first listing's walk has already entered these folders and would refuse them, so the
  // second pattern needs a fresh one.
  FolderWalk walk;
  getFiles(root, {}, second_pattern, files, walk);
  return files;
}

void CreateSavDir() {
  if (UseSaveFolder) CreateFolder(SavDir);
}

void ForceCreateSavDir() { CreateFolder(ForceSavDir); }

bool CheckUpdate() {
  NeedReduceArgumentOnLoad = ReduceArgumentOnLoad == ReduceArgumentOnLoadFlag::YES;
  if (ReduceArgumentOnLoad != ReduceArgumentOnLoadFlag::ONCE) return false;
  // LastKey takes the new key before the comparison, so a second call with unchanged files returns
  // false. Settings other than ONCE leave LastKey alone.
  const Int old_key = std::exchange(LastKey, getUpdateKey());
  return LastKey != old_key;
}

}  // namespace vokuna::Config
