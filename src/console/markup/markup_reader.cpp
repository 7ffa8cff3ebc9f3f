// Markup to display lines.

#include <optional>
#include <utility>
#include <vector>

#include "app/config.h"
#include "console/line_wrapper.h"
#include "console/markup/html_manager.h"
#include "console/markup/markup_elements.h"
#include "console/markup/markup_tag.h"
#include "platform/text.h"

namespace vokuna::HtmlManager {
namespace {

// "p" and "nobr" speak for the whole markup: each is opened once, before any text, and need not be closed.
enum class Frame { Absent, Open, Closed };

std::optional<FontStyle> StyleOfTag(TextView name) {
  for (const StyleTag& tag : kStyleTags) {
    if (EqualsIgnoreCase(name, tag.name)) return tag.style;
  }
  return std::nullopt;
}

void RequireOpen(bool is_open, TextView name) {
  if (!is_open) ThrowCodeVE(u"</", name, u">の前に<", name, u">がありません");
}

void RefuseAttributes(const MarkupTag& tag) {
  if (tag.HasAttributes()) tag.Fail(u"タグにに属性が設定されています");
}

// Reads the markup in one pass and lays it out at the end. Text, images and shapes gather in
// parts_; cssToButton packs them into a unit when a button begins or ends, at a line break and at
// the end of the markup. LayOut then moves the units into a LineWrapper, so a reader serves for a
// single Read.
class MarkupReader {
 public:
  MarkupReader(TextView markup, ButtonGenerations& generations) : stream_(markup), generations_(generations) {}

  DisplayLines Read();

 private:
  void ReadText();
  void SkipComment();
  void ReadTag();
  void Open(MarkupTag tag);
  void OpenFrame(Frame& frame, TextView name) const;
  void Close(TextView name);
  StringStyle GetSS() const;
  ConsoleButtonString MakeUnit(PartList parts) const;
  void cssToButton();
  void BreakLine();
  DisplayLines LayOut();

  StringStream stream_;
  ButtonGenerations& generations_;

  // Only text clears this and nothing sets it again, so it means that no text has been read yet. A
  // paragraph may still open after a line break or an image.
  bool at_line_head_ = true;
  Frame paragraph_ = Frame::Absent;
  Frame no_break_ = Frame::Absent;
  DisplayLineAlignment alignment_ = DisplayLineAlignment::LEFT;
  FontStyle font_style_ = FontStyle::Regular;
  // Close removes an entry only while more than one is left, so back() is valid throughout.
  std::vector<FontElement> fonts_{1};  // The first entry stands for the text outside any "font".
  std::optional<ButtonElement> button_;

