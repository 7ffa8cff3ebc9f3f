#pragma once

#include <exception>

#include "platform/types.h"

namespace vokuna {

// The root of the program's own exceptions. Reports show the type name and the message, so both are fixed texts
// that do not depend on the compiler.
class Exception : public std::exception {
 public:
  const char* what() const noexcept override { return narrow_message_.c_str(); }
  const Text& Message() const { return message_; }
  TextView TypeName() const { return type_name_; }

 protected:
  // The type name must be a literal.
  Exception(TextView type_name, Text message);

 private:
  TextView type_name_;
  Text message_;
  std::string narrow_message_;
};

// The failures of services. They are not script errors: reports call them unexpected.

struct IOError : Exception {
  explicit IOError(Text message) : Exception(u"IOError", std::move(message)) {}
};

struct IndexOutOfRangeError : Exception {
  IndexOutOfRangeError() : Exception(u"IndexOutOfRangeError", u"インデックスが配列の範囲外です") {}
};

struct ArgumentOutOfRangeError : Exception {
  explicit ArgumentOutOfRangeError(Text message = u"引数が有効な範囲の外にあります")
      : Exception(u"ArgumentOutOfRangeError", std::move(message)) {}
};

struct NullReferenceError : Exception {
  NullReferenceError() : Exception(u"NullReferenceError", u"対象が存在しません") {}
};

struct NotImplementedError : Exception {
  explicit NotImplementedError(Text message = u"この操作は実装されていません")
      : Exception(u"NotImplementedError", std::move(message)) {}
};

// These also serve the standard library's exceptions.
TextView TypeNameOf(const std::exception& error);
Text MessageOf(const std::exception& error);

// The type name, ":" and the message.
Text Describe(const std::exception& error);

}  // namespace vokuna
