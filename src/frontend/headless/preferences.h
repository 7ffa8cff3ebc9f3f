#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace vokuna {

// The key-value store of what the app remembers between runs.
class Preferences {
 public:
  // Without settings to keep them in, the values last only as long as this object.
  explicit Preferences(std::unique_ptr<QSettings> settings = nullptr) : settings_(std::move(settings)) {}

  int GetInt(const QString& key, int fallback = 0) const;
  QString GetString(const QString& key) const { return Get(key).toString(); }
  void Set(const QString& key, const QVariant& value);
  void Remove(const QString& key);

 private:
  QVariant Get(const QString& key) const;

  std::unique_ptr<QSettings> settings_;
  QHash<QString, QVariant> unkept_;
};

}  // namespace vokuna
