/*
 * Reads the settings files into a table of typed items, hands the main and debug groups to Config
 * and writes the main group back. The readers share one path: ReadLines cuts the text into lines,
 * a callback finds the item by key within the group that the file may set, and
 * ConfigItem::TryParse converts most values. The groups are slices of a single vector, with
 * boundaries that come from counting the macro rows. LoadConfig calls SetConfig before
 * CheckUpdate, and a new key goes back into its item before SaveConfig, which writes the items and
 * not Config's variables.
 */
#include "app/config_data.h"

#include "app/config.h"
#include "app/config_keys.h"
#include "app/errors.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "platform/encoding.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/paths.h"
#include "script/term.h"

namespace vokuna {
namespace {

// The rows expand to a run such as 0 +1 +1, which parentheses around +1 would break.
#define VOKUNA_COUNT(name, type, caption, initial) +1  // NOLINT(bugprone-macro-parentheses)
constexpr size_t kMainItemCount = 0 VOKUNA_MAIN_CONFIG_ITEMS(VOKUNA_COUNT);
constexpr size_t kReplaceItemCount = 0 VOKUNA_REPLACE_CONFIG_ITEMS(VOKUNA_COUNT);
#undef VOKUNA_COUNT

Text GameConfigPath() { return Program::ExeDir + u"vokuna.config"; }

// A file in the CSV folder whose name may lack its leading underscore.
Text LayerPath(TextView name) {
  const Text preferred = Concat(Program::CsvDir, u'_', name);
  return FileExists(preferred) ? preferred : Concat(Program::CsvDir, name);
}

ConfigItem* FindItem(std::span<ConfigItem> items, TextView key) {
  for (ConfigItem& item : items) {
    if (item.Name == key || item.Text == key) return &item;
  }
  return nullptr;
}

using WarningSink = void (*)(TextView, const ScriptPosition*, int);

// Hands over each line that is neither empty nor a comment, with its index. The first bad line ends the file with a
// warning. Whether the end was reached.
template <typename LineReader>
bool ReadLines(TextView path, TextView content, WarningSink warn, LineReader read_line) {
  for (int index = 0; !content.empty(); ++index) {
    const TextView line = TakeLine(content);
    if (line.empty() || line.starts_with(u';')) continue;
    try {
      read_line(line, static_cast<size_t>(index));
    } catch (const VokunaException& error) {
      const ScriptPosition position(FileNameOf(path), index + 1, Text(line));
      warn(error.Message(), &position, 1);
      return false;
    }
  }
  return true;
}

// An editor's path may hold a drive letter, whose colon has split it.
Text JoinEditorPath(std::span<const TextView> fields) {
  Text path(fields[1]);
  for (size_t i = 2; i < fields.size(); ++i) {
    // For "TextEditor:C:\tools\ed.exe" the fields are the key, "C" and "\tools\ed.exe"; the last
    // starts with a backslash, so the colon is put back.
    if (i > 2 || fields[i].starts_with(u'\\')) path += Concat(u':', fields[i]);
  }
  return path;
}

bool IsWritten(const ConfigItem& item) {
  switch (item.Code) {
    case ConfigCode::CompatiDRAWLINE:
      // ReadMainLine stores a line with this key in CompatiLinefeedAs1739, and that item is
      // written instead.
      return false;
    case ConfigCode::ChangeMasterNameIfDebug:
      // Written only when switched off, as true is the default that a missing line leaves in
      // place.
      return !item.GetValue<bool>();
    case ConfigCode::LastKey:
      return item.GetValue<Int>() != 0;
    default:
      return true;
  }
}

// Null for an item that scripts may not read.
CountedPtr<SingleTerm> ValueForScripts(const ConfigItem& item) {
  using enum ConfigCode;
  switch (item.Code) {
    case AutoSave:
    case MoneyFirst:
      return MakeConstant(Int{item.GetValue<bool>()});
    case WindowX:
    case PrintCPerLine:
    case PrintCLength:
    case FontSize:
    case LineHeight:
    case SaveDataNos:
    case MaxShopItem:
    case ComAbleDefault:
      return MakeConstant(Int{item.GetValue<int>()});
    case pbandDef:
    case RelationDef:
      return MakeConstant(item.GetValue<Int>());
    case ForeColor:
    case BackColor:
    case FocusColor:
    case LogColor:
      return MakeConstant(Int{item.GetValue<Color>().ToRgb()});
    case TextDrawingMode:
    case FontName:
    case MoneyLabel:
    case LoadLabel:
    case DrawLineString:
    case TitleMenuString0:
    case TitleMenuString1:
    case TimeupLabel:
    case BarChar1:
    case BarChar2:
      // Scripts get the same text that a file would hold, so the drawing mode reads as a word such
      // as GRAPHICS.
      return MakeConstant(item.ValueToString());
    default:
      return nullptr;
  }
}

}  // namespace

ConfigData& ConfigData::Instance() {
  static ConfigData instance;
  return instance;
}

void ConfigData::Clear() {
  // Item pointers and references handed out earlier are invalid from here on.
  items_.clear();
// Appending in list order makes each position equal the ConfigCode. The type is named explicitly
// so that the variant holds the row's own type rather than one chosen by conversion from the
// default.
#define VOKUNA_ADD(name, type, caption, initial) \
  items_.emplace_back(ConfigCode::name, u"" #name, caption, ConfigItem::Value(std::in_place_type<type>, initial));
  VOKUNA_CONFIG_ITEMS(VOKUNA_ADD)
#undef VOKUNA_ADD
}

std::span<ConfigItem> ConfigData::MainItems() { return std::span(items_).first(kMainItemCount); }
std::span<ConfigItem> ConfigData::ReplaceItems() {
  return std::span(items_).subspan(kMainItemCount, kReplaceItemCount);
}
std::span<ConfigItem> ConfigData::DebugItems() { return std::span(items_).subspan(kMainItemCount + kReplaceItemCount); }

ConfigItem* ConfigData::GetItem(TextView key) { return FindItem(items_, key); }

// Starts from what the items already hold, locks included; call Clear first to load over the
// defaults.
void ConfigData::LoadConfig() {
  Config::ClearFont();
  LoadMainFile(LayerPath(u"default.config"), false);
  const bool read_whole = LoadMainFile(GameConfigPath(), false);
  LoadMainFile(LayerPath(u"fixed.config"), true);
  Config::SetConfig(*this);

  const bool key_changed = Config::CheckUpdate();
  if (key_changed) GetItem(ConfigCode::LastKey).SetValue(Config::LastKey);

  // Writing back a file that was not read to its end would replace the rest of the player's settings by defaults.
  if (!FileExists(GameConfigPath()) || (key_changed && read_whole)) SaveConfig();
}

bool ConfigData::SaveConfig() const {
  Text content;
  for (const ConfigItem& item : std::span(items_).first(kMainItemCount)) {
    if (IsWritten(item)) content += item.ToString() + u'\n';
  }
  try {
    ReplaceTextFile(GameConfigPath(), content);
    return true;
  } catch (const IOError&) {
    return false;
  }
}

bool ConfigData::LoadMainFile(TextView path, bool fix) {
  const std::optional<Bytes> bytes = ReadFile(path);
  if (!bytes) return false;

  // In UTF-16 and UTF-32 the raw bytes do not divide into the same lines, and their digests mean nothing.
  const std::vector<Text> digests = GenericUtils::CalcMd5ListForConfig(*bytes);
  return ReadLines(path, DecodeText(*bytes), ParserMediator::ConfigWarn, [&](TextView line, size_t index) {
    ReadMainLine(line, index < digests.size() ? TextView(digests[index]) : TextView(), fix);
  });
}

void ConfigData::ReadMainLine(TextView line, TextView key_digest, bool fix) {
  const std::vector<TextView> fields = Split(line, u':');
  if (fields.size() < 2) return;
  const TextView key = Trim(fields[0]);
  ConfigItem* item = FindItem(MainItems(), key);
  if (!item) {
    if (const auto caption = Utils::SHIFTJIS_to_UTF8(key, key_digest)) item = FindItem(MainItems(), *caption);
    if (!item) return;
  }

  Text value(fields[1]);
  switch (item->Code) {
    case ConfigCode::CompatiDRAWLINE:
      // From here on the value, and a lock from the fixed file, go to the other item.
      item = &GetItem(ConfigCode::CompatiLinefeedAs1739);
      break;
    case ConfigCode::TextEditor:
      value = JoinEditorPath(fields);
      break;
    case ConfigCode::MaxLog:
      if (Program::AnalysisMode) value = u"10000";
      break;
    case ConfigCode::EditorArgument:
      // Stored without TryParse, which would trim the spaces at its ends and refuse an empty text.
      item->SetValue(std::move(value));
      return;
    default:
      break;
  }
  // Only an accepted value locks the item, and later lines for it are then refused. So in the
  // fixed file the first accepted line wins, while in the other files the last one does.
  if (item->TryParse(value) && fix) item->Fixed = true;
}

void ConfigData::LoadReplaceFile(TextView path) {
  const std::optional<Text> content = ReadTextFile(path);
  if (!content) return;
  ReadLines(path, *content, ParserMediator::Warn, [this](TextView line, size_t) {
    // Cuts at the first separator only, so a value may hold more of them: "DrawLineString,=,="
    // gives "=,=".
    const size_t separator = line.find_first_of(u",:");
    if (separator == TextView::npos) return;
    ConfigItem* item = FindItem(ReplaceItems(), Trim(line.substr(0, separator)));
    if (item) item->TryParse(Trim(line.substr(separator + 1)));
  });
}

bool ConfigData::LoadDebugConfig() {
  const Text path = Program::DebugDir + u"debug.config";
  const std::optional<Text> content = ReadTextFile(path);
  const bool read_whole =
      content && ReadLines(path, *content, ParserMediator::ConfigWarn, [this](TextView line, size_t) {
        const std::vector<TextView> fields = Split(line, u':');
        ConfigItem* item = FindItem(DebugItems(), Trim(fields[0]));
        if (item && fields.size() >= 2) item->TryParse(fields[1]);
      });
  Config::SetDebugConfig(*this);
  return read_whole;
}

CountedPtr<SingleTerm> ConfigData::GetConfigValueInQSB(TextView key, Text& error) {
  const ConfigItem* item = GetItem(key);
  // The two failures get separate messages: no item of that name here, and an item that
  // ValueForScripts leaves out below. On success the error text is left untouched.
  if (!item) {
    error = Concat(u"文字列\"", key, u"\"は適切なコンフィグ名ではありません");
    return nullptr;
  }
  auto value = ValueForScripts(*item);
  if (!value) error = Concat(u"コンフィグ文字列\"", key, u"\"の値の取得は許可されていません");
  return value;
}

}  // namespace vokuna
