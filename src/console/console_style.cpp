// The style of printed text, and the colours of the window.

#include "app/config.h"
#include "app/front_end.h"
#include "console/vokuna_console.h"

namespace vokuna {

// The style that text printed now gets.
const StringStyle& VokunaConsole::Style() {
  // Gives a reference to one of three members. The uncoloured style is filled in on demand: font
  // and font style follow the user's, while the colours stay its own.
  if (!UseUserStyle) return default_style_;
  if (UseSetColorStyle || !user_style_.ColorChanged) return user_style_;
  uncolored_style_.FontStyle = user_style_.FontStyle;
  uncolored_style_.Fontname = user_style_.Fontname;
  return uncolored_style_;
}

void VokunaConsole::SetStringStyle(Color color) {
  user_style_.Color = color;
  // Setting the default text colour counts as no change, so Style() then returns the user's style
  // itself.
  user_style_.ColorChanged = color != Config::ForeColor;
}

void VokunaConsole::SetFont(TextView font_name) {
  user_style_.Fontname = font_name.empty() ? TextView(Config::FontName) : font_name;
}

// Resets the alignment as well, but leaves UseUserStyle and UseSetColorStyle as they are.
void VokunaConsole::ResetStyle() {
  user_style_ = default_style_;
  Alignment = DisplayLineAlignment::LEFT;
}

void VokunaConsole::SetBgColor(Color color) {
  background_rgb_ = color.ToRgb();
  window_.TextBox.BackColor = color;
  RefreshStrings(false);
}

void VokunaConsole::SetToolTipColor(Color fore, Color back) {
  window_.ToolTip.ForeColor = fore;
  window_.ToolTip.BackColor = back;
}

void VokunaConsole::SetToolTipDelay(int delay) { window_.ToolTip.InitialDelay = delay; }

}  // namespace vokuna
