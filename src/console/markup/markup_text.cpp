// Markup as mere text: character references, and telling tags from what stands between them.

#include <algorithm>
#include <iterator>

#include "app/errors.h"
#include "console/markup/html_manager.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna::HtmlManager {
namespace {

struct Entity {
  TextView name;
  Char character;
};

// Read in both directions, by Escape and by ResolveReference. The names must be lower case, as
// they are compared with a lowered name.
constexpr Entity kEntities[] = {{u"amp", u'&'}, {u"gt", u'>'}, {u"lt", u'<'}, {u"quot", u'"'}, {u"apos", u'\''}};

const Entity* EntityOf(Char c) {
  const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                    [c](const Entity& candidate) { return candidate.character == c; });
  return entity == std::end(kEntities) ? nullptr : entity;
}

std::optional<Int> ReadCharacterCode(TextView name) {
  // `#x` has to be tried before `#`, which it also starts with. `#x41` and `#65` both give 65.
  if (name.starts_with(u"#x")) return ParseHexadecimal(name.substr(2));
  if (name.starts_with(u'#')) return ParseInteger<int32_t>(name.substr(1));
  return std::nullopt;
}

Char ResolveReference(TextView written_name) {
  const Text name = ToLower(written_name);
  // Kept out of the table, as Escape would otherwise write this character as a reference too.
  if (name == u"nbsp") return u' ';
  for (const Entity& entity : kEntities) {
    if (entity.name == name) return entity.character;
  }
  const std::optional<Int> code = ReadCharacterCode(name);
  if (!code) ThrowCodeVE(u"\"&", written_name, u";\"は適切な文字参照ではありません");
  // Checked before the cast, which would cut 0x10041 down to 0x41.
  if (*code < 0 || *code > 0xFFFF) {
    ThrowCodeVE(u"\"&", written_name, u";\"はUnicodeの範囲外です(サロゲートペアは使えません)");
  }
  return static_cast<Char>(*code);
}

}  // namespace

Text Escape(TextView text) {
  Text escaped;
  escaped.reserve(EscapedLength(text));
  for (const Char c : text) {
    if (const Entity* entity = EntityOf(c)) {
      escaped.append(u"&").append(entity->name).append(u";");
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Must count just what Escape writes: a reference costs its name plus `&` and `;`, so `a<b` counts
// 1 + 4 + 1 = 6.
size_t EscapedLength(TextView text) {
  size_t length = 0;
  for (const Char c : text) {
    const Entity* entity = EntityOf(c);
    length += entity ? entity->name.size() + 2 : 1;
  }
  return length;
}

// Resolved characters go straight to the output and are not scanned again, so `&amp;lt;` becomes
// `&lt;` and not `<`. A `&` without a later `;` throws.
Text Unescape(TextView text) {
  Text resolved;
  for (size_t start = text.find(u'&'); start != TextView::npos; start = text.find(u'&')) {
    const size_t end = text.find(u';', start);
    if (end == TextView::npos) ThrowCodeVE(u"'&'に対応する';'がみつかりません");
    if (end == start + 1) ThrowCodeVE(u"'&'と';'が連続しています");
    resolved += text.substr(0, start);
    resolved += ResolveReference(text.substr(start + 1, end - start - 1));
    text.remove_prefix(end + 1);
  }
  resolved += text;
  return resolved;
}

// Cuts markup into tags and the text between them: `a<b>c` gives `a`, `<b>` and `c`. A tag without
// `>` makes the whole result null.
std::optional<std::vector<Text>> HtmlTagSplit(TextView markup) {
  std::vector<Text> pieces;
  while (!markup.empty()) {
    size_t end = markup.find(u'<');
    if (end == 0) {
      end = markup.find(u'>');
      if (end == TextView::npos) return std::nullopt;
      ++end;
    }
    // Advances by the size of the piece, since `end` is npos when no further `<` follows.
    markup.remove_prefix(pieces.emplace_back(markup.substr(0, end)).size());
  }
  return pieces;
}

// A tag runs from a "<" to the last ">" before the next "<".
Text Html2PlainText(TextView markup) {
  Text text;
  while (!markup.empty()) {
    // Searching from 1 skips a `<` at the front, so a stretch holds at least one character and the
    // loop moves on.
    const TextView stretch = markup.substr(0, markup.find(u'<', 1));
    // A `<` with no `>` in its stretch is kept as text.
    const size_t tag_end = stretch.front() == u'<' ? stretch.rfind(u'>') : TextView::npos;
    text += tag_end == TextView::npos ? stretch : stretch.substr(tag_end + 1);
    markup.remove_prefix(stretch.size());
  }
  // References are resolved last, so that `&lt;` is not taken for the start of a tag.
  return Unescape(text);
}

}  // namespace vokuna::HtmlManager
