/*
 * Passes log text to the host's hooks, testing each first because calling an empty std::function
 * throws, and turns message boxes into log entries.
 */
#include "app/desktop_services.h"

namespace vokuna {

void Logger::Info(TextView content) {
  if (info) info(content);
}

void Logger::Warn(TextView content) {
  if (warn) warn(content);
}

void Logger::Error(TextView content) {
  if (error) error(content);
}

DialogResult MessageBox::Show(TextView text, TextView /*caption*/, MessageBoxButtons /*buttons*/) {
  Logger::Info(text);
  return DialogResult::None;
}

}  // namespace vokuna
