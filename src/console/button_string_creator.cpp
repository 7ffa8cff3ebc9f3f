/*
 * Cuts printed text into stretches that each become a button or a plain unit. SplitButton lexes
 * the text into blanks, labels and bracketed numbers; with fewer than two numbers the text stays
 * whole, otherwise Group deals the labels out to the numbers according to the layout. Tokens and
 * primitives are views, so the caller's text must outlive them.
 */
#include "console/button_string_creator.h"

#include <algorithm>
#include <optional>

#include "platform/exception.h"
#include "platform/text.h"
#include "script/lexical_analyzer.h"

namespace vokuna::ButtonStringCreator {
namespace {

// The text keeps its brackets and blanks, so the tokens laid end to end give the input again. The
// input counts only for kNumber.
struct Token {
  enum Kind { kBlank, kLabel, kNumber };

  Kind kind;
  TextView text;
  Int input = 0;
};

// On which side of their numbers the labels of a text stand.
enum class Layout { TextBefore, TextAfter, Mixed };

bool SkipOneOf(TextView& text, TextView characters) {
  if (text.empty() || !Contains(characters, text.front())) return false;
  text.remove_prefix(1);
  return true;
}

bool SkipDigits(TextView& text) {
  const size_t length = text.size();
  while (!text.empty() && IsAsciiDigit(text.front())) text.remove_prefix(1);
  return text.size() < length;
}

// Whether the text is (0[xXbB])?[+-]?[0-9]+([eEpP][0-9]+)? between white space. Whatever the base, only decimal digits
// are allowed, so "0x1F" is no number here.
bool isNumericWord(TextView text) {
  text = Trim(text);
  if (text.size() >= 2 && text[0] == u'0' && Contains(u"xXbB", text[1])) text.remove_prefix(2);
  SkipOneOf(text, u"+-");
  if (!SkipDigits(text)) return false;
  if (SkipOneOf(text, u"eEpP") && !SkipDigits(text)) return false;
  return text.empty();
}

Token ReadBracket(TextView text) {
  const TextView inside = text.substr(1, text.size() - 2);
  if (!isNumericWord(inside)) return {Token::kLabel, text};
  StringStream stream(inside);
  LexicalAnalyzer::SkipAllSpace(stream);
  try {
    return {Token::kNumber, text, LexicalAnalyzer::ReadInt64(stream, false)};
  } catch (const Exception&) {
    // A word of the right form can still be refused by the reader. It then stays a label, so that
    // printing does not fail over it.
    return {Token::kLabel, text};
  }
}

// The token that the text begins with, or nothing when its brackets do not pair up.
std::optional<Token> ReadToken(TextView text) {
  // The search starts behind the first character, so a token is never empty and the loop in lex
  // always moves on. The text itself must not be empty.
  const auto up_to = [text](auto ends_token) {
    return text.substr(0, static_cast<size_t>(std::find_if(text.begin() + 1, text.end(), ends_token) - text.begin()));
  };
  const auto is_bracket = [](Char c) { return c == u'[' || c == u']'; };

  if (text.front() == u']') return std::nullopt;
  if (LexicalAnalyzer::IsWhiteSpace(text.front())) {
    return Token{Token::kBlank, up_to([](Char c) { return !LexicalAnalyzer::IsWhiteSpace(c); })};
  }
  if (text.front() != u'[') {
    return Token{Token::kLabel, up_to([&](Char c) { return is_bracket(c) || LexicalAnalyzer::IsWhiteSpace(c); })};
  }
  const size_t end = up_to(is_bracket).size();
  if (end == text.size()) return Token{Token::kLabel, text};
  if (text[end] == u'[') return std::nullopt;
  return ReadBracket(text.substr(0, end + 1));
}

// No tokens when the brackets do not pair up.
std::vector<Token> lex(TextView text) {
  constexpr size_t kUsualTokenCount = 16;
  std::vector<Token> tokens;
  tokens.reserve(kUsualTokenCount);
  while (!text.empty()) {
    const std::optional<Token> token = ReadToken(text);
    // Dropping the tokens read so far leaves SplitButton without a number, so the text comes back
    // whole and plain.
    if (!token) return {};
    tokens.push_back(*token);
    text.remove_prefix(token->text.size());
  }
  return tokens;
}

// There must be a token that is not blank.
Layout LayoutOf(const std::vector<Token>& tokens) {
  const auto is_visible = [](const Token& token) { return token.kind != Token::kBlank; };
  // "Yes [0] No [1]" begins with a label and ends with a number: TextBefore. "[0] Yes [1] No" is
  // TextAfter, and "[0] Yes [1]" is Mixed because both ends are numbers.
  const bool text_before = std::find_if(tokens.begin(), tokens.end(), is_visible)->kind == Token::kLabel;
  const bool text_after = std::find_if(tokens.rbegin(), tokens.rend(), is_visible)->kind == Token::kLabel;
  if (text_before == text_after) return Layout::Mixed;
  return text_before ? Layout::TextBefore : Layout::TextAfter;
}

// TextAfter ends a primitive before a number and TextBefore behind it. Mixed text is cut at gaps
// as well: "[0] Yes  No [1]" becomes "[0] Yes" and "  No [1]", the gap going to the second.
std::vector<ButtonPrimitive> Group(const std::vector<Token>& tokens, size_t number_count) {
  const Layout layout = LayoutOf(tokens);
  std::vector<ButtonPrimitive> primitives;
  primitives.reserve(number_count + 1);
  ButtonPrimitive current;
  bool has_label_after_number = false;

  const auto emit = [&] {
    if (!current.Str.empty()) primitives.push_back(current);
    current = {};
    has_label_after_number = false;
  };
  const auto collect = [&](TextView text) {
    // Tokens follow one another without holes, so lengthening the view takes in the next one
    // without a copy.
    current.Str = current.Str.empty() ? text : TextView(current.Str.data(), current.Str.size() + text.size());
  };

  for (const Token& token : tokens) {
    switch (token.kind) {
      case Token::kLabel:
        collect(token.text);
        has_label_after_number = current.CanSelect;
        break;
      case Token::kNumber:
        // A primitive has room for one Input, so a second number must start a new one whatever the
        // layout.
        if (layout == Layout::TextAfter || current.CanSelect) emit();
        collect(token.text);
        current.CanSelect = true;
        current.Input = token.input;
        if (layout == Layout::TextBefore) emit();
        break;
      case Token::kBlank:
        // One blank parts the words of a label; a longer gap ends it.
        if (layout == Layout::Mixed && has_label_after_number && token.text.size() > 1) emit();
        collect(token.text);
        break;
    }
  }
  emit();
  return primitives;
}

}  // namespace

std::vector<ButtonPrimitive> SplitButton(TextView text) {
  if (!Contains(text, u'[') || !Contains(text, u']')) return {{text}};
  const std::vector<Token> tokens = lex(text);

  ButtonPrimitive whole{text};
  size_t number_count = 0;
  for (const Token& token : tokens) {
    if (token.kind != Token::kNumber) continue;
    whole = {text, true, token.input};
    ++number_count;
  }
  // A single number makes the whole text its button, labels on both sides included. Beyond this
  // line there are at least two numbers, which gives LayoutOf the visible token it needs.
  if (number_count < 2) return {whole};
  return Group(tokens, number_count);
}

std::vector<TextView> Split(TextView text) {
  std::vector<TextView> texts;
  for (const ButtonPrimitive& primitive : SplitButton(text)) texts.push_back(primitive.Str);
  return texts;
}

}  // namespace vokuna::ButtonStringCreator
