#include "functions/number_picture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "functions/decimal_digits.h"
#include "functions/number_format.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr Place kGroupSize = 3;
constexpr Place kMaxExponentDigits = 10;
constexpr Char kPerMille = u'‰';

// What a quote or a backslash makes literal, and where that ends. A quote runs to its closing quote, or to the end
// where it is left open; a backslash takes the unit after it, or nothing at the end of the pattern.
struct Literal {
  TextView text;
  size_t end;
};

// `c` is the unit before `at`; none when it starts no literal.
std::optional<Literal> ReadLiteral(TextView pattern, size_t at, Char c) {
  if (c == u'\\') {
    const size_t end = std::min(at + 1, pattern.size());
    return Literal{pattern.substr(at, end - at), end};
  }
  if (c != u'\'' && c != u'"') return std::nullopt;
  const size_t close = std::min(pattern.find(c, at), pattern.size());
  return Literal{pattern.substr(at, close - at), std::min(close + 1, pattern.size())};
}

// Where the section of the number's kind starts. A section that is missing or empty gives way to the first one.
size_t FindSection(TextView pattern, int section) {
  for (size_t at = 0; section > 0 && at < pattern.size();) {
    const Char c = pattern[at++];
    if (const auto literal = ReadLiteral(pattern, at, c)) {
      at = literal->end;
    } else if (c == u';' && --section == 0) {
      return at < pattern.size() && pattern[at] != u';' ? at : 0;
    }
  }
  return 0;
}

// Whether what follows an "E" or "e", from `at` on, makes it an exponent.
bool StartsExponent(TextView pattern, size_t at) {
  const TextView rest = pattern.substr(at);
  return rest.starts_with(u'0') || rest.starts_with(u"+0") || rest.starts_with(u"-0");
}

size_t SkipZeros(TextView pattern, size_t at) { return std::min(pattern.find_first_not_of(u'0', at), pattern.size()); }

// What a section asks for, read before any digit is written. Places count the placeholders from the section's start.
struct Layout {
  Layout(TextView pattern, size_t start) {
    for (size_t at = start; at < pattern.size() && pattern[at] != u';';) {
      const Char c = pattern[at++];
      if (const auto literal = ReadLiteral(pattern, at, c)) {
        at = literal->end;
        continue;
      }
      switch (c) {
        case u'#':
          ++placeholders;
          break;
        case u'0':
          first_zero = std::min(first_zero, placeholders);
          last_zero = ++placeholders;
          break;
        case u'.':
          if (!point) point = placeholders;
          break;
        case u',':
          NoteComma();
          break;
        case u'%':
          scaling += 2;
          break;
        case kPerMille:
          scaling += 3;
          break;
        case u'E':
        case u'e':
          if (StartsExponent(pattern, at)) {
            at = SkipZeros(pattern, at + 1);
            scientific = true;
          }
          break;
        default:
          break;
      }
    }
    if (!point) point = placeholders;
    if (last_comma) {
      if (*last_comma == *point) {
        scaling -= kGroupSize * commas_at_last;
      } else {
        grouped = true;
      }
    }
  }

  // A comma counts only among the integer placeholders. Commas side by side are one place, and two places with
  // commas mean that the digits are grouped.
  void NoteComma() {
    if (placeholders == 0 || point) return;
    if (last_comma == placeholders) {
      ++commas_at_last;
      return;
    }
    if (last_comma) grouped = true;
    last_comma = placeholders;
    commas_at_last = 1;
  }

  Place placeholders = 0;
  std::optional<Place> point;
  Place first_zero = std::numeric_limits<Place>::max();
  Place last_zero = 0;
  std::optional<Place> last_comma;
  Place commas_at_last = 0;
  bool grouped = false;
  bool scientific = false;
  Place scaling = 0;
};

// Writes one section of a pattern, placeholder by placeholder, from the rounded number. `place` is the position of
// the next digit relative to the point: 1 is the units, 0 the first decimal.
class PictureWriter {
 public:
  PictureWriter(const DecimalDigits& number, const Layout& layout)
      : number_(number),
        layout_(layout),
        point_(*layout.point),
        least_integer_(layout.first_zero < point_ ? point_ - layout.first_zero : 0),
        least_fraction_(layout.last_zero > point_ ? point_ - layout.last_zero : 0) {
    if (layout.scientific) {
      place_ = point_;
    } else {
      place_ = std::max(number.scale, point_);
      surplus_ = number.scale - point_;
    }
    if (layout.grouped) {
      const Place shown = std::max(least_integer_, place_ + std::min<Place>(surplus_, 0));
      separator_ = shown > kGroupSize ? (shown - 1) / kGroupSize * kGroupSize : 0;
    }
  }

