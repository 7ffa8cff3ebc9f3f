#include "platform/regex_syntax.h"

#include <algorithm>

#include "platform/regex.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// The white space of "\s" is "\t" to "\r", U+0085 and the separators. The library's own takes U+180E as well,
// which is a format character, so its "\S" lacks that one unit.
constexpr TextView kSpaceMembers = u"\\t-\\r\\x{85}\\p{Z}";
constexpr TextView kNonSpaceMembers = u"\\S\\x{180E}";
// The letters, digits and other word characters that may follow a backslash; any other is an error, where the
// library would give "\h", "\R", "\Q" and more a meaning, or take "\_" as itself.
constexpr TextView kEscapeLetters = u"ABGZzbBdDsSwWpPkxuaefnrtvc0123456789";
constexpr TextView kClassEscapeLetters = u"dDsSwWpPxuabefnrtvc01234567";
// A word character is a letter, a non-spacing mark, a decimal digit or a connecting punctuation, such as "＿"; the
// library would take other numbers, such as "①", and no mark.
constexpr TextView kWordMembers = u"\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}";
constexpr TextView kHexDigits = u"0123456789ABCDEFabcdef";
constexpr TextView kBlockPrefix = u"Is";
constexpr Char kLastUnit = 0xFFFF;
constexpr Char kVerticalTab = 0x0B;
// An octal escape gives a unit of eight bits; higher bits are dropped.
constexpr unsigned kOctalUnitMask = 0xFF;
constexpr size_t kMaxOctalDigits = 3;
// "\c" takes the units from "@" to "_", letters in either case, and gives them less this.
constexpr Char kControlBase = u'@';
constexpr Char kLastControlName = u'_';

// Each subtraction reads its class by recursion, so a pattern cannot nest them without bound; the library bounds the
// nesting of parentheses alike.
constexpr int kMaxClassNesting = 250;

Text WordClass(bool complement) { return Concat(complement ? u"[^" : u"[", kWordMembers, u']'); }

// "\b" between a word character and anything else, "\B" elsewhere.
Text WordBoundary(bool between) {
  const Text word = WordClass(false);
  return between ? Concat(u"(?:(?<=", word, u")(?!", word, u")|(?<!", word, u")(?=", word, u"))")
                 : Concat(u"(?:(?<=", word, u")(?=", word, u")|(?<!", word, u")(?!", word, u"))");
}

Text UnitEscape(Char c) { return Concat(u"\\x{", ToHex(c), u'}'); }

constexpr bool IsOctalDigit(Char c) { return c >= u'0' && c <= u'7'; }

Text UnitRange(Char first, Char last) { return Concat(UnitEscape(first), u'-', UnitEscape(last)); }

// A member of a class in the library's syntax: one code unit, or a set of them such as "\d". Blocks, words and
// spaces are written as bare members, which need brackets outside a class. A complement stands for what its members
// do not match.
struct Member {
  Text text;
  bool is_set = false;
  bool is_bare = false;
  bool is_complement = false;
};

class Rewriter {
 public:
  explicit Rewriter(TextView pattern) : rest_(pattern) {}

  Text Rewrite() {
    Text out;
    while (!rest_.empty()) {
      NoteNumberedReference();
      if (rest_.starts_with(u"(?#")) {
        // A comment may hold anything up to its parenthesis.
        out += Take(std::min(rest_.find(u')'), rest_.size()));
      } else if (rest_.starts_with(u'[')) {
        rest_.remove_prefix(1);
        out += TakeClass();
      } else if (rest_.starts_with(u"\\b") || rest_.starts_with(u"\\B")) {
        out += WordBoundary(rest_[1] == u'b');
        rest_.remove_prefix(2);
      } else if (rest_.starts_with(u'\\')) {
        const Member escape = TakeEscape(false);
        if (!escape.is_bare) {
          out += escape.text;
        } else {
          out += Concat(escape.is_complement ? u"[^" : u"[", escape.text, u']');
        }
      } else {
        out += Take(1);
      }
    }
    return out;
  }

  bool RefersByNumber() const { return refers_by_number_; }

