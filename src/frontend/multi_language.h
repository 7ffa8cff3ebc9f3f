#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

class QQuickItem;

namespace vokuna {

class Preferences;

// Translates the app's own interface; the texts of games are not touched. A language is a resource under "Lang/" whose
// lines are "key = value". A key is the dotted path of a text in the scene, a message in square brackets, or a menu in
// angle brackets, whose value is its width. A value that holds "|" breaks into lines only where one stands: Chinese and
// Japanese lines may otherwise break between any two characters, and so in the middle of a phrase.
class MultiLanguage {
 public:
  using Pairs = std::vector<std::pair<QString, QString>>;

  // The scene has no texts of its own, and is given the English ones until a language is chosen.
  MultiLanguage(QQuickItem& scene, Preferences& preferences);

  // Applies the stored language. False when none was ever stored.
  bool SetLanguage();

  // Applies the language and stores its name, unless there is no such resource.
  void SetLanguage(const QString& name);

  static std::optional<Pairs> Load(const QString& name);
  static Pairs Parse(const QString& text);
  void Apply(const Pairs& pairs);

  // The key itself when the language has no such message.
  QString GetText(const QString& key) const { return language_map_.value(key, key).toString(); }

  const QString& FirstWindowTitlebar() const { return first_window_titlebar_; }

 private:
  void SetMenuWidth(const QString& menu, double width);

  QQuickItem& scene_;
  Preferences& preferences_;
  QVariantMap language_map_;
  QString first_window_titlebar_;
};

}  // namespace vokuna
