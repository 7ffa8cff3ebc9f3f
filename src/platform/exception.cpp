/*
 * Finds a type name and message for any standard exception: the program's own carry both, others
 * are sorted by dynamic type.
 */
#include "platform/exception.h"

#include <new>
#include <stdexcept>

#include "platform/encoding.h"
#include "platform/text.h"

namespace vokuna {

// The narrow copy reads the member, as the parameter is moved from; message_ must stay declared
// first.
Exception::Exception(TextView type_name, Text message)
    : type_name_(type_name), message_(std::move(message)), narrow_message_(ToUtf8(message_)) {}

TextView TypeNameOf(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->TypeName();
  // Text too long for ICU's 32-bit counts throws length_error, so it too lands here.
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error)) {
    return u"OutOfMemoryError";
  }
  return u"InternalError";
}

Text MessageOf(const std::exception& error) {
  const auto* own = dynamic_cast<const Exception*>(&error);
  return own ? own->Message() : FromUtf8(error.what());
}

Text Describe(const std::exception& error) { return Concat(TypeNameOf(error), u':', MessageOf(error)); }

}  // namespace vokuna
