/*
 * Keeps the rarely taken paths of the limit checks out of their inline callers.
 */
#include "app/limits.h"

#include <algorithm>

#include "app/errors.h"

namespace vokuna {

void ThrowStringTooLong() { ThrowCodeVE(u"文字列の長さが上限(", kMaxStringLength, u")を超えています"); }

// With a capacity of 100, a length of 120 claims 200 units and a length of 350 claims 350.
void ClaimLargerRoom(size_t capacity, size_t length) { ClaimText(std::max(length, 2 * capacity)); }

void NestingGuard::ThrowTooDeep() { ThrowCodeVE(u"式の入れ子が深すぎます"); }

}  // namespace vokuna
