#include "console/button_generations.h"

namespace vokuna {

int ButtonGenerations::UpdateGeneration() {
  updated_ = true;
  SelectNewest();
  return new_;
}

void ButtonGenerations::forceUpdateGeneration() {
  ++new_;
  UpdateGeneration();
}

void ButtonGenerations::newGeneration(InputType type, const LogicalLine* line) {
  // A wait at the same line is the same question asked again, so its buttons stay.
  if (!updated_ && line != last_input_line_) SelectNewest();
  updated_ = false;
  last_input_line_ = line;

  if (type == InputType::PrimitiveMouseKey) return;
  if (LastButtonGeneration() == new_) {
    ++new_;
  } else if (type != last_input_type_) {
    SelectNewest();
  }
  last_input_type_ = type;
}

}  // namespace vokuna
