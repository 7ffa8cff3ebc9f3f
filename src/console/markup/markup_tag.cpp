/*
 * Parses one opening tag into its name and a word list, then hands the attributes out one by one.
 * The constructor does the reading and leaves the stream's `>` for the caller when the tag has no
 * attributes. NextAttribute then walks the words in groups of three: name, `=` and quoted string.
 * The Read methods fill optional slots owned by the caller, so a repeated attribute shows itself
 * as a slot already filled. Failures are thrown, not returned.
 */
#include "console/markup/markup_tag.h"

#include "console/markup/html_manager.h"
#include "console/style_notation.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "script/lexical_analyzer.h"

namespace vokuna {
namespace {

constexpr size_t kWordsPerAttribute = 3;

Color ColorFromDigits(TextView digits) {
  const std::optional<uint32_t> rgb = ParseHexadecimal(digits);
  if (!rgb) ThrowCodeVE(digits, u"は数値として解釈できません");
  if (*rgb > Color::kMaxRgb) ThrowCodeVE(digits, u"は適切な色指定の範囲外です");
  return Color::FromRgb(*rgb);
}

// A color is either `#` with hexadecimal digits or a name. Text such as `ff0000` parses as
// hexadecimal without its `#`, so the name lookup is given a hint for that case.
Color ColorFromText(TextView text) {
  if (text.empty()) ThrowCodeVE(u"色を表す単語又は#RRGGBB値が必要です");
  if (text.front() == u'#') return ColorFromDigits(text.substr(1));
  const TextView hint = ParseHexadecimal(text) ? u"(16進数で色を指定する場合には数値の前に#が必要です)" : u"";
  return RequireNamedColor(text, hint);
}

}  // namespace

MarkupTag::MarkupTag(StringStream& stream) : stream_(stream) {
  const ScopedValue no_macros(LexicalAnalyzer::UseMacro, false);
  name_ = LexicalAnalyzer::ReadSingleIdentifier(stream);
  LexicalAnalyzer::SkipWhiteSpace(stream);
  // Leaves words_ empty, which is how HasAttributes knows a bare tag.
  if (stream.Current() == u'>') return;
  words_ = LexicalAnalyzer::Analyse(stream, LexEndWith::GreaterThan,
                                    LexAnalyzeFlag::AllowAssignment | LexAnalyzeFlag::AllowSingleQuotationStr);
}

void MarkupTag::RequireAttributes() const {
  if (HasAttributes()) return;
  // An unclosed tag also has no words, so the live stream is checked first. Call this before the
  // stream moves past the `>`.
  RequireTagEnd(stream_);
  Fail(u"タグに属性が設定されていません");
}

std::optional<MarkupAttribute> MarkupTag::NextAttribute() {
  if (words_.EOL()) return std::nullopt;
  const auto* name = words_.Current().As<IdentifierWord>();
  words_.ShiftNext();
  const bool assigns = words_.Current().IsOperator(OperatorCode::Assignment);
  words_.ShiftNext();
  const auto* value = words_.Current().As<LiteralStringWord>();
  words_.ShiftNext();
  if (!name || !assigns || !value) FailMalformed();
  return MarkupAttribute{name->Code, value->Str, HtmlManager::Unescape(value->Str)};
}

MarkupAttribute MarkupTag::OnlyAttribute() {
  RequireAttributes();
  // Counts the whole collection, not what is left, so no attribute may have been taken before.
  // With three words NextAttribute returns a value or throws, hence the unchecked dereference.
  if (words_.Collection.size() != kWordsPerAttribute) FailMalformed();
  return *NextAttribute();
}

void MarkupTag::ReadText(const MarkupAttribute& attribute, std::optional<Text>& slot) const {
  RefuseRepeat(attribute, slot.has_value());
  slot = attribute.value;
}

void MarkupTag::ReadColor(const MarkupAttribute& attribute, std::optional<Color>& slot) const {
  RefuseRepeat(attribute, slot.has_value());
  slot = ColorFromText(attribute.value);
}

void MarkupTag::RefuseRepeat(const MarkupAttribute& attribute, bool already_given) const {
  if (already_given) Fail(u"タグに", attribute.name, u"属性が2度以上指定されています");
}

int MarkupTag::ToInteger(TextView text, TextView attribute_name) const {
  const std::optional<int32_t> value = ParseInteger<int32_t>(text);
  if (!value) Fail(u"タグの", attribute_name, u"属性の属性値が数値として解釈できません");
  return *value;
}

void MarkupTag::FailUnknown(const MarkupAttribute& attribute) const {
  Fail(u"タグの属性名", attribute.name, u"は解釈できません");
}

void MarkupTag::FailMalformed() const {
  ThrowCodeVE(u"html文字列\"", stream_.RowString(), u"\"のタグ解析中にエラーが発生しました");
}

void RequireTagEnd(const StringStream& stream) {
  if (stream.Current() != u'>') ThrowCodeVE(u"タグ終端'>'が見つかりません");
}

}  // namespace vokuna
