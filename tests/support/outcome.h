#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "app/errors.h"
#include "platform/encoding.h"

namespace vokuna {

// A script text, and the result or the error message that it must give.
struct Row {
  BytesView source;
  BytesView expected;
};

// The text or the number that `action` returns, or the message of the script error that it throws.
template <typename Action>
Bytes Outcome(Action action) {
  try {
    return ToUtf8(Concat(action()));
  } catch (const CodeVE& error) {
    return ToUtf8(error.Message());
  }
}

// The same for an action that returns nothing.
template <typename Action>
Bytes ErrorOf(Action action) {
  return Outcome([&] {
    action();
    return u"no error";
  });
}

template <typename Read>
void ExpectRows(Read read, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    const Text source = FromUtf8(row.source);
    EXPECT_EQ(Outcome([&] { return read(source); }), row.expected) << row.source;
  }
}

}  // namespace vokuna
