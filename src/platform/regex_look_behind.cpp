#include <map>
#include <vector>

#include "platform/regex_syntax.h"

namespace vokuna {
namespace {

// A look-behind written out as alternatives grows with the product of its choices; beyond this many code units the
// library's refusal stands, so that a short pattern cannot become a huge one.
constexpr size_t kMaxLookBehindUnits = 4096;
// Each group is read by recursion; the library refuses deeper nesting anyway.
constexpr int kMaxNesting = 250;

constexpr TextView kDigits = u"0123456789";
// Escapes of one unit, and escapes that match none.
constexpr TextView kUnitEscapes = u"dDsSwWhHvVNtnrfea";
constexpr TextView kEmptyEscapes = u"bBAzZG";

// The ways in which a piece of a pattern can match, by the number of units that each takes: each is a text in the
// library's syntax that matches that many units and no other number.
using Ways = std::map<size_t, std::vector<Text>>;

// Builds ways until they would grow beyond the bound, so that no more is built than the bound allows.
class WaysBuilder {
 public:
  bool Add(size_t length, Text text) {
    size_ += text.size() + 1;
    if (size_ > kMaxLookBehindUnits) return false;
    ways_[length].push_back(std::move(text));
    return true;
  }

  Ways Take() { return std::move(ways_); }

 private:
  Ways ways_;
  size_t size_ = 0;
};

// One text for ways of one length.
Text OneOf(const std::vector<Text>& texts) {
  if (texts.size() == 1) return texts.front();
  Text joined = u"(?:";
  for (const Text& text : texts) joined += Concat(&text == &texts.front() ? u"" : u"|", text);
  return joined + u')';
}

std::optional<Ways> Then(const Ways& first, const Ways& second) {
  WaysBuilder ways;
  for (const auto& [first_length, first_texts] : first) {
    const Text before = OneOf(first_texts);
    for (const auto& [second_length, second_texts] : second) {
      if (!ways.Add(first_length + second_length, before + OneOf(second_texts))) return std::nullopt;
    }
  }
  return ways.Take();
}

// The piece from `min` to `max` times; a piece of one length is counted by the library, "(?:a){3}".
std::optional<Ways> Repeated(const Ways& piece, size_t min, size_t max) {
  if (min > max || max > kMaxLookBehindUnits) return std::nullopt;
  WaysBuilder ways;
  if (piece.size() == 1) {
    const auto& [length, texts] = *piece.begin();
    const Text text = OneOf(texts);
    for (size_t count = min; count <= max; ++count) {
      Text repeated = count == 0 ? Text() : count == 1 ? text : Concat(u"(?:", text, u"){", count, u'}');
      if (!ways.Add(count * length, std::move(repeated))) return std::nullopt;
    }
    return ways.Take();
  }
  Ways power{{0, {Text()}}};
  for (size_t count = 0; count <= max; ++count) {
    if (count >= min) {
      for (const auto& [length, texts] : power) {
        if (!ways.Add(length, OneOf(texts))) return std::nullopt;
      }
    }
    if (count == max) break;
    auto next = Then(power, piece);
    if (!next) return std::nullopt;
    power = std::move(*next);
  }
  return ways.Take();
}

// A piece as written, with the look-behinds inside it rewritten, and, inside a look-behind, its ways where they are
// known and few enough.
struct Piece {
  Text text;
  std::optional<Ways> ways;
};

// Reads a pattern in the library's syntax as a script's pattern is rewritten into it, so it need know only what that
// holds.
class Splitter {
 public:
  explicit Splitter(TextView pattern) : rest_(pattern) {}

  std::optional<Text> Run() {
    Text text = Alternatives(false).text;
    if (!rest_.empty() || failed_ || !rewritten_) return std::nullopt;
    return text;
  }

 private:
  struct Branches {
    Text text;
    std::vector<Piece> pieces;
  };

  Branches Alternatives(bool measured) {
    Branches branches;
    while (true) {
      branches.pieces.push_back(Sequence(measured));
      branches.text += branches.pieces.back().text;
      if (!rest_.starts_with(u'|')) return branches;
      branches.text += Take(1);
    }
  }

  // The ways of all alternatives together, where each is known.
  static std::optional<Ways> Union(const Branches& branches) {
    WaysBuilder ways;
    for (const Piece& piece : branches.pieces) {
      if (!piece.ways) return std::nullopt;
      for (const auto& [length, texts] : *piece.ways) {
        for (const Text& text : texts) {
          if (!ways.Add(length, text)) return std::nullopt;
        }
      }
    }
    return ways.Take();
  }

  Piece Sequence(bool measured) {
    Piece sequence{{}, measured ? std::optional<Ways>(Ways{{0, {Text()}}}) : std::nullopt};
    while (!rest_.empty() && !rest_.starts_with(u'|') && !rest_.starts_with(u')')) {
      Piece item = Item(measured);
      sequence.text += item.text;
      if (sequence.ways) sequence.ways = item.ways ? Then(*sequence.ways, *item.ways) : std::nullopt;
    }
    return sequence;
  }

