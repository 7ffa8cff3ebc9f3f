// Storing finished lines, and telling the front end about them.

#include "app/config.h"
#include "app/front_end.h"
#include "console/vokuna_console.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace vokuna {

void VokunaConsole::addDisplayLine(const DisplayLinePtr& line, bool force_left) {
  lines_.DeleteTemporaryLine();
  if (line->HasError()) {
    MessageBox::Show(u"Vokunaの表示処理中に不適正なフォントを検出しました\n描画処理を続行できないため強制終了します",
                     u"フォント不適正");
    return Quit();
  }
  line->SetAlignment(force_left ? DisplayLineAlignment::LEFT : Alignment);
  // The window takes its form of the line on its own thread, where nothing can be refused, so a line whose form does
  // not fit is refused here, before it is stored.
  if (const size_t window_bytes = window_.WindowBytesOf(*line)) line->WindowMemory().Promise(window_bytes);
  lines_.Add(line, Config::MaxLog);
}

void VokunaConsole::addRangeDisplayLine(const DisplayLines& lines) {
  for (const DisplayLinePtr& line : lines) addDisplayLine(line, false);
}

// Stores all that is pending as one line, however wide it is.
void VokunaConsole::StoreSingleLine(bool temporary, bool force_left) {
  addDisplayLine(buffer_.FlushSingleLine(temporary), force_left);
  RefreshStrings(false);
}

void VokunaConsole::changeLastLine(TextView text) {
  deleteLine(1);
  PrintSingleLine(text);
}

Text VokunaConsole::GetDisplayStrings() const {
  Text text;
  for (const DisplayLinePtr& line : lines_.Snapshot()) text.append(line->ToString()).push_back(u'\n');
  return text;
}

bool VokunaConsole::LastLineIsTemporary() const {
  const DisplayLinePtr line = lines_.Last();
  return line && line->IsTemporary;
}

bool VokunaConsole::LastLineIsEmpty() const {
  const DisplayLinePtr line = lines_.Last();
  return line && Trim(line->ToString()).empty();
}

void VokunaConsole::ClearDisplay() {
  lines_.Clear();
  RefreshStrings(true);
}

void VokunaConsole::SetRedraw(Int bits) {
  redraw_ = (bits & 1) != 0 ? ConsoleRedraw::Normal : ConsoleRedraw::None;
  if ((bits & 2) != 0) RefreshStrings(true);
}

void VokunaConsole::RefreshStrings(bool force) {
  if (!force && IsRefreshSuppressed()) return;
  verticalScrollBarUpdate();
  RefreshWindow();
}

// Refreshing is only ever skipped while the newest line is in view.
bool VokunaConsole::IsRefreshSuppressed() const {
  return redraw_ == ConsoleRedraw::None && window_.ScrollBar.Value == window_.ScrollBar.Maximum;
}

// The position follows a growing store but not a shrinking one, so once lines have been deleted it stays past the end.
void VokunaConsole::verticalScrollBarUpdate() {
  ScrollBar& bar = window_.ScrollBar;
  const int count = lines_.Count();
  if (count > bar.Maximum) bar.Value = ClampToInt32(Int{bar.Value} + count - bar.Maximum);
  bar.Maximum = count;
  bar.Enabled = count > 0;
}

void VokunaConsole::RefreshWindow() {
  window_.Refresh();
  NeedSetTimer();
}

}  // namespace vokuna
