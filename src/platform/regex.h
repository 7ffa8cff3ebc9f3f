#pragma once

#include <memory>
#include <optional>

#include "platform/exception.h"
#include "platform/types.h"

namespace vokuna {

// A pattern that does not compile, or a search that exceeds the engine's limits.
struct RegexError : Exception {
  explicit RegexError(Text message) : Exception(u"RegexError", std::move(message)) {}
};

// A Perl-style regular expression over code units, with Unicode classes and \uXXXX. Matches do not overlap, and the
// search goes on one unit behind an empty match. Every operation may throw RegexError. One thread at a time may search.
class Regex {
 public:
  struct Match {
    size_t start;
    size_t length;
  };

  // Recently used patterns are kept compiled, so scripts may pass the same one in a loop.
  static std::shared_ptr<const Regex> Compile(TextView pattern);

  // A pattern that matches the text literally, and its length, which is known before anything is built.
  static Text Escape(TextView text);
  static size_t EscapedLength(TextView text);

  explicit Regex(TextView pattern);
  ~Regex();

  std::optional<Match> Find(TextView text, size_t start = 0) const;
  size_t Count(TextView text) const;

  // The replacement knows $1, ${1}, ${name}, $0, $& and $$; anything else in it is literal. Groups are numbered as
  // scripts number them: the unnamed ones first, then the named ones. A result longer than `max_length` is an error.
  Text Replace(TextView text, TextView replacement, size_t max_length) const;

 private:
  class Engine;

  template <typename Visitor>
  void ForEachMatch(TextView text, Visitor visit) const;
  TextView TakeReplacementPiece(TextView& rest, TextView text, Match match) const;

  // A pattern without operators is searched as plain text and has no engine.
  Text pattern_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace vokuna
