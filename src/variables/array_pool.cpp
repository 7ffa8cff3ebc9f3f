#include "variables/array_pool.h"

#include <algorithm>

#include "platform/memory.h"
#include "platform/sequences.h"

namespace vokuna {
namespace {

// Small arrays share blocks of this many integers, so that a game's thousands of them need few system calls.
constexpr size_t kIntsPerBlock = 512 * 1024;
constexpr size_t kIntsPerPage = 4096 / sizeof(Int);

void ClearInts(std::span<Int> cells) {
  while (!cells.empty()) {
    const std::span<Int> page = cells.first(std::min(cells.size(), kIntsPerPage));
    Int any_bits = 0;
    for (const Int value : page) any_bits |= value;
    if (any_bits != 0) std::fill(page.begin(), page.end(), 0);
    cells = cells.subspan(page.size());
  }
}

// A cleared text keeps its room, which is worth it only while that is small: a reset is what gives back the memory of
// a game that went past its budget.
constexpr size_t kKeptCapacity = 1024;

void ClearStrs(std::span<Text> cells) {
  for (Text& text : cells) {
    if (text.capacity() > kKeptCapacity) {
      Text().swap(text);
    } else {
      text.clear();
    }
  }
}

}  // namespace

ArrayRef ArrayPool::Allocate(bool is_string, const ArrayShape& shape) {
  const size_t count = shape.Size();
  if (!is_string) return {AllocateInts(count), shape};
  ClaimMemory(count * sizeof(Text));
  return {count == 0 ? nullptr : string_arrays_.emplace_back(count).data(), shape};
}

Int* ArrayPool::AllocateInts(size_t count) {
  const auto add_block = [this](size_t size) {
    ClaimMemory(size * sizeof(Int));
    return std::span(static_cast<Int*>(int_blocks_.emplace_back(size * sizeof(Int)).Data()), size);
  };
  if (count > kIntsPerBlock / 4) return add_block(count).data();

  if (count > unused_ints_.size()) unused_ints_ = add_block(kIntsPerBlock);
  Int* const cells = unused_ints_.data();
  unused_ints_ = unused_ints_.subspan(count);
  return cells;
}

void ArrayPool::Clear() {
  for (ZeroedPages& block : int_blocks_) block.Clear();
  for (std::vector<Text>& array : string_arrays_) ClearStrs(array);
}

void InitialValues::CopyTo(const ArrayRef& array) const {
  if (array.IsString()) {
    CopyFitting(strs, array.Strs());
  } else {
    CopyFitting(ints, array.Ints());
  }
}

void ClearArray(const ArrayRef& array) {
  if (array.IsString()) {
    ClearStrs(array.Strs());
  } else {
    ClearInts(array.Ints());
  }
}

}  // namespace vokuna
