/*
 * Builds the units of a display line and keeps their geometry. Measuring hands the sub-pixel
 * remainder from part to part and stores the widths, and placing adds those widths up into
 * positions, so CalcWidth has to run before CalcPointX. Both button constructors take their stamp
 * from the shared ButtonGenerations, which makes the newest button's generation the one that
 * reacts.
 */
#include "console/button_string.h"

#include "app/config.h"
#include "console/button_generations.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace vokuna {

ConsoleButtonString::ConsoleButtonString(ButtonGenerations& generations, PartList parts, Int input)
    : StrArray(std::move(parts)),
      IsButton(true),
      IsInteger(true),
      Generation(generations.UpdateGeneration()),
      Input(input),
      Inputs(ToText(input)) {}

ConsoleButtonString::ConsoleButtonString(ButtonGenerations& generations, PartList parts, TextView inputs)
    : StrArray(std::move(parts)), IsButton(true), Generation(generations.UpdateGeneration()), Inputs(inputs) {}

// Copies the stamp instead of taking a new one, so the pieces of a wrapped button stay alive or go
// dead together. Position, width, lock and ParentLine keep their defaults and have to be set
// again.
ConsoleButtonString ConsoleButtonString::WithParts(PartList parts) const {
  ConsoleButtonString unit(std::move(parts));
  unit.IsButton = IsButton;
  unit.IsInteger = IsInteger;
  unit.Generation = Generation;
  unit.Input = Input;
  unit.Inputs = Inputs;
  unit.Title = Title;
  unit.ErrPos = ErrPos;
  return unit;
}

void ConsoleButtonString::LockPointX(int relative_x) {
  // With a font size of 20, 33 percent gives 660 hundredths: PointX 6 and XsubPixel 0.6.
  const Int hundredths = Int{relative_x} * Config::FontSize;
  PointX = ClampToInt32(hundredths / 100);
  XsubPixel = static_cast<float>(hundredths % 100) / 100;
  RelativePointX = relative_x;
  PointXisLocked = true;
}

void ConsoleButtonString::CalcWidth(float sub_pixel) {
  Int width = 0;
  for (const PartPtr& part : StrArray) {
    if (part->Width <= 0) part->SetWidth(sub_pixel);
    width += part->Width;
    sub_pixel = part->XsubPixel;
  }
  Width = width > 0 ? ClampToInt32(width) : -1;
  XsubPixel = sub_pixel;
}

void ConsoleButtonString::CalcPointX(int x) {
  if (!PointXisLocked) PointX = x;
  Int width = 0;
  for (const PartPtr& part : StrArray) {
    part->PointX = ClampToInt32(PointX + width);
    width += part->Width;
  }
  Width = ClampToInt32(width);
}

// Parts hold absolute positions, so they must move with the unit. A locked unit moves too.
void ConsoleButtonString::ShiftPositionX(Int dx) {
  PointX = ClampToInt32(PointX + dx);
  for (const PartPtr& part : StrArray) part->PointX = ClampToInt32(part->PointX + dx);
}

void ConsoleButtonString::DrawTo() const {
  for (const PartPtr& part : StrArray) part->DrawTo();
}

Text ConsoleButtonString::ToString() const {
  Text text;
  for (const PartPtr& part : StrArray) text += part->ToString();
  return text;
}

}  // namespace vokuna
