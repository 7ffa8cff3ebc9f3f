#include "app/resources.h"

#include "platform/arithmetic.h"
#include "platform/text.h"

namespace vokuna::Resources {

Text MessageTemplate::operator()(TextView function_name, Int first, Int second) const {
  Text message = Replace(pattern, u"{1:X8}", ToHex(Unsigned(first), 8));
  message = Replace(message, u"{1}", ToText(first));
  message = Replace(message, u"{2}", ToText(second));

  // The name goes in last, so that braces in it stay as they are.
  return Replace(message, u"{0}", function_name);
}

}  // namespace vokuna::Resources
