#pragma once

#include "app/drawing.h"
#include "platform/types.h"

namespace vokuna {

// How a run of text looks.
struct StringStyle {
  // The configured colours and font, with no style bits.
  static StringStyle Default();

  // Font names are compared without regard to case.
  bool operator==(const StringStyle& other) const;

  vokuna::Color Color;
  vokuna::Color ButtonColor;  // Shown while the text's button is selected.
  bool ColorChanged = false;
  vokuna::FontStyle FontStyle = vokuna::FontStyle::Regular;
  Text Fontname;  // Empty stands for the configured font.
};

}  // namespace vokuna
