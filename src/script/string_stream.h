#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/types.h"

namespace vokuna {

enum class SeekOrigin { Begin, Current, End };

// A cursor over a text that it does not own. Outside the text it reads NUL, so scanners test characters without
// testing bounds; as a text may also hold NUL, only EOS tells the end.
class StringStream {
 public:
  StringStream() = default;
  explicit StringStream(TextView text, int position = 0) : CurrentPosition(position), source_(text) {}
  explicit StringStream(const Char* text) : source_(text) {}
  explicit StringStream(Text&&, int = 0) = delete;  // The stream would outlive its text.

  TextView RowString() const { return source_; }
  Char Current() const { return At(CurrentPosition); }
  Char Next() const { return At(CurrentPosition + 1); }
  bool EOS() const { return CurrentPosition >= Length(); }

  void ShiftNext() { ++CurrentPosition; }
  void Jump(int distance) { CurrentPosition += distance; }
  void Seek(int offset, SeekOrigin origin) {
    const int base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? CurrentPosition : Length();
    CurrentPosition = std::max(base + offset, 0);
  }

  // Steps over the character if it stands at the cursor.
  bool Consume(Char c) {
    if (Current() != c) return false;
    ShiftNext();
    return true;
  }

  // The text from the cursor on, and a slice of the whole text; both are cut to what exists.
  TextView Substring() const { return Substring(CurrentPosition, Length()); }
  TextView Substring(int start, int length) const {
    if (start < 0 || start >= Length() || length <= 0) return {};
    return source_.substr(static_cast<size_t>(start), static_cast<size_t>(length));
  }

  // The text that the cursor has passed since it stood at `start`.
  TextView Since(int start) const { return Substring(start, CurrentPosition - start); }

  // The distance from the cursor to the next occurrence, or -1.
  int Find(TextView text) const { return ToDistance(Substring().find(text)); }
  int Find(Char c) const { return ToDistance(Substring().find(c)); }

  bool CurrentEqualTo(TextView text) const { return Substring().starts_with(text); }

  // Whether the character at the cursor stands there three times.
  bool TripleSymbol() const {
    const TextView rest = Substring();
    return rest.size() >= 3 && rest[0] == rest[1] && rest[0] == rest[2];
  }

  // The cursor, which may stand outside the text.
  int CurrentPosition = 0;

 private:
  static int ToDistance(size_t index) { return index == TextView::npos ? -1 : static_cast<int>(index); }

  int Length() const { return static_cast<int>(source_.size()); }
  Char At(int index) const {
    return static_cast<size_t>(index) < source_.size() ? source_[static_cast<size_t>(index)] : u'\0';
  }

  TextView source_;
};

}  // namespace vokuna
