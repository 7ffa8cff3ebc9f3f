/*
 * Writes and reads the text save format, which puts each value, array cell or grid row on a line
 * of its own. The writer gathers lines in a pending text and encodes them into the file's buffer
 * piece by piece, so Finish has to come last. The reader takes lines off the front of the
 * remaining text. Plain values are found by position alone; the extended sections are keyed by
 * name and lie behind a start marker, whose version tells ReadExtended which sections to expect,
 * so SeekVokStart has to run first.
 */
#include "variables/save/text_format.h"

#include <utility>

#include "app/errors.h"
#include "platform/encoding.h"
#include "platform/sequences.h"
#include "variables/array_token.h"

namespace vokuna {
namespace {

// Ends an array, while the separator ends a whole section. Both are compared as whole lines, so a
// text equal to one of them cannot be stored wherever the reader looks for it.
constexpr TextView kFinished = u"__FINISHED";
constexpr TextView kSeparator = u"__VOK_SEPARATOR__";

struct StartMarker {
  TextView line;
  int version;
};

// The last one is the one that is written.
constexpr StartMarker kStartMarkers[] = {
    {u"__VOKUNA_STRAT__", 1700},      {u"__VOKUNA_1708_STRAT__", 1708}, {u"__VOKUNA_1729_STRAT__", 1729},
    {u"__VOKUNA_1803_STRAT__", 1803}, {u"__VOKUNA_1808_STRAT__", 1808},
};

// The first version that has sections of each dimension.
constexpr int kFirstVersionOfDimension[] = {0, 0, 1708, 1729};

[[noreturn]] void ThrowUnwritable() { throw IOError(u"テキスト形式では保存できない文字列が含まれています"); }
[[noreturn]] void ThrowMalformed() { throw FileVE(u"セーブデータの形式が不正です"); }

Int ParseValue(TextView text) {
  const std::optional<Int> value = ParseInteger<Int>(text);
  if (!value) throw FileVE(u"数値として認識できません");
  return *value;
}

KeyedEntry::Row ParseRow(TextView line) {
  KeyedEntry::Row row;
  // WriteRows leaves an empty line for a blank row, so this is a row without cells and not a bad
  // number.
  if (line.empty()) return row;
  for (const TextView piece : Split(line, u',')) {
    const std::optional<Int> value = ParseInteger<Int>(piece);
    if (!value) throw FileVE(Concat(piece, u"は数値として認識できません"));
    row.push_back(*value);
  }
  return row;
}

KeyedEntry ScalarEntry(bool is_string, TextView value) {
  KeyedEntry entry;
  if (is_string) {
    entry.texts.push_back(value);
  } else {
    // A number becomes a grid of one plane, one row and one cell, so CopyTo needs no case for it.
    entry.planes.emplace_back().emplace_back().push_back(ParseValue(value));
  }
  return entry;
}

// How many groups of cells it takes to reach the last cell that is not blank.
Int UsedGroups(std::span<const Int> cells, Int group_size) {
  const Int used = std::ssize(WithoutBlankTail(cells));
  // With groups of 10, 20 used cells give 19 / 10 + 1 = 2 and 21 give 3. Zero needs its own case,
  // as -1 / 10 rounds to 0 and would give 1.
  return used == 0 ? 0 : (used - 1) / group_size + 1;
}

}  // namespace

VyrDataWriter::VyrDataWriter(FileReplacement& file) : file_(file) { file_.Buffer() += kUtf8ByteOrderMark; }

void VyrDataWriter::Write(Int value) {
  AppendInteger(pending_, value);
  EndLine();
}

void VyrDataWriter::Write(TextView text) {
  // A line break inside a value would shift every value read by position after it.
  if (text.find_first_of(u"\r\n") != TextView::npos) ThrowUnwritable();
  if (text.size() < kTextPieceUnits) {
    pending_ += text;
  } else {
    // The long text goes straight to the file's buffer, so the lines still pending must get there
    // before it.
    Encode();
    ForEachPiece(text, kTextPieceUnits, [this](TextView piece) {
      AppendUtf8(file_.Buffer(), piece);
      file_.WriteIfFull();
    });
  }
  EndLine();
}

// A line's end is where the pending lines may be encoded, since no surrogate pair spans it.
void VyrDataWriter::EndLine() {
  pending_ += u'\n';
  EncodeIfFull();
}

void VyrDataWriter::EncodeIfFull() {
  if (pending_.size() >= kTextPieceUnits) Encode();
}

void VyrDataWriter::Encode() {
  AppendUtf8(file_.Buffer(), pending_);
  pending_.clear();
  file_.WriteIfFull();
}

// Lines below the piece size are still pending here, and a commit without this call would lose
// them.
void VyrDataWriter::Finish() { Encode(); }

void VyrDataWriter::Write(const SavedVariable& variable) {
  if (variable.Dimension() == 0) {
    return variable.IsString() ? Write(variable.Cells<Text>().front()) : Write(variable.Cells<Int>().front());
  }
  if (variable.IsString()) {
    for (const Text& cell : WithoutBlankTail(variable.Cells<Text>())) {
      if (cell == kFinished) ThrowUnwritable();
      Write(cell);
    }
  } else {
    for (const Int cell : WithoutBlankTail(variable.Cells<Int>())) Write(cell);
  }
  Write(kFinished);
}

void VyrDataWriter::VokStart() { Write(std::rbegin(kStartMarkers)->line); }

void VyrDataWriter::VokSeparete() { Write(kSeparator); }

void VyrDataWriter::WriteExtended(const SavedVariable& variable) {
  if (variable.Dimension() == 0) {
    const auto write = [&](const auto& value) {
      // The reader splits at the first colon, so the value may hold colons itself: "A:1:2" gives
      // the name A and the value "1:2".
      if (!IsBlank(value)) Write(Concat(variable.Name(), u':', value));
    };
    return variable.IsString() ? write(variable.Cells<Text>().front()) : write(variable.Cells<Int>().front());
  }
  if (variable.Dimension() > 1) return WriteKeyedGrid(variable);

  const InitialValues none;
  const ArrayToken* array = AsArray(variable.Token());
  const InitialValues& initial = array ? array->Initial() : none;
  return variable.IsString() ? WriteKeyedArray<Text>(variable, initial.strs)
                             : WriteKeyedArray<Int>(variable, initial.ints);
}

// A cell without a line loads as its initial value, so a blank one is written too where that value is not blank.
template <typename T>
void VyrDataWriter::WriteKeyedArray(const SavedVariable& variable, std::span<const T> initial) {
  const std::span<const T> cells = variable.Cells<T>();
  // Cells 7, 0, 0, 0 with initial values 1, 2, 3 give min(4, max(1, 3)) = 3 lines: 7, 0, 0. With
  // only the 7 written, the next two cells would come back as 2 and 3.
  const size_t count =
      std::min(cells.size(), std::max(WithoutBlankTail(cells).size(), WithoutBlankTail(initial).size()));
  if (count == 0) return;
  WriteKeyedLine(variable.Name());
  for (const T& cell : cells.first(count)) {
    if constexpr (std::is_same_v<T, Text>) {
      WriteKeyedLine(cell);
    } else {
      Write(cell);
    }
  }
  Write(kFinished);
}

void VyrDataWriter::WriteKeyedGrid(const SavedVariable& variable) {
  // Such a variable can only be declared when saves are binary.
  if (variable.IsString()) throw NotImplementedError(u"まだ実装してないよ");

  const Grid grid = variable.AsGrid();
  const Int planes = UsedGroups(variable.Cells<Int>(), grid.rows * grid.columns);
  if (planes == 0) return;
  WriteKeyedLine(variable.Name());
  for (Int plane = 0; plane < planes; ++plane) {
    // A blank plane before the last used one still gets its braces, since the reader counts planes
    // by them. If only plane 1 is used, with a first row of 0, 5, the lines are "0{", "}", "1{",
    // "0,5", "}" and the end marker.
    if (variable.Dimension() == 3) Write(Concat(plane, u'{'));
    WriteRows(variable, plane);
    if (variable.Dimension() == 3) Write(u"}");
  }
  Write(kFinished);
}

void VyrDataWriter::WriteRows(const SavedVariable& variable, Int plane) {
  const Grid grid = variable.AsGrid();
  const auto cells = variable.Cells<Int>().subspan(grid.Offset(plane, 0, 0), grid.rows * grid.columns);
  // Blank rows before the last used one become empty lines and so keep the later rows in place.
  // Those after it are left out.
  for (Int row = 0, rows = UsedGroups(cells, grid.columns); row < rows; ++row) {
    TextView separator;
    for (const Int cell : WithoutBlankTail(variable.Row<Int>(plane, row))) {
      // The separator starts out empty and is a comma from the second cell on, so no comma leads
      // or trails.
      pending_ += std::exchange(separator, u",");
      AppendInteger(pending_, cell);
      // Numbers hold no surrogates, so a long row may be encoded in its middle.
      EncodeIfFull();
    }
    EndLine();
  }
}

void VyrDataWriter::WriteKeyedLine(TextView text) {
  if (text == kFinished || text == kSeparator) ThrowUnwritable();
  Write(text);
}

// The entry must have been read for the same kind of variable, as a string scalar takes the first
// text unchecked. Planes and rows that the entry lacks are left as they are, and those beyond the
// variable's size are ignored.
void KeyedEntry::CopyTo(const SavedVariable& variable) const {
  if (variable.IsString()) {
    return variable.Dimension() == 0 ? variable.SetText(Text(texts.front()))
                                     : CopyFitting(texts, variable.Cells<Text>());
  }
  const Grid grid = variable.AsGrid();
  for (Int plane = 0; plane < std::min(grid.planes, std::ssize(planes)); ++plane) {
    for (Int row = 0; row < std::min(grid.rows, std::ssize(planes[plane])); ++row) {
      CopyFitting(planes[plane][row], variable.Row<Int>(plane, row));
    }
  }
}

Int VyrDataReader::ReadInt64() {
  if (AtEnd()) throw FileVE(u"読み取るべき数値がありません");
  return ParseValue(TakeLine(rest_));
}

TextView VyrDataReader::ReadString() {
  if (AtEnd()) throw FileVE(u"読み取るべき文字列がありません");
  return TakeLine(rest_);
}

void VyrDataReader::Read(const SavedVariable& variable) {
  const auto read_array = [this](auto cells, auto parse) {
    auto next = cells.begin();
    while (const auto line = ReadElement()) {
      // Lines beyond the array's size are still taken, up to the end marker, or the next variable
      // would start in the middle of this one. They are not parsed.
      if (next != cells.end()) *next++ = parse(*line);
    }
    // A short array in the file had a blank tail, so the remaining cells are cleared and do not
    // keep old values.
    std::fill(next, cells.end(), typename decltype(cells)::value_type());
  };
  if (variable.Dimension() > 0) {
    return variable.IsString() ? read_array(variable.Cells<Text>(), [](TextView line) { return line; })
                               : read_array(variable.Cells<Int>(), ParseValue);
  }
  if (variable.IsString()) return variable.SetText(Text(ReadString()));
  variable.Cells<Int>().front() = ReadInt64();
}

// Skips whatever stands before the marker. Without one the text is used up and the version stays
// unchanged.
bool VyrDataReader::SeekVokStart() {
  while (!AtEnd()) {
    const TextView line = TakeLine(rest_);
    for (const StartMarker& marker : kStartMarkers) {
      if (line != marker.line) continue;
      version_ = marker.version;
      return true;
    }
  }
  return false;
}

KeyedSection VyrDataReader::ReadExtended(bool is_string, int dimension) {
  KeyedSection section;
  // Returns before taking a line. A file of version 1708 has no section of dimension 3, and
  // reading one would eat the lines of whatever follows.
  if (version_ < kFirstVersionOfDimension[dimension]) return section;

  // Of two entries with one name the first is kept.
  for (TextView line; (line = ReadRequiredLine()) != kSeparator;) {
    if (line == kFinished) ThrowMalformed();
    if (dimension > 0) {
      // The array is read before the name is looked up, so the lines of a duplicate are consumed
      // even though its entry is dropped.
      section.try_emplace(Text(line), ReadKeyedArray(is_string, dimension));
    } else if (const size_t colon = line.find(u':'); colon != TextView::npos) {
      section.try_emplace(Text(line.substr(0, colon)), ScalarEntry(is_string, line.substr(colon + 1)));
    } else {
      ThrowMalformed();
    }
  }
  return section;
}

KeyedEntry VyrDataReader::ReadKeyedArray(bool is_string, int dimension) {
  KeyedEntry entry;
  if (is_string) {
    if (dimension > 1) throw FileVE(u"StringArray2Dのロードには対応していません");
    while (const auto line = ReadKeyedElement()) entry.texts.push_back(*line);
  } else if (dimension == 1) {
    KeyedEntry::Row& row = entry.planes.emplace_back().emplace_back();
    while (const auto line = ReadKeyedElement()) row.push_back(ParseValue(*line));
  } else if (dimension == 2) {
    KeyedEntry::Plane& plane = entry.planes.emplace_back();
    while (const auto line = ReadKeyedElement()) plane.push_back(ParseRow(*line));
  } else {
    // Planes are taken in order, whatever number stands before the brace.
    while (const auto line = ReadKeyedElement()) {
      if (Contains(*line, u'{')) entry.planes.push_back(ReadPlane());
    }
  }
  return entry;
}

KeyedEntry::Plane VyrDataReader::ReadPlane() {
  KeyedEntry::Plane plane;
  // An end marker or separator inside a plane is no number, so ParseRow rejects it.
  for (TextView line; (line = ReadRequiredLine()) != u"}";) plane.push_back(ParseRow(line));
  return plane;
}

TextView VyrDataReader::ReadRequiredLine() {
  if (AtEnd()) throw FileVE(u"予期しないセーブデータの終端です");
  return TakeLine(rest_);
}

// None stands for the end marker only; an empty line is an element. An array cut off before its
// marker throws and is not taken as a short one.
std::optional<TextView> VyrDataReader::ReadElement() {
  const TextView line = ReadRequiredLine();
  return line == kFinished ? std::nullopt : std::optional(line);
}

std::optional<TextView> VyrDataReader::ReadKeyedElement() {
  const std::optional<TextView> line = ReadElement();
  // A separator here means that the array's end marker is absent. Plain arrays do not check this,
  // because there the separator is an ordinary text.
  if (line == kSeparator) ThrowMalformed();
  return line;
}

}  // namespace vokuna