  Piece Item(bool measured) {
    Piece item = Atom(measured);
    const TextView quantifier = rest_;
    std::optional<size_t> min;
    std::optional<size_t> max;
    if (rest_.starts_with(u'*') || rest_.starts_with(u'+')) {
      min = rest_.front() == u'*' ? 0 : 1;
      rest_.remove_prefix(1);
    } else if (rest_.starts_with(u'?')) {
      min = 0;
      max = 1;
      rest_.remove_prefix(1);
    } else if (const auto counts = TakeCounts()) {
      std::tie(min, max) = *counts;
    }
    if (!min) return item;
    // A lazy repeat takes the same lengths; a possessive one might not.
    bool possessive = false;
    if (rest_.starts_with(u'?') || rest_.starts_with(u'+')) possessive = Take(1) == u"+";
    item.text += quantifier.substr(0, quantifier.size() - rest_.size());
    if (item.ways) item.ways = max && !possessive ? Repeated(*item.ways, *min, *max) : std::nullopt;
    return item;
  }

  // "{n}", "{n,}" and "{n,m}"; anything else after "{" is literal.
  std::optional<std::pair<std::optional<size_t>, std::optional<size_t>>> TakeCounts() {
    if (!rest_.starts_with(u'{')) return std::nullopt;
    const size_t first_end = std::min(rest_.find_first_not_of(kDigits, 1), rest_.size());
    if (first_end == 1 || first_end == rest_.size()) return std::nullopt;
    const auto min = ParseInteger<Int>(rest_.substr(1, first_end - 1));
    std::optional<Int> max = min;
    size_t close = first_end;
    if (rest_[first_end] == u',') {
      close = std::min(rest_.find_first_not_of(kDigits, first_end + 1), rest_.size());
      max =
          close == first_end + 1 ? std::nullopt : ParseInteger<Int>(rest_.substr(first_end + 1, close - first_end - 1));
    }
    if (close == rest_.size() || rest_[close] != u'}' || !min) return std::nullopt;
    rest_.remove_prefix(close + 1);
    return std::pair{std::optional<size_t>(*min), max ? std::optional<size_t>(*max) : std::nullopt};
  }

  Piece Atom(bool measured) {
    const Char c = rest_.front();
    if (c == u'(') return Group(measured);
    if (c == u'\\') return Escape();
    if (c == u'[') return Class();
    if (c == u'^' || c == u'$') return Fixed(Take(1), 0);
    return Fixed(Take(1), 1);
  }

  static Piece Fixed(Text text, size_t length) {
    Ways ways{{length, {text}}};
    return {std::move(text), std::move(ways)};
  }

  static Piece Unknown(Text text) { return {std::move(text), std::nullopt}; }

  Piece Escape() {
    if (rest_.size() < 2) return Unknown(Take(1));
    const Char letter = rest_[1];
    if ((letter == u'x' || letter == u'p' || letter == u'P') && rest_.substr(2).starts_with(u'{')) {
      const size_t close = rest_.find(u'}');
      if (close == TextView::npos) return Unknown(Take(rest_.size()));
      return Fixed(Take(close + 1), 1);
    }
    if (letter == u'p' || letter == u'P') return Fixed(Take(std::min<size_t>(3, rest_.size())), 1);
    if (letter == u'k' && rest_.substr(2).starts_with(u'<')) {
      return Unknown(Take(std::min(rest_.find(u'>'), rest_.size() - 1) + 1));
    }
    if (Contains(kUnitEscapes, letter)) return Fixed(Take(2), 1);
    if (Contains(kEmptyEscapes, letter)) return Fixed(Take(2), 0);
    if (IsAsciiDigit(letter) || IsAsciiLetter(letter)) return Unknown(Take(2));
    return Fixed(Take(2), 1);
  }

  // A class ends at its first unescaped "]" after the first member.
  Piece Class() {
    size_t at = rest_.starts_with(u"[^") ? 2 : 1;
    if (at < rest_.size() && rest_[at] == u']') ++at;
    while (at < rest_.size() && rest_[at] != u']') at += rest_[at] == u'\\' ? 2 : 1;
    if (at >= rest_.size()) {
      failed_ = true;
      return Unknown(Take(rest_.size()));
    }
    return Fixed(Take(at + 1), 1);
  }

  Piece Group(bool measured) {
    if (rest_.starts_with(u"(?#")) return Fixed(Take(std::min(rest_.find(u')'), rest_.size() - 1) + 1), 0);
    if (++nesting_ > kMaxNesting) {
      failed_ = true;
      return Unknown(Take(rest_.size()));
    }
    Piece group = rest_.starts_with(u"(?<=") || rest_.starts_with(u"(?<!") ? LookBehind() : OtherGroup(measured);
    --nesting_;
    return group;
  }

