#pragma once

#include <cstddef>

namespace vokuna {

// Announces that about this many bytes are going to be used, and throws std::bad_alloc when the machine does not have
// them. The system grants more memory than there is and kills the process that touches it, so whoever allocates as much
// or as often as a script likes asks here first. Small claims are only added up and cost next to nothing.
void ClaimMemory(size_t bytes);

}  // namespace vokuna
