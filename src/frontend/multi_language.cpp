/*
 * Turns a language resource into key and value pairs and writes them into the scene. Load reads
 * the resource and Parse splits its lines; Apply then sets menu widths, texts and messages. The
 * constructor applies English without storing it, so that the stored name still tells whether the
 * player ever chose. Keys that name nothing in the scene are passed over.
 */
#include "frontend/multi_language.h"

#include "frontend/generic_utils.h"
#include "frontend/headless/preferences.h"
#include "frontend/headless/qt_values.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr const char* kLanguageKey = "language";
constexpr const char* kSceneLanguage = "en_us";

// What the icon of a menu entry takes from the room for its text.
constexpr double kMenuIconWidth = 52;

constexpr QChar kPhraseMark = u'|';
constexpr QChar kWordJoiner = u'\u2060';
constexpr QChar kZeroWidthSpace = u'\u200B';

// A word joiner keeps each character of a phrase to the next, but for the two halves of a pair and the "%" of a
// placeholder such as "%1", which must stay as they are. A zero-width space lets a line break between two phrases,
// whatever their characters.
QString KeepPhrasesWhole(const QString& value) {
  if (!value.contains(kPhraseMark)) return value;
  QString kept;
  for (const QString& phrase : value.split(kPhraseMark)) {
    // The check leaves out the break before the first phrase. "ab|c" becomes a, word joiner, b,
    // zero-width space, c.
    if (!kept.isEmpty()) kept += kZeroWidthSpace;
    for (qsizetype i = 0; i < phrase.size(); ++i) {
      if (i > 0 && !phrase[i].isLowSurrogate() && phrase[i - 1] != u'%') kept += kWordJoiner;
      kept += phrase[i];
    }
  }
  return kept;
}

}  // namespace

MultiLanguage::MultiLanguage(QQuickItem& scene, Preferences& preferences) : scene_(scene), preferences_(preferences) {
  if (const auto pairs = Load(kSceneLanguage)) Apply(*pairs);
}

bool MultiLanguage::SetLanguage() {
  const QString name = preferences_.GetString(kLanguageKey);
  if (name.isEmpty()) return false;
  // The result tells only that a name was stored. If its resource cannot be loaded, the texts stay
  // as they are and the result is still true.
  SetLanguage(name);
  return true;
}

void MultiLanguage::SetLanguage(const QString& name) {
  const auto pairs = Load(name);
  if (!pairs) return;
  Apply(*pairs);
  // Stored only after a successful load, so an unknown name never replaces a working choice.
  preferences_.Set(kLanguageKey, name);
}

std::optional<MultiLanguage::Pairs> MultiLanguage::Load(const QString& name) {
  const auto file = LoadResource("Lang/" + name);
  return file ? std::optional(Parse(QString::fromStdString(*file))) : std::nullopt;
}

MultiLanguage::Pairs MultiLanguage::Parse(const QString& text) {
  Pairs pairs;
  for (const TextView line : SplitLines(ViewOf(text))) {
    // Only the first "=" divides the line, so a value may hold more of them: "a = b=c" gives the
    // key "a" and the value "b=c".
    const size_t equals = line.find(u'=');
    if (equals == TextView::npos) continue;
    const TextView key = Trim(line.substr(0, equals));
    const TextView value = Trim(line.substr(equals + 1));
    // A line that starts with ";" is a comment, and one with an empty value leaves its text
    // unchanged.
    if (!key.starts_with(u';') && !value.empty())
      pairs.emplace_back(ToQString(key), KeepPhrasesWhole(ToQString(value)));
  }
  return pairs;
}

void MultiLanguage::Apply(const Pairs& pairs) {
  // The widths are gathered in a pass of their own, since a menu's text may come before the line
  // with its width. "<Menu1> = 400" sets that menu to 400, and its texts below to 348, which
  // leaves room for the icon.
  QMap<QString, double> menu_widths;
  for (const auto& [key, value] : pairs) {
    bool is_number = false;
    const double width = value.toDouble(&is_number);
    if (!key.startsWith('<') || !is_number) continue;
    const QString menu = key.mid(1, key.size() - 2);
    SetMenuWidth(menu, width);
    menu_widths[menu] = width;
  }

  // Messages of the previous language must not linger where the new one lacks them; GetText then
  // falls back to the key.
  language_map_.clear();
  for (const auto& [key, value] : pairs) {
    if (key.startsWith('[')) language_map_[key] = value;
    if (key.startsWith("FirstWindow")) first_window_titlebar_ = value;
    QQuickItem* text = GenericUtils::Get(scene_, key);
    if (!text) continue;
    GenericUtils::SetText(*text, value);
    const QString menu = key.contains("Menu1") ? "Menu1" : "Menu2";
    if (key.contains(menu) && menu_widths.value(menu) > 0.001) text->setWidth(menu_widths[menu] - kMenuIconWidth);
  }
  scene_.setProperty("messages", language_map_);
}

void MultiLanguage::SetMenuWidth(const QString& menu, double width) {
  if (QQuickItem* object = GenericUtils::Get(scene_, "Options.MenuPad." + menu)) object->setWidth(width);
}

}  // namespace vokuna