  // Each alternative of a look-behind that can take several lengths becomes one alternative for each.
  Piece LookBehind() {
    Text text = Take(4);
    const Branches branches = Alternatives(true);
    Text rewritten = text;
    bool split = false;
    for (const Piece& piece : branches.pieces) {
      if (&piece != &branches.pieces.front()) rewritten += u'|';
      if (!piece.ways || piece.ways->size() == 1) {
        rewritten += piece.text;
        continue;
      }
      split = true;
      bool first = true;
      for (const auto& [length, texts] : *piece.ways) {
        for (const Text& way : texts) {
          rewritten += Concat(first ? u"" : u"|", way);
          first = false;
        }
      }
    }
    text += branches.text;
    if (!Close()) return Unknown(std::move(text));
    rewritten += u')';
    text += u')';
    if (split && rewritten.size() <= kMaxLookBehindUnits) {
      rewritten_ = true;
      text = std::move(rewritten);
    }
    return Fixed(std::move(text), 0);
  }

  Piece OtherGroup(bool measured) {
    const TextView after = rest_.substr(1);
    if (after.starts_with(u"?=") || after.starts_with(u"?!")) {
      Text text = Take(3);
      text += Alternatives(false).text;
      if (!Close()) return Unknown(std::move(text));
      return Fixed(text + u')', 0);
    }
    // Groups whose alternatives can be written apart: one that only groups, one that sets options inside it, and
    // one that captures under a name. The library allows one name in several places.
    size_t prefix = 0;
    bool splits = false;
    if (after.starts_with(u"?:")) {
      prefix = 3;
      splits = true;
    } else if (after.starts_with(u"?<") || after.starts_with(u"?'") || after.starts_with(u"?P<")) {
      const Char close = after[1] == u'\'' ? u'\'' : u'>';
      const size_t end = after.find(close, 2);
      if (end != TextView::npos) prefix = end + 2;
      splits = prefix > 0;
    } else if (after.starts_with(u'?')) {
      const size_t letters_end = std::min(after.find_first_not_of(kOptionLetters, 1), after.size());
      const TextView letters = after.substr(1, letters_end - 1);
      if (Contains(letters, u'x')) failed_ = true;
      if (letters_end < after.size() && after[letters_end] == u')' && letters_end > 1) {
        // An option that lasts to the end of the group may reach alternatives after it.
        return Unknown(Take(letters_end + 2));
      }
      if (letters_end < after.size() && after[letters_end] == u':' && letters_end > 1) {
        prefix = letters_end + 2;
        splits = true;
      }
    }
    // An unnamed or atomic group is measured only where the whole is one length; branch resets, conditions,
    // recursion and verbs are not measured.
    bool measures_whole = false;
    if (prefix == 0) {
      measures_whole = after.starts_with(u"?>") || !(after.starts_with(u'?') || after.starts_with(u'*'));
      prefix = after.starts_with(u"?>") || after.starts_with(u"?|") ? 3 : after.starts_with(u'?') ? 2 : 1;
    }
    const Text opening = Take(prefix);
    const Branches branches = Alternatives(measured);
    Text text = opening + branches.text;
    if (!Close()) return Unknown(std::move(text));
    text += u')';
    if (!measured || (!splits && !measures_whole)) return Unknown(std::move(text));
    std::optional<Ways> ways = Union(branches);
    if (!ways) return Unknown(std::move(text));
    if (!splits) {
      if (ways->size() != 1) return Unknown(std::move(text));
      return Fixed(std::move(text), ways->begin()->first);
    }
    WaysBuilder wrapped;
    for (const auto& [length, texts] : *ways) {
      Text joined = opening == u"(?:" ? OneOf(texts) : opening;
      if (opening != u"(?:") {
        for (const Text& way : texts) joined += Concat(&way == &texts.front() ? u"" : u"|", way);
        joined += u')';
      }
      if (!wrapped.Add(length, std::move(joined))) return Unknown(std::move(text));
    }
    return {std::move(text), wrapped.Take()};
  }

  bool Close() {
    if (!rest_.starts_with(u')')) {
      failed_ = true;
      return false;
    }
    rest_.remove_prefix(1);
    return true;
  }

  Text Take(size_t length) {
    Text taken(rest_.substr(0, length));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  static constexpr TextView kOptionLetters = u"imnsxJU^-";

  TextView rest_;
  int nesting_ = 0;
  bool failed_ = false;
  bool rewritten_ = false;
};

}  // namespace

std::optional<Text> WithLookBehindsOfFixedLengths(TextView library_pattern) { return Splitter(library_pattern).Run(); }

}  // namespace vokuna
