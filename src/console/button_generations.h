#pragma once

#include <atomic>

#include "console/input_request.h"

namespace vokuna {

class LogicalLine;

// Decides which buttons still react. Every button is stamped with a generation when it is made, and only those of the
// last generation can be chosen, so the buttons of a question that has been answered go dead.
class ButtonGenerations {
 public:
  int NewButtonGeneration() const { return new_; }

  // May be read from any thread.
  int LastButtonGeneration() const { return last_.load(std::memory_order_relaxed); }

  // Answers the generation for a button that is being made, and makes it the one that reacts.
  int UpdateGeneration();

  // Disables every button made so far.
  void forceUpdateGeneration();

  // Lets the buttons on show survive the next wait for a value, although none is made before it.
  void KeepButtons() { updated_ = true; }

  // The game has begun to wait, at `line`, for a value of the given type.
  void newGeneration(InputType type, const LogicalLine* line);

 private:
  void SelectNewest() { last_.store(new_, std::memory_order_relaxed); }

  int new_ = 0;
  std::atomic<int> last_ = 0;
  bool updated_ = false;
  InputType last_input_type_ = InputType::IntValue;
  const LogicalLine* last_input_line_ = nullptr;
};

}  // namespace vokuna
