/*
 * Supplies the configured starting style and the equality test for styles.
 */
#include "console/string_style.h"

#include "app/config.h"
#include "platform/unicode.h"

namespace vokuna {

StringStyle StringStyle::Default() {
  return {Config::ForeColor, Config::FocusColor, false, vokuna::FontStyle::Regular, Config::FontName};
}

bool StringStyle::operator==(const StringStyle& other) const {
  // The names are first compared exactly, so the comparison that ignores case runs only when they
  // differ.
  return FontStyle == other.FontStyle && ColorChanged == other.ColorChanged && Color == other.Color &&
         ButtonColor == other.ButtonColor && (Fontname == other.Fontname || EqualsIgnoreCase(Fontname, other.Fontname));
}

}  // namespace vokuna
