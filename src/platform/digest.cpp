/*
 * Hashes the bytes in one go and spells each digest byte as two digits, so 0x0A keeps its zero:
 * "0A".
 */
#include "platform/digest.h"

#include <md5.h>

#include "platform/text.h"

namespace vokuna {

Text Md5(BytesView bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);

  Text text;
  for (const uint8_t byte : digest) text += ToHex(byte, 2);
  return text;
}

}  // namespace vokuna
