#include "platform/regex_syntax.h"

#include <algorithm>
#include <set>
#include <vector>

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

constexpr TextView kLibraryGroupPrefix = u"g";
constexpr TextView kNoSuchGroup = u"reference to non-existent subpattern";
constexpr TextView kOptionLetters = u"imnsx-";

// The groups that capture, numbered as scripts number them: the unnamed groups from 1 in the order in which they
// open; a group whose name is a number by that number; then each name, in the order in which it first names a group,
// by the lowest number that no group has yet. Groups of one name or one number are one group, which holds what the
// last of them took.
class GroupNumbering {
 public:
  void AddUnnamed() { openings_.push_back(Use(++unnamed_)); }
  void AddNumbered(int number) { openings_.push_back(Use(number)); }
  void AddNamed(TextView name) {
    if (names_.try_emplace(Text(name), 0).second) name_order_.emplace_back(name);
    named_openings_.emplace_back(openings_.size(), name);
    openings_.push_back(0);
  }

  // Gives the names their numbers once every group is known.
  void Finish() {
    int next = unnamed_ + 1;
    for (const Text& name : name_order_) {
      while (used_.contains(next)) ++next;
      names_.find(name)->second = Use(next);
    }
    for (const auto& [opening, name] : named_openings_) openings_[opening] = names_.find(name)->second;
  }

  int OpeningNumber(size_t opening) const { return openings_.at(opening); }

  // The group that a reference names, by its number or by its name.
  std::optional<int> Find(TextView reference) const {
    if (!reference.empty() && IsAsciiDigit(reference.front())) {
      const auto number = ParseInteger<int>(reference);
      return number && used_.contains(*number) ? number : std::nullopt;
    }
    const auto found = names_.find(reference);
    return found == names_.end() ? std::nullopt : std::optional<int>(found->second);
  }

  auto TakeNames() { return std::move(names_); }

 private:
  int Use(int number) {
    used_.insert(number);
    return number;
  }

  int unnamed_ = 0;
  std::vector<int> openings_;
  std::unordered_map<Text, int, TextHash, std::equal_to<>> names_;
  std::vector<Text> name_order_;
  std::vector<std::pair<size_t, Text>> named_openings_;
  std::set<int> used_;
};

// A member of a class in the library's syntax: one code unit, or a set of them such as "\d". Blocks, words and
// spaces are written as bare members, which need brackets outside a class. A complement stands for what its members
// do not match.
struct Member {
  Text text;
  bool is_set = false;
  bool is_bare = false;
  bool is_complement = false;
};

// Rewrites in two passes: the first finds the groups, so that the second knows the numbers of all of them wherever
// they are referred to.
class Rewriter {
 public:
  enum class Pass { kCounting, kWriting };

  Rewriter(TextView pattern, GroupNumbering& groups, Pass pass) : rest_(pattern), groups_(groups), pass_(pass) {}

