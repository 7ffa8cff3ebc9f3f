// What scripts print.

#include "app/errors.h"
#include "console/image_part.h"
#include "console/markup/html_manager.h"
#include "console/shape_part.h"
#include "console/text_fitting.h"
#include "console/vokuna_console.h"
#include "platform/scope_guard.h"

namespace vokuna {

// Each newline stores a line and the rest stays pending: "a\nb" stores "a" and leaves "b" in the
// buffer for the next print.
void VokunaConsole::Print(TextView text) {
  for (size_t end = text.find(u'\n'); end != TextView::npos; end = text.find(u'\n')) {
    buffer_.Append(text.substr(0, end), Style());
    NewLine();
    text.remove_prefix(end + 1);
  }
  buffer_.Append(text, Style());
}

void VokunaConsole::NewLine() {
  PrintFlush(true);
  RefreshStrings(false);
}

// With nothing pending, a forced flush stores a line holding one blank, which is how NewLine makes
// an empty line. An unforced one does nothing, so it can be called freely before other output.
void VokunaConsole::PrintFlush(bool force) {
  if (buffer_.IsEmpty()) {
    if (!force) return;
    buffer_.Append(u" ", Style());
  }
  addRangeDisplayLine(buffer_.Flush(force_temporary_));
}

void VokunaConsole::PrintSingleLine(TextView text, bool temporary) {
  if (text.empty()) return;
  // Pending text has to become its own line first, or StoreSingleLine would join it to this one.
  // An empty text returns before that and leaves the pending text alone.
  PrintFlush(false);
  buffer_.Append(text, Style());
  StoreSingleLine(temporary || force_temporary_, false);
}

void VokunaConsole::PrintPlain(TextView text) {
  if (!text.empty()) buffer_.AppendPlainText(text, Style());
}

void VokunaConsole::PrintC(TextView text, bool align_right) {
  if (!text.empty()) buffer_.Append(CreateTypeCString(text, align_right), Style(), true);
}

void VokunaConsole::PrintButton(TextView text, TextView input) {
  if (!text.empty()) buffer_.AppendButton(text, Style(), input);
}

void VokunaConsole::PrintButton(TextView text, Int input) {
  if (!text.empty()) buffer_.AppendButton(text, Style(), input);
}

void VokunaConsole::PrintButtonC(TextView text, TextView input, bool align_right) {
  if (!text.empty()) PrintButton(CreateTypeCString(text, align_right), input);
}

void VokunaConsole::PrintButtonC(TextView text, Int input, bool align_right) {
  if (!text.empty()) PrintButton(CreateTypeCString(text, align_right), input);
}

void VokunaConsole::PrintImg(TextView name) {
  buffer_.Append(std::make_unique<ConsoleImagePart>(name, std::nullopt, 0, 0, 0));
}

// The colours are read from user_style_ directly, not through Style(), so UseUserStyle and
// UseSetColorStyle have no say here.
void VokunaConsole::PrintShape(TextView type, std::span<const int> parameters) {
  buffer_.Append(ConsoleShapePart::CreateShape(type, parameters, user_style_.Color, user_style_.ButtonColor, false));
}

void VokunaConsole::PrintHtml(TextView markup) {
  if (markup.empty()) return;
  // Markup goes to the store past the buffer, so text printed earlier must be flushed first to
  // stay above it.
  PrintFlush(false);
  addRangeDisplayLine(HtmlManager::Html2DisplayLine(markup, Generations));
  RefreshStrings(false);
}

// Takes the pending lines out of the buffer without storing them; the caller receives them
// instead.
DisplayLines VokunaConsole::PopDisplayingLines() { return buffer_.Flush(force_temporary_); }

void VokunaConsole::printCustomBar(TextView pattern) {
  if (pattern.empty()) ThrowCodeVE(u"空文字列によるDRAWLINEが行われました");
  PrintRegular(getStBar(pattern));
}

Text VokunaConsole::getStBar(TextView pattern) { return CreateBarText(pattern); }

void VokunaConsole::PrintRegular(TextView text) {
  // The former font style comes back when the function ends, also when printing throws.
  const ScopedValue regular(user_style_.FontStyle, FontStyle::Regular);
  Print(text);
}

}  // namespace vokuna
