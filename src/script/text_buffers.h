#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

namespace vokuna {

// Buffers for the texts that an evaluation builds on its way. They keep their capacity from one use to the next, so a
// loop of assignments or calls allocates nothing. They are lent as a stack, because evaluations nest.
class TextBuffers {
 public:
  // At its end, gives back every buffer that was taken during it.
  class [[nodiscard]] Scope {
   public:
    explicit Scope(TextBuffers& buffers) : buffers_(buffers), lent_before_(buffers.lent_) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { buffers_.lent_ = lent_before_; }

   private:
    TextBuffers& buffers_;
    size_t lent_before_;
  };

  // An empty text, lent until the innermost Scope ends. It may be swapped with any other.
  Text& Take() {
    if (lent_ == texts_.size() || texts_[lent_]->capacity() > kMaxCapacity) [[unlikely]] {
      RenewNext();
    }
    Text& text = *texts_[lent_++];
    text.clear();
    return text;
  }

 private:
  // A large buffer is not used again: the variable that it is swapped into would keep it, however short its own text.
  static constexpr size_t kMaxCapacity = 1024;

  [[gnu::noinline]] void RenewNext() {
    auto text = std::make_unique<Text>();
    (lent_ < texts_.size() ? texts_[lent_] : texts_.emplace_back()) = std::move(text);
  }

  std::vector<std::unique_ptr<Text>> texts_;
  size_t lent_ = 0;
};

// One buffer for the length of a scope.
class ScratchText {
 public:
  explicit ScratchText(TextBuffers& buffers) : scope_(buffers), text_(buffers.Take()) {}

  Text& operator*() const { return text_; }
  Text* operator->() const { return &text_; }

 private:
  TextBuffers::Scope scope_;
  Text& text_;
};

}  // namespace vokuna
