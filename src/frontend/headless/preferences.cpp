/*
 * Keeps values in the QSettings where there is one, and otherwise in a hash in memory.
 */
#include "frontend/headless/preferences.h"

namespace vokuna {

int Preferences::GetInt(const QString& key, int fallback) const {
  bool is_number = false;
  const int value = Get(key).toInt(&is_number);
  // A missing value or one that is no number gives the fallback, while a stored 0 stays 0.
  return is_number ? value : fallback;
}

void Preferences::Set(const QString& key, const QVariant& value) {
  if (settings_) {
    settings_->setValue(key, value);
  } else {
    unkept_.insert(key, value);
  }
}

void Preferences::Remove(const QString& key) {
  if (settings_) settings_->remove(key);
  unkept_.remove(key);
}

QVariant Preferences::Get(const QString& key) const { return settings_ ? settings_->value(key) : unkept_.value(key); }

}  // namespace vokuna
