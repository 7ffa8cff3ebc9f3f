#pragma once

#include <span>
#include <vector>

#include "platform/types.h"
#include "platform/zeroed_pages.h"
#include "variables/array_ref.h"

namespace vokuna {

// Owns the cells of arrays. An array never moves and lasts as long as the pool, which is what lets terms and reference
// parameters keep plain pointers into it. Integer arrays take no memory until they are written.
class ArrayPool {
 public:
  // The cells are 0 or empty. Throws std::bad_alloc when the memory is not there.
  ArrayRef Allocate(bool is_string, const ArrayShape& shape);

  // Makes every cell of every array 0 or empty.
  void Clear();

 private:
  Int* AllocateInts(size_t count);

  std::vector<ZeroedPages> int_blocks_;
  std::span<Int> unused_ints_;
  std::vector<std::vector<Text>> string_arrays_;
};

// What the first cells of an array hold when it is new or has been reset. Only the list of the array's type is used.
struct InitialValues {
  std::vector<Int> ints;
  std::vector<Text> strs;

  // Copies as many of the values as fit.
  void CopyTo(const ArrayRef& array) const;
};

// Makes every cell 0 or empty, without writing to pages that hold only zeros.
void ClearArray(const ArrayRef& array);

}  // namespace vokuna
