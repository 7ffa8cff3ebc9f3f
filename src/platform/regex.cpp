#include "platform/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/memory.h"
#include "platform/regex_syntax.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// Games use a handful of short patterns; one that builds new or long ones for ever must not fill the memory.
constexpr size_t kMaxCachedPatterns = 256;
constexpr size_t kMaxCachedUnits = size_t{1} << 20;

// What backtracking may use before a search fails.
constexpr size_t kInitialMatchMemory = size_t{32} << 10;
constexpr size_t kMaxMatchMemory = size_t{64} << 20;

constexpr TextView kOperators = u"\\*+?|{[()^$.";
constexpr TextView kControls = u"\t\n\r\f";
constexpr TextView kControlLetters = u"tnrf";
constexpr TextView kDigits = u"0123456789";

// A set of units below 128. A script may have a text of a million units looked through for such units in a loop, so
// each unit takes one test, where a search of a list would take one for each unit of the list.
class AsciiSet {
 public:
  constexpr AsciiSet(std::initializer_list<TextView> parts) {
    for (const TextView part : parts) {
      for (const Char c : part) members_[c] = true;
    }
  }
  constexpr bool operator()(Char c) const { return c < members_.size() && members_[c]; }

 private:
  std::array<bool, 128> members_{};
};

constexpr AsciiSet kIsOperator({kOperators});
constexpr AsciiSet kTakesBackslash({kOperators, kControls, u"# "});

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// What the library made, owned. It makes nothing only when its memory ran out, which is the memory error; what is
// kept in a static is then made again by the next caller.
template <typename T>
Owned<T> Made(T* made, void (*free)(T*)) {
  if (!made) throw std::bad_alloc();
  return Owned<T>(made, free);
}

// The library refuses a null pointer even for an empty text.
PCRE2_SPTR Units(TextView text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? u"" : text.data()); }

// The library reports a refused allocation as an error of its own; it is the memory error like any other.
[[noreturn]] void Fail(int error) {
  if (error == PCRE2_ERROR_HEAP_FAILED || error == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
  Char message[256] = {};
  pcre2_get_error_message(error, reinterpret_cast<PCRE2_UCHAR*>(message), std::size(message));
  throw RegexError(message);
}

void* AllocatePatternMemory(PCRE2_SIZE bytes, void*) { return AllocateCounted(bytes); }
void FreePatternMemory(void* block, void*) { std::free(block); }

// Everything that the library allocates for a pattern, its groups and its searches asks the memory budget. Only the
// code that the JIT compiler writes is mapped by the library itself; it is bounded by the size of a compiled pattern.
pcre2_general_context* CountedMemory() {
  static const auto context =
      Made(pcre2_general_context_create(AllocatePatternMemory, FreePatternMemory, nullptr), pcre2_general_context_free);
  return context.get();
}

// A script's "." and "$" know the line feed alone as a line end, whatever the library was built to take.
pcre2_compile_context* CompileContext() {
  static const auto context = [] {
    auto created = Made(pcre2_compile_context_create(CountedMemory()), pcre2_compile_context_free);
    pcre2_set_newline(created.get(), PCRE2_NEWLINE_LF);
    return created;
  }();
  return context.get();
}

// What follows a "$" in a replacement: the group's name or number, and how many units name it.
struct GroupReference {
  TextView name;
  size_t length = 0;
};

GroupReference ReadGroupReference(TextView text) {
  if (text.starts_with(u'&')) return {u"0", 1};
  if (text.starts_with(u'{')) {
    const size_t close = text.find(u'}');
    if (close != TextView::npos) return {text.substr(1, close - 1), close + 1};
  }
  const TextView digits = text.substr(0, text.find_first_not_of(kDigits));
  return {digits, digits.size()};
}

std::optional<int> GroupNumber(TextView name) {
  return name.find_first_not_of(kDigits) == TextView::npos ? ParseInteger<int>(name) : std::nullopt;
}

}  // namespace

