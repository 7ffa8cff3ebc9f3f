/*
 * Converts setting values between text and the typed variant of a ConfigItem. TryParse and
 * ValueToString use std::visit to pick the Read or Write overload for the type the item holds, so
 * a new value type must suit both, and an enumeration needs its own NamesOf overload. What Write
 * produces has to be accepted by Read, because a saved settings file is loaded again later.
 */
#include "app/config_item.h"

#include <array>

#include "app/errors.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// The member names of each enumeration, in the order of its values.
constexpr auto NamesOf(TextDrawingMode) { return std::to_array<TextView>({u"GRAPHICS", u"TEXTRENDERER", u"WINAPI"}); }
constexpr auto NamesOf(ReduceArgumentOnLoadFlag) { return std::to_array<TextView>({u"YES", u"ONCE", u"NO"}); }
constexpr auto NamesOf(DisplayWarningFlag) {
  return std::to_array<TextView>({u"IGNORE", u"LATER", u"ONCE", u"DISPLAY"});
}
constexpr auto NamesOf(UseLanguage) {
  return std::to_array<TextView>({u"JAPANESE", u"KOREAN", u"CHINESE_HANS", u"CHINESE_HANT"});
}
constexpr auto NamesOf(TextEditorType) {
  return std::to_array<TextView>({u"SAKURA", u"TERAPAD", u"EMEDITOR", u"USER_SETTING"});
}

template <typename T>
concept Enumeration = std::is_enum_v<T>;

[[noreturn]] void ThrowUnknownWord() { ThrowCodeVE(u"不正な指定です"); }

template <typename T>
T ReadNumber(TextView text) {
  const std::optional<T> number = ParseInteger<T>(text);
  if (!number) ThrowCodeVE(u"数字でない文字が含まれています");
  return *number;
}

// A number is tried first, so 0 is false and 2 is true; otherwise the word decides, in capitals or
// small letters.
bool ReadBool(TextView text) {
  if (const auto number = ParseInteger<int>(text)) return *number != 0;
  const Text word = ToUpper(text);
  if (word == u"NO" || word == u"FALSE" || word == u"後") return false;
  if (word == u"YES" || word == u"TRUE" || word == u"前") return true;
  ThrowUnknownWord();
}

// Needs three channels, as in "192,192,192"; a missing one fails like a bad one, and fields after
// the third are ignored.
Color ReadColor(TextView text) {
  const std::vector<TextView> fields = Split(text, u',');
  const auto channel = [&](size_t index) {
    const auto value = index < fields.size() ? ParseInteger<int>(fields[index]) : std::nullopt;
    if (!value || *value < 0 || *value > Color::kMaxChannel) ThrowCodeVE(u"値をColor指定子として認識できません");
    return *value;
  };
  return Color::FromArgb(channel(0), channel(1), channel(2));
}

void Read(TextView text, bool& value) { value = ReadBool(text); }
void Read(TextView text, int& value) { value = ReadNumber<int>(text); }
void Read(TextView text, Int& value) { value = ReadNumber<Int>(text); }
void Read(TextView text, Text& value) { value = text; }
// TryParse lets only one-character texts through to here, so there is a front to take.
void Read(TextView text, Char& value) { value = text.front(); }
void Read(TextView text, Color& value) { value = ReadColor(text); }

// The numbers before a bad one stay in the list.
void Read(TextView text, IntList& list) {
  list.clear();
  for (const TextView field : Split(text, u'/')) list.push_back(ReadNumber<Int>(field));
}

template <Enumeration T>
void Read(TextView text, T& value) {
  const auto names = NamesOf(value);
  const auto found = std::find(names.begin(), names.end(), ToUpper(text));
  if (found == names.end()) ThrowUnknownWord();
  // The word's position is the value: LATER is found at index 1 and becomes 1.
  value = static_cast<T>(found - names.begin());
}

Text Write(const auto& value) { return Concat(value); }
Text Write(bool value) { return value ? u"YES" : u"NO"; }
Text Write(Color value) { return Concat(value.R(), u',', value.G(), u',', value.B()); }

Text Write(const IntList& list) {
  Text text;
  for (const Int number : list) text += Concat(text.empty() ? u"" : u"/", number);
  return text;
}

// Being constrained, this overload is chosen over the generic one above for enumerations.
Text Write(const Enumeration auto& value) { return Text(NamesOf(value)[static_cast<size_t>(value)]); }

}  // namespace

void ConfigItem::CopyTo(ConfigItem& other) const {
  // Bypasses SetValue and with it the other item's lock; an item of another type makes std::get
  // throw before anything changes.
  std::visit([&]<typename T>(const T& value) { std::get<T>(other.value_) = value; }, value_);
  other.Fixed = Fixed;
}

bool ConfigItem::TryParse(TextView text) {
  if (text.empty() || Fixed) return false;
  text = Trim(text);
  if (std::holds_alternative<Char>(value_) && text.size() != 1) return false;
  // Read assigns only after converting, so the old value stays when it throws, except for a list.
  std::visit([text](auto& value) { Read(text, value); }, value_);
  return true;
}

Text ConfigItem::ValueToString() const {
  return std::visit([](const auto& value) { return Write(value); }, value_);
}

Text ConfigItem::ToString() const { return Concat(Text, u':', ValueToString()); }

}  // namespace vokuna