 private:
  // "\1", "\k<1>", "\k'1'" and "(?(1)"; inside a class, "\1" is a code unit.
  void NoteNumberedReference() {
    const auto digit_at = [this](size_t at) {
      return at < rest_.size() && IsAsciiDigit(rest_[at]) && rest_[at] != u'0';
    };
    const bool back_reference = rest_.starts_with(u'\\') && digit_at(1);
    const bool named_form = rest_.starts_with(u"(?(") || rest_.starts_with(u"\\k<") || rest_.starts_with(u"\\k'");
    if (back_reference || (named_form && digit_at(3))) refers_by_number_ = true;
  }

  Text Take(size_t length) {
    Text taken(rest_.substr(0, length));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // Reads what follows a backslash. A block becomes its ranges without brackets, so that it can join a class.
  Member TakeEscape(bool in_class) {
    if (rest_.size() < 2) return {Take(1)};
    const Char letter = rest_[1];
    if (letter == u'p' || letter == u'P') {
      if (auto block = TakeBlock(letter == u'P')) return {std::move(*block), true, true};
      return {Take(2), true};
    }
    if (letter == u'w' || letter == u'W') {
      rest_.remove_prefix(2);
      return {Text(kWordMembers), true, true, letter == u'W'};
    }
    if (letter == u's' || letter == u'S') {
      rest_.remove_prefix(2);
      return {Text(letter == u's' ? kSpaceMembers : kNonSpaceMembers), true, true};
    }
    if (letter == u'd' || letter == u'D') return {Take(2), true};
    if (letter == u'v') {
      rest_.remove_prefix(2);
      return {UnitEscape(kVerticalTab)};
    }
    if (letter == u'u' && rest_.size() >= 6 && rest_.find_first_not_of(kHexDigits, 2) >= 6) {
      const Text unit = Concat(u"\\x{", rest_.substr(2, 4), u'}');
      rest_.remove_prefix(6);
      return {unit};
    }
    if (letter == u'x') return TakeHexUnit();
    if (letter == u'c') return TakeControl();
    // Outside a class a digit may begin a back-reference, which the library reads alike.
    if (IsOctalDigit(letter) && (in_class || letter == u'0' || BeginsWideOctal())) return TakeOctal();
    if (IsWordCharacter(letter) && !Contains(in_class ? kClassEscapeLetters : kEscapeLetters, letter)) {
      throw RegexError(Concat(u"unrecognized escape sequence \\", letter));
    }
    return {Take(2)};
  }

  // "\x" and exactly two hexadecimal digits.
  Member TakeHexUnit() {
    if (rest_.size() < 4 || !Contains(kHexDigits, rest_[2]) || !Contains(kHexDigits, rest_[3])) {
      throw RegexError(u"insufficient hexadecimal digits");
    }
    const Text unit = Concat(u"\\x{", rest_.substr(2, 2), u'}');
    rest_.remove_prefix(4);
    return {unit};
  }

  Member TakeControl() {
    if (rest_.size() < 3) throw RegexError(u"missing control character");
    const Char name = rest_[2] >= u'a' && rest_[2] <= u'z' ? static_cast<Char>(rest_[2] - (u'a' - u'A')) : rest_[2];
    if (name < kControlBase || name > kLastControlName) throw RegexError(u"unrecognized control character");
    rest_.remove_prefix(3);
    return {UnitEscape(static_cast<Char>(name - kControlBase))};
  }

  // Three octal digits from "\400" on, which could only be a back-reference in a pattern of hundreds of groups.
  bool BeginsWideOctal() const {
    return rest_.size() >= 4 && rest_[1] >= u'4' && IsOctalDigit(rest_[2]) && IsOctalDigit(rest_[3]);
  }

  Member TakeOctal() {
    rest_.remove_prefix(1);
    unsigned value = 0;
    for (size_t i = 0; i < kMaxOctalDigits && !rest_.empty() && IsOctalDigit(rest_.front()); ++i) {
      value = value * 8 + (rest_.front() - u'0');
      rest_.remove_prefix(1);
    }
    return {UnitEscape(static_cast<Char>(value & kOctalUnitMask))};
  }

  // "\p{IsName}" as the ranges of the block's code units, or none where the name is no block.
  std::optional<Text> TakeBlock(bool excluded) {
    const size_t close = rest_.find(u'}');
    if (!rest_.substr(2).starts_with(u'{') || close == TextView::npos) return std::nullopt;
    const TextView name = rest_.substr(3, close - 3);
    if (!name.starts_with(kBlockPrefix)) return std::nullopt;
    const auto block = UnitBlock(name.substr(kBlockPrefix.size()));
    if (!block) return std::nullopt;
    rest_.remove_prefix(close + 1);

    const auto [first, last] = *block;
    if (!excluded) return UnitRange(first, last);
    Text ranges;
    if (first > 0) ranges += UnitRange(0, first - 1);
    if (last < kLastUnit) ranges += UnitRange(last + 1, kLastUnit);
    return ranges;
  }

  Member TakeMember() {
    if (rest_.starts_with(u'\\')) return TakeEscape(true);
    const Char c = rest_.front();
    rest_.remove_prefix(1);
    if (c == u'[') {
      SkipBracketName();
      return {u"\\["};
    }
    // Escaped, a hyphen is never taken for a range, and a bracket never for the class's end.
    if (c == u'-' || c == u']') return {Concat(u'\\', c)};
    return {Text(1, c)};
  }

  // "[:name:]" looks like a named class of the library, but is only its bracket.
  void SkipBracketName() {
    if (!rest_.starts_with(u':')) return;
    const size_t name_end = std::min(rest_.find_first_not_of(kWordUnits, 1), rest_.size());
    if (rest_.substr(name_end).starts_with(u":]")) rest_.remove_prefix(name_end + 2);
  }

  // Reads a class after its "[". A class with a subtraction takes only the units that the excluded class does not
  // match, which a look-ahead before the class says.
  Text TakeClass() {
    Text members;
    const bool negated = rest_.starts_with(u'^');
    if (negated) rest_.remove_prefix(1);
    bool has_complement = false;
    std::optional<Text> excluded;
    for (bool first = true; !rest_.empty(); first = false) {
      if (!first && rest_.starts_with(u']')) {
        rest_.remove_prefix(1);
        const Text included =
            has_complement ? WithComplement(members, negated) : Concat(negated ? u"[^" : u"[", members, u']');
        return excluded ? Concat(u"(?:(?!", *excluded, u')', included, u')') : included;
      }
      if (!first && rest_.starts_with(u"-[")) {
        rest_.remove_prefix(2);
        if (++nesting_ > kMaxClassNesting) throw RegexError(u"character classes are nested too deeply");
        excluded = TakeClass();
        --nesting_;
        if (!rest_.empty() && !rest_.starts_with(u']')) {
          throw RegexError(u"a subtraction must be the last element of a character class");
        }
        continue;
      }
      const Member member = TakeMember();
      if (member.is_complement) {
        // Every complement in a class is that of the word characters.
        has_complement = true;
        continue;
      }
      members += member.text;
      if (member.is_set || rest_.size() < 2 || rest_[0] != u'-' || rest_[1] == u']' || rest_[1] == u'[') continue;
      rest_.remove_prefix(1);
      const Member last = TakeMember();
      // A class escape cannot end a range; its hyphen is a member.
      members += last.is_set ? u"\\-" : u"-";
      if (last.is_complement) {
        has_complement = true;
      } else {
        members += last.text;
      }
    }
    // An open class is left open, for the library to report.
    return Concat(negated ? u"[^" : u"[", members);
  }

  // A class that holds the units that are no word characters: either those or its other members, or for a negated
  // class, word characters that are none of its other members.
  static Text WithComplement(TextView members, bool negated) {
    if (members.empty()) return WordClass(!negated);
    return negated ? Concat(u"(?:(?![", members, u"])", WordClass(false), u')')
                   : Concat(u"(?:[", members, u"]|", WordClass(true), u')');
  }

  static constexpr TextView kWordUnits = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

  TextView rest_;
  int nesting_ = 0;
  bool refers_by_number_ = false;
};

}  // namespace

LibraryPattern InLibrarySyntax(TextView pattern) {
  Rewriter rewriter(pattern);
  Text text = rewriter.Rewrite();
  return {std::move(text), rewriter.RefersByNumber()};
}

}  // namespace vokuna