// A compiled pattern and the groups of its latest match.
class Regex::Engine {
 public:
  explicit Engine(TextView pattern) {
    LibraryPattern rewritten = InLibrarySyntax(pattern);
    int error = Compiled(rewritten.text);
    if (error == PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH) {
      // Where the rewritten look-behinds are refused as well, the first reason stands.
      if (const auto split = WithLookBehindsOfFixedLengths(rewritten.text)) {
        if (Compiled(*split) == 0) error = 0;
      }
    }
    if (error != 0) Fail(error);
    names_ = std::move(rewritten.names);
    FindGroups();
    groups_ = Made(pcre2_match_data_create_from_pattern(code_.get(), nullptr), pcre2_match_data_free);

    // Where this fails the pattern is interpreted.
    pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE);
  }

  std::optional<Match> Find(TextView text, size_t start) {
    const int result = pcre2_match(code_.get(), Units(text), text.size(), start, 0, groups_.get(), Context());
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) Fail(result);
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(groups_.get());
    return Match{bounds[0], bounds[1] - bounds[0]};
  }

  // None when the pattern has no such group; empty when the group took no part in the match. A group that the
  // pattern writes more than once holds what the last of them took, which is the one that ends last.
  std::optional<TextView> Group(TextView reference, TextView text) const {
    std::optional<int> number = GroupNumber(reference);
    if (!number) {
      const auto named = names_.find(reference);
      if (named != names_.end()) number = named->second;
    }
    const auto found = number ? library_groups_.find(*number) : library_groups_.end();
    if (found == library_groups_.end()) return std::nullopt;
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(groups_.get());
    std::optional<TextView> taken;
    PCRE2_SIZE end = 0;
    for (const uint32_t group : found->second) {
      const PCRE2_SIZE* group_bounds = bounds + 2 * std::ptrdiff_t{group};
      if (group_bounds[0] == PCRE2_UNSET || (taken && group_bounds[1] < end)) continue;
      end = group_bounds[1];
      taken = text.substr(group_bounds[0], group_bounds[1] - group_bounds[0]);
    }
    return taken ? taken : TextView();
  }

 private:
  // Gives the library's reason for refusing the text, or 0. A "^" of several lines also matches after a line feed
  // that ends the text, which begins an empty last line, and one group may stand in several places.
  int Compiled(TextView text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_.reset(pcre2_compile(Units(text), text.size(),
                              PCRE2_UCP | PCRE2_NEVER_UTF | PCRE2_ALT_CIRCUMFLEX | PCRE2_DUPNAMES, &error, &offset,
                              CompileContext()));
    return code_ ? 0 : error;
  }

  // Every group that captures has a name that gives its number as a script knows it.
  void FindGroups() {
    uint32_t names = 0;
    uint32_t entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code_.get(), PCRE2_INFO_NAMECOUNT, &names);
    if (names == 0) return;
    pcre2_pattern_info(code_.get(), PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(code_.get(), PCRE2_INFO_NAMETABLE, &table);
    // Each entry of the table holds its group's number and then its name, ended by a zero.
    for (uint32_t entry = 0; entry < names; ++entry) {
      const auto* units = reinterpret_cast<const Char*>(table + std::size_t{entry} * entry_size);
      if (const auto number = NumberOfLibraryGroupName(TextView(units + 1))) {
        library_groups_[*number].push_back(units[0]);
      }
    }
  }

  static pcre2_match_context* Context() {
    static const auto stack =
        Made(pcre2_jit_stack_create(kInitialMatchMemory, kMaxMatchMemory, CountedMemory()), pcre2_jit_stack_free);
    static const auto context = [] {
      auto created = Made(pcre2_match_context_create(CountedMemory()), pcre2_match_context_free);
      pcre2_jit_stack_assign(created.get(), nullptr, stack.get());
      pcre2_set_heap_limit(created.get(), kMaxMatchMemory >> 10);
      return created;
    }();
    return context.get();
  }

  Owned<pcre2_code> code_{nullptr, pcre2_code_free};
  std::unordered_map<Text, int, TextHash, std::equal_to<>> names_;
  // The library's numbers of each group, by the number that a script gives it.
  std::unordered_map<int, std::vector<uint32_t>> library_groups_;
  Owned<pcre2_match_data> groups_{nullptr, pcre2_match_data_free};
};

