#pragma once

#include <unicode/utypes.h>

#include <new>
#include <stdexcept>

namespace vokuna {

// A failure that ICU reports, as an exception. Memory that the budget refused is the memory error like any other.
inline void CheckIcuStatus(UErrorCode status) {
  if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
}

}  // namespace vokuna
