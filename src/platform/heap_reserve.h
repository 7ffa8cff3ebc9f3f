#pragma once

#include <cstddef>

namespace vokuna {

// Readies the calling thread's heap for a burst of small allocations. Left to itself the heap grows a page at a time,
// with a system call and a page fault for each, which takes longer than making the objects does.
//
// This is only a hint. What is not used takes no memory, and is given back when the reserve is destroyed.
class HeapReserve {
 public:
  explicit HeapReserve(size_t bytes);
  HeapReserve(const HeapReserve&) = delete;
  HeapReserve& operator=(const HeapReserve&) = delete;
  ~HeapReserve();

 private:
  // A heap shrinks only from its end, so one block kept there holds the free space before it in place.
  void* end_block_ = nullptr;
};

}  // namespace vokuna