  PartList parts_;
  std::vector<std::optional<ConsoleButtonString>> units_;  // An empty entry ends a line.
};

DisplayLines MarkupReader::Read() {
  // The order of the tests matters: a comment also begins with "<" and would otherwise be read as
  // a tag. A newline in the markup breaks the line just as a br element does.
  while (!stream_.EOS()) {
    if (stream_.Consume(u'\n')) {
      BreakLine();
    } else if (stream_.CurrentEqualTo(u"<!--")) {
      SkipComment();
    } else if (stream_.Consume(u'<')) {
      ReadTag();
    } else {
      ReadText();
    }
  }
  if (button_ || font_style_ != FontStyle::Regular || fonts_.size() > 1) ThrowCodeVE(u"閉じられていないタグがあります");
  // The check above has made sure that no button is open, so the last parts form a plain unit.
  cssToButton();
  return LayOut();
}

void MarkupReader::ReadText() {
  const int start = stream_.CurrentPosition;
  while (!stream_.EOS() && stream_.Current() != u'<' && stream_.Current() != u'\n') stream_.ShiftNext();
  // References are resolved after the cut, so an escaped "<" stays text and does not begin a tag.
  parts_.push_back(std::make_unique<ConsoleStyledString>(Unescape(stream_.Since(start)), GetSS()));
  at_line_head_ = false;

  // Only the text that ends the markup is held to this.
  if (!stream_.EOS()) return;
  if (paragraph_ == Frame::Closed) ThrowCodeVE(u"</p>の後にテキストがあります");
  if (no_break_ == Frame::Closed) ThrowCodeVE(u"</nobr>の後にテキストがあります");
}

void MarkupReader::SkipComment() {
  constexpr TextView kEnd = u"-->";
  const int distance = stream_.Find(kEnd);
  if (distance < 0) ThrowCodeVE(u"コメンdト終了タグ\"-->\"がみつかりません");
  stream_.Jump(distance + static_cast<int>(kEnd.size()));
}

void MarkupReader::ReadTag() {
  if (stream_.Consume(u'/')) {
    const int start = stream_.CurrentPosition;
    while (!stream_.EOS() && stream_.Current() != u'>') stream_.ShiftNext();
    RequireTagEnd(stream_);
    Close(Trim(stream_.Since(start)));
  } else {
    Open(MarkupTag(stream_));
    RequireTagEnd(stream_);
  }
  // Both branches stop at the ">", and it is stepped over only once the tag has been handled.
  stream_.ShiftNext();
}

void MarkupReader::Open(MarkupTag tag) {
  if (const std::optional<FontStyle> style = StyleOfTag(tag.Name())) {
    RefuseAttributes(tag);
    // A style cannot be nested in itself, so one bit per style is enough and no stack is needed.
    if (HasStyle(font_style_, *style)) tag.Fail(u"が二重に使われています");
    font_style_ |= *style;
  } else if (tag.Is(u"font")) {
    fonts_.push_back(ReadFontTag(tag, fonts_.back()));
  } else if (tag.Is(u"button") || tag.Is(u"nonbutton")) {
    if (button_) ThrowCodeVE(u"<button>又は<nonbutton>が入れ子にされています");
    // The parts read so far lie outside the new element, so they are packed while button_ is still
    // empty.
    cssToButton();
    button_ = ReadButtonTag(tag);
  } else if (tag.Is(u"br")) {
    RefuseAttributes(tag);
    BreakLine();
  } else if (tag.Is(u"img")) {
    parts_.push_back(ReadImageTag(tag));
  } else if (tag.Is(u"shape")) {
    parts_.push_back(ReadShapeTag(tag));
  } else if (tag.Is(u"nobr")) {
    if (tag.HasAttributes()) tag.Fail(u"タグに属性が設定されています");
    OpenFrame(no_break_, u"nobr");
  } else if (tag.Is(u"p")) {
    OpenFrame(paragraph_, u"p");
    alignment_ = ReadParagraphTag(tag);
  } else {
    tag.FailMalformed();
  }
}

void MarkupReader::OpenFrame(Frame& frame, TextView name) const {
  if (!at_line_head_) ThrowCodeVE(u'<', name, u">が行頭以外で使われています");
  if (frame != Frame::Absent) ThrowCodeVE(u'<', name, u">が2度以上使われています");
  frame = Frame::Open;
}

void MarkupReader::Close(TextView name) {
  const Text element = ToLower(name);
  if (const std::optional<FontStyle> style = StyleOfTag(name)) {
    RequireOpen(HasStyle(font_style_, *style), name);
    // The bit is known to be set, so the exclusive or clears it. Styles may close in another order
    // than they opened.
    font_style_ ^= *style;
  } else if (element == u"font") {
    RequireOpen(fonts_.size() > 1, element);
    fonts_.pop_back();
  } else if (element == u"button" || element == u"nonbutton") {
    RequireOpen(button_ && button_->is_button_tag == (element == u"button"), element);
    // Packing comes before the reset, because the unit takes its value, title and position from
    // button_.
    cssToButton();
    button_.reset();
  } else if (element == u"p" || element == u"nobr") {
    Frame& frame = element == u"p" ? paragraph_ : no_break_;
    RequireOpen(frame == Frame::Open, element);
    frame = Frame::Closed;
  } else {
    ThrowCodeVE(u"終了タグ</", name, u">は解釈できません");
  }
}

// The style of text at the cursor.
StringStyle MarkupReader::GetSS() const {
  const FontElement& font = fonts_.back();
  return {font.color.value_or(Config::ForeColor), font.button_color.value_or(Config::FocusColor),
          font.color.has_value(), font_style_, font.face.value_or(Text())};
}

ConsoleButtonString MarkupReader::MakeUnit(PartList parts) const {
  if (!button_ || !button_->value) return ConsoleButtonString(std::move(parts));
  ConsoleButtonString unit(generations_, std::move(parts), *button_->value);
  // A value that does not parse as a number leaves Input at 0, and IsInteger tells it from a
  // written "0".
  const std::optional<Int> number = ParseInteger<Int>(*button_->value);
  unit.IsInteger = number.has_value();
  unit.Input = number.value_or(0);
  return unit;
}

// Turns the pending parts into a unit of the element that they stand in.
void MarkupReader::cssToButton() {
  // Without parts there is no unit, so an empty button leaves no trace.
  if (parts_.empty()) return;
  ConsoleButtonString& unit = *units_.emplace_back(MakeUnit(std::exchange(parts_, {})));
  if (!button_) return;
  unit.Title = button_->title;
  if (button_->position) unit.LockPointX(*button_->position);
}

void MarkupReader::BreakLine() {
  cssToButton();
  // Two breaks in a row leave two empty entries, and the second becomes an empty display line.
  units_.emplace_back();
}

DisplayLines MarkupReader::LayOut() {
  // A closed nobr still counts: it turns wrapping off for the whole markup.
  const bool no_wrap = no_break_ != Frame::Absent;
  LineWrapper wrapper(no_wrap, false);
  for (std::optional<ConsoleButtonString>& unit : units_) {
    if (!unit) {
      wrapper.BreakLine();
      continue;
    }
    if (unit->PointXisLocked && !no_wrap) ThrowCodeVE(u"<nobr>が設定されていない行ではpos属性は使用できません");
    if (unit->PointXisLocked && alignment_ != DisplayLineAlignment::LEFT) {
      ThrowCodeVE(u"alignがleftでない行ではpos属性は使用できません");
    }
    wrapper.Add(std::move(*unit));
  }
  DisplayLines lines = wrapper.Finish();
  // Set after wrapping, so the lines that the wrapper adds are aligned like those that the markup
  // breaks itself.
  for (const DisplayLinePtr& line : lines) line->SetAlignment(alignment_);
  return lines;
}

}  // namespace

DisplayLines Html2DisplayLine(TextView markup, ButtonGenerations& generations) {
  return MarkupReader(markup, generations).Read();
}

}  // namespace vokuna::HtmlManager