// A key is a view of the pattern that its value holds.
std::shared_ptr<const Regex> Regex::Compile(TextView pattern) {
  static std::unordered_map<TextView, std::shared_ptr<const Regex>> cache;
  static size_t cached_units = 0;
  if (const auto found = cache.find(pattern); found != cache.end()) return found->second;
  auto regex = std::make_shared<const Regex>(pattern);
  if (pattern.size() > kMaxCachedUnits) return regex;
  if (cache.size() >= kMaxCachedPatterns || cached_units + pattern.size() > kMaxCachedUnits) {
    cache.clear();
    cached_units = 0;
  }
  cache.emplace(regex->pattern_, regex);
  cached_units += pattern.size();
  return regex;
}

Text Regex::Escape(TextView text) {
  Text out;
  out.reserve(EscapedLength(text));
  for (const Char c : text) {
    if (kTakesBackslash(c)) out += u'\\';
    const size_t control = kControls.find(c);
    out += control == TextView::npos ? c : kControlLetters[control];
  }
  return out;
}

size_t Regex::EscapedLength(TextView text) {
  return text.size() + std::count_if(text.begin(), text.end(), kTakesBackslash);
}

Regex::Regex(TextView pattern) : pattern_(pattern) {
  if (std::any_of(pattern.begin(), pattern.end(), kIsOperator)) engine_ = std::make_unique<Engine>(pattern);
}

Regex::~Regex() = default;

std::optional<Regex::Match> Regex::Find(TextView text, size_t start) const {
  if (start > text.size()) return std::nullopt;
  if (engine_) return engine_->Find(text, start);
  const size_t found = text.find(pattern_, start);
  if (found == TextView::npos) return std::nullopt;
  return Match{found, pattern_.size()};
}

template <typename Visitor>
void Regex::ForEachMatch(TextView text, Visitor visit) const {
  size_t start = 0;
  while (const auto match = Find(text, start)) {
    visit(*match);
    start = match->start + std::max<size_t>(match->length, 1);
  }
}

size_t Regex::Count(TextView text) const {
  size_t count = 0;
  ForEachMatch(text, [&](Match) { ++count; });
  return count;
}

Text Regex::Replace(TextView text, TextView replacement, size_t max_length) const {
  Text out;
  const auto append = [&](TextView piece) {
    if (piece.size() > max_length - out.size()) throw RegexError(u"置換の結果が長すぎます");
    ClaimMemory(piece.size() * sizeof(Char));
    out += piece;
  };

  size_t copied = 0;
  ForEachMatch(text, [&](Match match) {
    append(text.substr(copied, match.start - copied));
    for (TextView rest = replacement; !rest.empty();) append(TakeReplacementPiece(rest, text, match));
    copied = match.start + match.length;
  });
  append(text.substr(copied));
  return out;
}

TextView Regex::TakeReplacementPiece(TextView& rest, TextView text, Match match) const {
  const auto take = [&rest](size_t length, TextView piece) {
    rest.remove_prefix(length);
    return piece;
  };
  if (rest.starts_with(u"$$")) return take(2, u"$");
  if (rest.starts_with(u'$')) {
    const GroupReference group = ReadGroupReference(rest.substr(1));
    if (GroupNumber(group.name) == 0) return take(1 + group.length, text.substr(match.start, match.length));
    if (const auto captured = engine_ ? engine_->Group(group.name, text) : std::nullopt) {
      return take(1 + group.length, *captured);
    }
  }
  const TextView literal = rest.substr(0, rest.find(u'$', 1));
  return take(literal.size(), literal);
}

}  // namespace vokuna
