/*
 * Splits text with tags into characters that each carry a style and an offset. ReadRichText goes
 * through the text once: TagAt recognises a tag, OpenTags changes its state by it, and whatever is
 * no tag becomes a character in the style open at that point. GetNextValidIndex and WithoutTags
 * rely on the same TagAt, so all agree on what counts as a tag.
 */
#include "frontend/view/rich_text.h"

#include <algorithm>
#include <optional>

#include "frontend/headless/qt_values.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// The lower-cased inside of the recognised tag that opens at `index`.
std::optional<Text> TagAt(TextView content, size_t index) {
  if (index >= content.size() || content[index] != u'<') return std::nullopt;
  // Another opening bracket or a line break before the closing one means that this is no tag. Of
  // two opening brackets in a row, the first is therefore plain text and the second may still open
  // a tag.
  const size_t close = content.find_first_of(u"<>\n", index + 1);
  if (close == TextView::npos || content[close] != u'>') return std::nullopt;
  Text tag = ToLower(content.substr(index + 1, close - index - 1));
  const bool recognised = tag == u"b" || tag == u"i" || tag == u"/b" || tag == u"/i" || tag == u"/size" ||
                          tag == u"/color" || tag.starts_with(u"size") || tag.starts_with(u"color");
  return recognised ? std::optional(std::move(tag)) : std::nullopt;
}

// Our tags write the alpha last; the toolkit reads it first.
QColor ParseColor(TextView value) {
  const bool has_alpha = value.size() == 9 && value[0] == u'#';
  // For example, #11223380 becomes #80112233.
  return {ToQString(has_alpha ? Concat(u'#', value.substr(7), value.substr(1, 6)) : Text(value))};
}

// The tags that are open. A stray closing tag and a value that cannot be read change nothing.
class OpenTags {
 public:
  explicit OpenTags(const GlyphStyle& base) : sizes_{base.size}, colors_{base.color} {}

  void Apply(TextView tag) {
    // Without an equals sign, find returns npos and adding 1 wraps to 0, so the value is the whole
    // tag. A bare size tag thus fails to parse and repeats the current size.
    const TextView value = tag.substr(tag.find(u'=') + 1);
    if (tag == u"b" || tag == u"/b") {
      bold_ = std::max(0, bold_ + (tag == u"b" ? 1 : -1));
    } else if (tag == u"i" || tag == u"/i") {
      italic_ = std::max(0, italic_ + (tag == u"i" ? 1 : -1));
    } else if (tag == u"/size") {
      // The base at the bottom is never popped, so back() in Style has a value to read.
      if (sizes_.size() > 1) sizes_.pop_back();
    } else if (tag == u"/color") {
      if (colors_.size() > 1) colors_.pop_back();
    } else if (tag.starts_with(u"size")) {
      // An unreadable value still pushes a copy of the current one. Otherwise its closing tag
      // would pop the entry of the tag around it.
      sizes_.push_back(ParseInteger<int32_t>(value).value_or(sizes_.back()));
    } else {
      const QColor color = ParseColor(value);
      colors_.push_back(color.isValid() ? color : colors_.back());
    }
  }

  GlyphStyle Style() const {
    return {std::clamp(sizes_.back(), 1, kMaxGlyphSize), colors_.back(), bold_ > 0, italic_ > 0};
  }

 private:
  std::vector<int> sizes_;
  std::vector<QColor> colors_;
  int bold_ = 0;
  int italic_ = 0;
};

// Moves `index` past one code unit, or two for a surrogate pair. A surrogate without its partner
// becomes U+FFFD.
char32_t TakeCodePoint(TextView content, size_t& index) {
  const Char unit = content[index++];
  if (IsHighSurrogate(unit) && index < content.size() && IsLowSurrogate(content[index])) {
    return QChar::surrogateToUcs4(unit, content[index++]);
  }
  return QChar::isSurrogate(unit) ? U'\uFFFD' : unit;
}

}  // namespace

size_t GetNextValidIndex(TextView content, size_t index) {
  while (const auto tag = TagAt(content, index)) index += tag->size() + 2;
  return index;
}

std::vector<StyledCharacter> ReadRichText(TextView content, bool rich, const GlyphStyle& base) {
  std::vector<StyledCharacter> characters;
  characters.reserve(content.size());
  OpenTags open(base);
  for (size_t index = 0; index < content.size();) {
    if (const auto tag = rich ? TagAt(content, index) : std::nullopt) {
      open.Apply(*tag);
      index += tag->size() + 2;
    } else {
      const size_t offset = index;
      characters.push_back({TakeCodePoint(content, index), offset, open.Style()});
    }
  }
  return characters;
}

Text WithoutTags(TextView content) {
  Text plain;
  // Copies code units, not characters; the halves of a surrogate pair are copied one after the
  // other and stay together.
  for (size_t i = GetNextValidIndex(content, 0); i < content.size(); i = GetNextValidIndex(content, i + 1)) {
    plain += content[i];
  }
  return plain;
}

}  // namespace vokuna
