#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vokuna {

// The base of an object that counts its own owners. A large game holds a million of them, and beside a std::shared_ptr
// this saves 28 bytes in each and 8 in each pointer. The count is not atomic: one thread at a time may use them.
class Counted {
 public:
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted() = default;

 protected:
  Counted() = default;

 private:
  template <typename T>
  friend class CountedPtr;

  [[gnu::noinline]] void Release() {
    if (--owners_ == 0) delete this;
  }

  uint32_t owners_ = 0;
};

// A shared owner of a Counted object. `T` needs to be complete only where the object is reached.
template <typename T>
class CountedPtr {
 public:
  CountedPtr() = default;
  CountedPtr(std::nullptr_t) {}
  // Becomes one more owner of an object that MakeCounted made.
  explicit CountedPtr(T* object) : object_(object) { Acquire(); }

  CountedPtr(const CountedPtr& other) : object_(other.object_) { Acquire(); }
  CountedPtr(CountedPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <std::derived_from<T> Derived>
  CountedPtr(CountedPtr<Derived> other) : object_(std::exchange(other.object_, nullptr)) {}

  CountedPtr& operator=(CountedPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~CountedPtr() {
    if (object_) object_->Release();
  }

  T* get() const { return static_cast<T*>(object_); }
  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return object_ != nullptr; }

  bool operator==(const CountedPtr&) const = default;
  bool operator==(std::nullptr_t) const { return object_ == nullptr; }

 private:
  template <typename Other>
  friend class CountedPtr;

  void Acquire() {
    if (object_) ++object_->owners_;
  }

  Counted* object_ = nullptr;
};

template <typename T, typename... Arguments>
CountedPtr<T> MakeCounted(Arguments&&... arguments) {
  return CountedPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace vokuna
