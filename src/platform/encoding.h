#pragma once

#include "platform/types.h"

// Conversions between text and bytes. None fails: what cannot be converted becomes U+FFFD.
namespace vokuna {

inline constexpr BytesView kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr Char kReplacementCharacter = 0xFFFD;

Bytes ToUtf8(TextView text);
void AppendUtf8(Bytes& out, TextView text);
Text FromUtf8(BytesView bytes);

// For UTF-8 that comes in pieces. A piece ends where its bytes decode alike whatever follows them; what lies behind
// that belongs to the next piece. Its text takes as many units as the count says, and is appended as FromUtf8 gives it.
size_t CompleteUtf8Length(BytesView bytes);
size_t Utf16LengthOfUtf8(BytesView bytes);
void AppendFromUtf8(Text& out, BytesView bytes);

// File names are UTF-8, but an archive may have left some in another encoding. A byte that is not UTF-8 stands in the
// text as a lone surrogate, U+DC80 to U+DCFF, so that the name still leads back to its file.
Text FromFileName(BytesView name);
Bytes ToFileName(TextView text);

// The content of a text file: UTF-8, unless a byte-order mark selects UTF-16 or UTF-32. The mark is dropped.
Text DecodeText(BytesView bytes);

// Whether DecodeText takes these first bytes of a file for UTF-8.
bool IsUtf8Text(BytesView start);

void AppendUtf16Le(Bytes& out, TextView text);
Text FromUtf16Le(BytesView bytes);

}  // namespace vokuna
