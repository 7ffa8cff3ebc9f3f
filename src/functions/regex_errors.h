#pragma once

#include <memory>

#include "app/errors.h"
#include "functions/call.h"
#include "platform/regex.h"

// A script wrote the pattern, so whatever goes wrong with it is a script error.
namespace vokuna::BuiltIns {

// `complain` turns the engine's reason for refusing the pattern into the function's message.
template <typename Complaint>
std::shared_ptr<const Regex> ReadPattern(const Call& call, size_t position, Complaint complain) {
  Text scratch;
  const TextView pattern = call.View(position, scratch);
  try {
    return Regex::Compile(pattern);
  } catch (const RegexError& error) {
    throw CodeVE(complain(error.Message()));
  }
}

// Runs a search that may exceed the engine's limits.
template <typename Search>
auto RunSearch(const Call& call, Search search) {
  try {
    return search();
  } catch (const RegexError& error) {
    ThrowCodeVE(call.Name(), u"関数:", error.Message());
  }
}

}  // namespace vokuna::BuiltIns
