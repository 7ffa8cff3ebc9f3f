#pragma once

#include <cstddef>
#include <utility>

namespace vokuna {

// A block of address space that reads as zeros. A page of it takes memory only once it has been written.
class ZeroedPages {
 public:
  // Throws std::bad_alloc when the system refuses the block.
  explicit ZeroedPages(size_t bytes);
  ZeroedPages(ZeroedPages&& other) noexcept : data_(std::exchange(other.data_, nullptr)), bytes_(other.bytes_) {}
  ZeroedPages& operator=(ZeroedPages&&) = delete;
  ~ZeroedPages();

  void* Data() const { return data_; }

  // Makes the whole block zeros again, at the same address, by handing its pages back.
  void Clear();

  // The bytes of all blocks that exist: what writing to them could still make the process take, at the most.
  static size_t MappedBytes();
  // The bytes of their pages that take no memory yet. This asks the system about every page, so it takes a while.
  static size_t UnwrittenBytes();

 private:
  void* data_;
  size_t bytes_;
};

}  // namespace vokuna