  Text Write(TextView pattern, size_t start) {
    for (size_t at = start; at < pattern.size() && pattern[at] != u';';) {
      const Char c = pattern[at++];
      if (const auto literal = ReadLiteral(pattern, at, c)) {
        out_ += literal->text;
        at = literal->end;
        continue;
      }
      if (surplus_ > 0 && (c == u'#' || c == u'0' || c == u'.')) WriteSurplus();
      switch (c) {
        case u'#':
        case u'0':
          WritePlaceholder();
          break;
        case u'.':
          WritePoint();
          break;
        case u',':
          break;
        case u'E':
        case u'e':
          at = WriteExponent(pattern, at, c);
          break;
        default:
          out_ += c;
      }
    }
    return std::move(out_);
  }

 private:
  Char NextDigit() { return next_ < number_.digits.size() ? number_.digits[next_++] : Char{0}; }

  void Append(Char digit) {
    out_ += digit;
    if (separator_ > 0 && place_ > 1 && place_ == separator_ + 1) {
      out_ += u',';
      separator_ -= kGroupSize;
    }
  }

  // The first placeholder also writes the integer digits that no placeholder of their own is left for.
  void WriteSurplus() {
    for (; surplus_ > 0; --surplus_, --place_) {
      const Char digit = NextDigit();
      Append(digit == 0 ? u'0' : digit);
    }
  }

  void WritePlaceholder() {
    Char digit = 0;
    if (surplus_ < 0) {
      ++surplus_;
      if (place_ <= least_integer_) digit = u'0';
    } else if (digit = NextDigit(); digit == 0 && place_ > least_fraction_) {
      digit = u'0';
    }
    if (digit != 0) Append(digit);
    --place_;
  }

  // The point shows where a "0" follows it, or a "#" that has a digit to show.
  void WritePoint() {
    if (place_ != 0 || point_written_) return;
    if (least_fraction_ < 0 || (point_ < layout_.placeholders && next_ < number_.digits.size())) {
      out_ += u'.';
      point_written_ = true;
    }
  }

  // Only the first exponent counts. A letter that starts none is copied alone; a later exponent is copied whole.
  size_t WriteExponent(TextView pattern, size_t at, Char letter) {
    out_ += letter;
    if (exponent_pending_ && !StartsExponent(pattern, at)) return at;
    if (!exponent_pending_) {
      const bool signed_ = at < pattern.size() && (pattern[at] == u'+' || pattern[at] == u'-');
      const size_t end = SkipZeros(pattern, signed_ ? at + 1 : at);
      out_ += pattern.substr(at, end - at);
      return end;
    }
    exponent_pending_ = false;
    const bool plus = pattern[at] == u'+';
    const size_t digits_start = pattern[at] == u'0' ? at : at + 1;
    const size_t end = SkipZeros(pattern, digits_start + 1);
    const Place least_digits = std::min<Place>(static_cast<Place>(end - digits_start), kMaxExponentDigits);
    const Place exponent = number_.IsZero() ? 0 : number_.scale - point_;
    if (exponent < 0) {
      out_ += u'-';
    } else if (plus) {
      out_ += u'+';
    }
    out_ += PadLeft(ToText(exponent < 0 ? -exponent : exponent), static_cast<size_t>(least_digits), u'0');
    return end;
  }

  const DecimalDigits& number_;
  const Layout& layout_;
  const Place point_;
  const Place least_integer_;
  const Place least_fraction_;
  Place place_ = 0;
  Place surplus_ = 0;
  Place separator_ = 0;
  size_t next_ = 0;
  bool point_written_ = false;
  bool exponent_pending_ = layout_.scientific;
  Text out_;
};

}  // namespace

Text FormatPicture(Int value, TextView pattern) {
  // The pattern ends at a null unit, as the platform's own strings do.
  pattern = pattern.substr(0, pattern.find(u'\0'));
  DecimalDigits number(value);
  size_t section = FindSection(pattern, number.IsZero() ? 2 : number.negative ? 1 : 0);
  std::optional<Layout> layout;
  while (true) {
    layout.emplace(pattern, section);
    if (number.IsZero()) break;
    number.scale += layout->scaling;
    number.Round(layout->scientific ? layout->placeholders : number.scale + layout->placeholders - *layout->point);
    if (!number.IsZero()) break;
    const size_t zero_section = FindSection(pattern, 2);
    if (zero_section == section) break;
    section = zero_section;
  }

  Text out = PictureWriter(number, *layout).Write(pattern, section);
  if (number.negative && section == 0 && (number.scale != 0 || !out.empty())) out.insert(out.begin(), u'-');
  return out;
}

}  // namespace vokuna
