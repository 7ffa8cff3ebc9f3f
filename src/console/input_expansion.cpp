/*
 * Expands typed text and cuts it into the separate inputs that it stands for. Text with a "("
 * first goes through a recursive reader that appends to one shared result, so a group to be
 * repeated is simply the tail of that result. The outcome, or a text without "(", is then cut at
 * its separators. A passed bound travels up as false and ends as an empty list.
 */
#include "console/input_expansion.h"

#include <cstdint>
#include <utility>

#include "platform/text.h"
#include "platform/unicode.h"
#include "script/string_stream.h"

namespace vokuna {
namespace {

// The operations answer false once a bound has been passed.
class InputExpander {
 public:
  explicit InputExpander(TextView input) : stream_(input) {}

  std::optional<Text> Expand() {
    if (!ReadSequence(0)) return std::nullopt;
    return std::move(result_);
  }

 private:
  // Reads to the end of the input or, inside a group, to its ")".
  bool ReadSequence(int depth) {
    // Each nesting level has its own flag, so a "\e" inside a group does not swallow a "\n"
    // written after that group.
    bool line_ended_by_skip_mark = false;
    while (!stream_.EOS() && !(depth > 0 && stream_.Current() == u')')) {
      const Char c = Take();
      if (c == u'(') {
        if (!ReadGroup(depth + 1)) return false;
      } else if (c != u'\\') {
        result_ += c;
      } else if (!stream_.EOS()) {
        AppendEscape(Take(), line_ended_by_skip_mark);
      }
      if (result_.size() > kMaxExpandedInputLength) return false;
    }
    return true;
  }

  bool ReadGroup(int depth) {
    const size_t start = result_.size();
    if (depth > kMaxInputNesting || !ReadSequence(depth)) return false;
    if (!stream_.Consume(u')') || !stream_.Consume(u'*')) return true;

    const size_t count = ReadCount();
    const size_t length = result_.size() - start;
    // Dividing avoids the overflow that multiplying could cause. With start 10 and length 4, the
    // largest count let through is 249997.
    if (length > 0 && count > (kMaxExpandedInputLength - start) / length) return false;
    // Each pass copies what is there so far, so the text doubles until the rest is shorter:
    // "(ab)*3" grows from 2 to 4 to 6 characters.
    const size_t end = start + length * count;
    while (result_.size() < end) result_.append(result_, start, end - result_.size());
    // For a count of 0 the loop does nothing, and this removes the group.
    result_.resize(end);
    return true;
  }

  size_t ReadCount() {
    const int start = stream_.CurrentPosition;
    while (IsNumber(stream_.Current())) stream_.ShiftNext();
    // A count that is missing or does not parse as 32 bits becomes 0.
    return static_cast<size_t>(ParseInteger<int32_t>(stream_.Since(start)).value_or(0));
  }

  // The skip mark ends its line by itself, so the line end that is usually written after it is dropped.
  void AppendEscape(Char c, bool& line_ended_by_skip_mark) {
    switch (c) {
      case u'\n':
        break;
      case u'e':
        result_ += kSkipMark;
        result_ += u'\n';
        line_ended_by_skip_mark = true;
        break;
      case u'n':
        if (!std::exchange(line_ended_by_skip_mark, false)) result_ += u'\n';
        break;
      case u'r':
        result_ += u'\r';
        break;
      default:
        result_ += c;
    }
  }

  Char Take() {
    const Char c = stream_.Current();
    stream_.ShiftNext();
    return c;
  }

  StringStream stream_;
  Text result_;
};

// The length of the separator that the text begins with, or 0.
size_t SeparatorLength(TextView text) {
  // The pair "\r\n" must be tried before "\r", or it would cut twice and leave an empty piece.
  for (const TextView separator : {u"\\n", u"\r\n", u"\n", u"\r"}) {
    if (text.starts_with(separator)) return separator.size();
  }
  return 0;
}

}  // namespace

std::optional<Text> parseInput(TextView input) { return InputExpander(input).Expand(); }

std::vector<Text> SplitInput(TextView input) {
  std::vector<Text> pieces(1);
  while (!input.empty()) {
    if (const size_t length = SeparatorLength(input); length > 0) {
      pieces.emplace_back();
      input.remove_prefix(length);
    } else {
      pieces.back() += input.front();
      input.remove_prefix(1);
    }
  }
  return pieces;
}

std::vector<Text> CutIntoPieces(TextView input) {
  if (!Contains(input, u'(')) return SplitInput(input);
  const std::optional<Text> expanded = parseInput(input);
  return expanded ? SplitInput(*expanded) : std::vector<Text>();
}

}  // namespace vokuna