  Text Rewrite() {
    Text out;
    while (!rest_.empty()) {
      if (rest_.starts_with(u"(?#")) {
        // A comment may hold anything up to its parenthesis.
        out += Take(std::min(rest_.find(u')'), rest_.size()));
      } else if (rest_.starts_with(u'(')) {
        out += TakeGroupOpening();
      } else if (rest_.starts_with(u')')) {
        if (options_.size() > 1) options_.pop_back();
        out += Take(1);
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

 private:
  // What the inline options in force say of the groups without a name: whether they capture.
  struct Options {
    bool explicit_capture = false;
  };

  // Every group keeps the options in force where it opens, and an option set inside it lasts until its end.
  Text TakeGroupOpening() {
    if (!rest_.starts_with(u"(?")) {
      rest_.remove_prefix(1);
      options_.push_back(options_.back());
      if (options_.back().explicit_capture) return u"(?:";
      groups_.AddUnnamed();
      return CaptureOpening();
    }
    const TextView after = rest_.substr(2);
    if (after.starts_with(u'\'') ||
        (after.starts_with(u'<') && !after.substr(1).starts_with(u'=') && !after.substr(1).starts_with(u'!'))) {
      if (auto opening = TakeNamedOpening()) return std::move(*opening);
    }
    if (after.starts_with(u'(')) return TakeConditionOpening();
    const size_t letters_end = std::min(after.find_first_not_of(kOptionLetters), after.size());
    if (letters_end > 0 && letters_end < after.size() && (after[letters_end] == u')' || after[letters_end] == u':')) {
      Options changed = options_.back();
      bool on = true;
      for (const Char letter : after.substr(0, letters_end)) {
        if (letter == u'-') on = false;
        if (letter == u'n') changed.explicit_capture = on;
      }
      if (after[letters_end] == u')') {
        options_.back() = changed;
      } else {
        options_.push_back(changed);
      }
      return Take(letters_end + 3);
    }
    options_.push_back(options_.back());
    return Take(2);
  }

  // "(?<name>" or "(?'name'"; a name of ASCII digits is the group's number. Anything else is left for the library
  // to refuse.
  std::optional<Text> TakeNamedOpening() {
    const Char close = rest_[2] == u'<' ? u'>' : u'\'';
    const TextView name = WordAt(3);
    if (name.empty() || !rest_.substr(3 + name.size()).starts_with(close)) return std::nullopt;
    if (IsAsciiDigit(name.front())) {
      const auto number = name.front() == u'0' ? std::nullopt : ParseInteger<int>(name);
      if (!number) return std::nullopt;
      groups_.AddNumbered(*number);
    } else {
      groups_.AddNamed(name);
    }
    rest_.remove_prefix(4 + name.size());
    options_.push_back(options_.back());
    return CaptureOpening();
  }

  // "(?(name)" tests whether the group of that name or number took part in the match; with a name that no group has,
  // and with anything else but an assertion, it tests whether what follows in its parentheses matches there.
  Text TakeConditionOpening() {
    rest_.remove_prefix(2);
    options_.push_back(options_.back());
    if (rest_.starts_with(u"(?")) return u"(?";
    const TextView name = WordAt(1);
    if (!name.empty() && rest_.substr(1 + name.size()).starts_with(u')')) {
      if (pass_ == Pass::kCounting) {
        rest_.remove_prefix(2 + name.size());
        return {};
      }
      if (const auto group = groups_.Find(name)) {
        rest_.remove_prefix(2 + name.size());
        return Concat(u"(?(<", LibraryGroupName(*group), u">)");
      }
      if (IsAsciiDigit(name.front())) throw RegexError(Text(kNoSuchGroup));
    }
    rest_.remove_prefix(1);
    options_.push_back(options_.back());
    return u"(?(?=";
  }

  Text CaptureOpening() {
    const size_t opening = openings_++;
    if (pass_ == Pass::kCounting) return u"(";
    return Concat(u"(?<", LibraryGroupName(groups_.OpeningNumber(opening)), u'>');
  }

  // The word characters from `at` on.
  TextView WordAt(size_t at) const {
    size_t end = std::min(at, rest_.size());
    while (end < rest_.size() && IsWordCharacter(rest_[end])) ++end;
    return rest_.substr(at, end - at);
  }

  // A back-reference: "\k<name>", "\k'name'", "\<name>" and "\'name'", by name or number, or "\N" by number. "\N"
  // that is no group is an octal escape from "\10" on; "\<" and "\'" without a name after them are those units.
  std::optional<Member> TakeReference() {
    const Char letter = rest_[1];
    if (IsAsciiDigit(letter) && letter != u'0') {
      const size_t digits = std::min(rest_.find_first_not_of(u"0123456789", 1), rest_.size()) - 1;
      const TextView number = rest_.substr(1, digits);
      if (pass_ == Pass::kCounting) return Member{Take(1 + digits)};
      if (const auto group = groups_.Find(number)) {
        rest_.remove_prefix(1 + digits);
        return Member{Concat(u"\\k<", LibraryGroupName(*group), u'>')};
      }
      if (digits == 1) throw RegexError(Text(kNoSuchGroup));
      if (!IsOctalDigit(letter)) throw RegexError(Concat(u"unrecognized escape sequence \\", letter));
      return std::nullopt;
    }
    size_t open = 1;
    if (letter == u'k') {
      open = 2;
    } else if (letter != u'<' && letter != u'\'') {
      return std::nullopt;
    }
    if (rest_.size() <= open || (rest_[open] != u'<' && rest_[open] != u'\'')) return std::nullopt;
    const Char close = rest_[open] == u'<' ? u'>' : u'\'';
    const TextView name = WordAt(open + 1);
    if (name.empty() || !rest_.substr(open + 1 + name.size()).starts_with(close)) return std::nullopt;
    const size_t length = open + 2 + name.size();
    if (pass_ == Pass::kCounting) return Member{Take(length)};
    const auto group = groups_.Find(name);
    if (!group) throw RegexError(Text(kNoSuchGroup));
    rest_.remove_prefix(length);
    return Member{Concat(u"\\k<", LibraryGroupName(*group), u'>')};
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
    if (!in_class) {
      if (auto reference = TakeReference()) return std::move(*reference);
    }
    if (IsOctalDigit(letter)) return TakeOctal();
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
  GroupNumbering& groups_;
  const Pass pass_;
  size_t openings_ = 0;
  std::vector<Options> options_{Options{}};
  int nesting_ = 0;
};

}  // namespace

LibraryPattern InLibrarySyntax(TextView pattern) {
  GroupNumbering groups;
  Rewriter(pattern, groups, Rewriter::Pass::kCounting).Rewrite();
  groups.Finish();
  Text text = Rewriter(pattern, groups, Rewriter::Pass::kWriting).Rewrite();
  return {std::move(text), groups.TakeNames()};
}

Text LibraryGroupName(int number) { return Concat(kLibraryGroupPrefix, number); }

std::optional<int> NumberOfLibraryGroupName(TextView name) {
  if (!name.starts_with(kLibraryGroupPrefix)) return std::nullopt;
  return ParseInteger<int>(name.substr(kLibraryGroupPrefix.size()));
}

}  // namespace vokuna
