/*
 * Writes and reads the binary save stream: a header, then records of a type byte, a name and a
 * value, with arrays shortened by markers for runs and tails of zeros. The writer appends to the
 * file's buffer, so its calls must come in stream order. The reader takes bytes off the front of a
 * view and throws on damage. After ReadVariableCode a caller must hand a value's type to
 * ReadValue, even if it has no place for the value, because only decoding shows where the next
 * record starts.
 */
#include "variables/save/binary_format.h"

#include <bit>
#include <utility>

#include "app/errors.h"
#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr BytesView kMagic = "\x89VYR\r\n\x1A\n";
constexpr Int kVersion = 1808;
constexpr size_t kWordSize = 4;
// Str doubles as a flag. A type is this bit, set for texts, together with the number of dimensions
// in the other bits, where 0 means a single value.
constexpr int kStringTag = static_cast<int>(VyrSaveDataType::Str);

// A string's byte count is written seven bits to a byte, and the high bit says that more follow.
constexpr int kCountGroupBits = 7;
// Five groups hold 35 bits, which is enough for any 32-bit count.
constexpr int kMaxCountGroups = 5;
constexpr unsigned kMoreGroups = 0x80;

// The bytes of an array's element stream. "Zero" stands for 0 and for the empty text.
namespace Vbdb {
constexpr uint8_t Byte = 0xCF;  // A byte up to this one is its own value.
constexpr uint8_t Int16 = 0xD0;
constexpr uint8_t Int32 = 0xD1;
constexpr uint8_t Int64 = 0xD2;
constexpr uint8_t String = 0xD8;
constexpr uint8_t EoA1 = 0xE0;    // The rest of the row is zero.
constexpr uint8_t EoA2 = 0xE1;    // The rest of the plane is zero.
constexpr uint8_t Zero = 0xF0;    // So many zero elements.
constexpr uint8_t ZeroA1 = 0xF1;  // So many zero rows.
constexpr uint8_t ZeroA2 = 0xF2;  // So many zero planes.
constexpr uint8_t EoD = 0xFF;     // The rest of the array is zero.
}  // namespace Vbdb

int DimensionOf(VyrSaveDataType type) { return static_cast<int>(type) & ~kStringTag; }
bool IsString(VyrSaveDataType type) { return (static_cast<int>(type) & kStringTag) != 0; }

VyrSaveDataType TypeOf(const SavedVariable& variable) {
  return VyrSaveDataType((variable.IsString() ? kStringTag : 0) | variable.Dimension());
}

void RequireInRange(bool holds) {
  if (!holds) throw IOError(u"データの長さまたは位置が範囲外です");
}

[[noreturn]] void ThrowBadByte() { throw FileVE(u"バイナリデータの異常"); }

// A place in the element stream. It may stand one past the end of a row, plane or array, and is
// tested only when an element is to go there.
struct Position {
  bool IsIn(const Grid& grid) const { return grid.Holds(plane, row, column); }
  Int OffsetIn(const Grid& grid) const { return grid.Offset(plane, row, column); }

  Int plane = 0;
  Int row = 0;
  Int column = 0;
};

template <typename Choose>
Grid Combine(const Grid& a, const Grid& b, Choose choose) {
  return {choose(a.planes, b.planes), choose(a.rows, b.rows), choose(a.columns, b.columns)};
}

// Blank cells are not written to, which leaves the untouched pages of a large array untouched.
template <typename T>
void MakeBlank(std::span<T> cells) {
  for (T& cell : WithoutBlankTail(cells)) cell = T();
}

}  // namespace

void VyrBinaryDataWriter::WriteHeader() {
  file_.Buffer() += kMagic;
  WriteNumber(kVersion, kWordSize);
  // The number of extra words after the header. CreateReader skips as many as this says.
  WriteNumber(0, kWordSize);
}

// The low byte goes first, so 1808, which is 0x710, becomes 10 07 00 00 in four bytes.
void VyrBinaryDataWriter::WriteNumber(Int value, size_t size) {
  for (size_t i = 0; i < size; ++i) WriteByte(value >> (8 * i));
}

// The count is in bytes, not characters. A text of 100 units has 200 bytes, which is written as C8
// 01: the low seven bits with the high bit set, then the remaining 1.
void VyrBinaryDataWriter::WriteString(TextView text) {
  size_t count = text.size() * sizeof(Char);
  for (; count >= kMoreGroups; count >>= kCountGroupBits) WriteByte(count | kMoreGroups);
  WriteByte(count);
  // Going piece by piece lets the buffer be written out in between, so a long text need not fit in
  // it whole.
  ForEachPiece(text, kTextPieceUnits, [this](TextView piece) {
    AppendUtf16Le(file_.Buffer(), piece);
    file_.WriteIfFull();
  });
}

// Picks the shortest form that holds the value. 207 is the byte CF itself, 208 takes D0 D0 00, and
// -1 takes D0 FF FF.
void VyrBinaryDataWriter::WriteElement(Int value) {
  file_.WriteIfFull();
  if (value >= 0 && value <= Vbdb::Byte) {
    WriteByte(value);
  } else if (std::in_range<int16_t>(value)) {
    WriteByte(Vbdb::Int16);
    WriteNumber(value, 2);
  } else if (std::in_range<int32_t>(value)) {
    WriteByte(Vbdb::Int32);
    WriteNumber(value, 4);
  } else {
    WriteByte(Vbdb::Int64);
    WriteNumber(value, 8);
  }
}

void VyrBinaryDataWriter::WriteElement(const Text& text) {
  WriteByte(Vbdb::String);
  WriteString(text);
}

// An unset variable leaves no record at all.
void VyrBinaryDataWriter::WriteWithKey(const SavedVariable& variable) {
  if (variable.IsUnset()) return;
  WriteByte(TypeOf(variable));
  WriteString(variable.Name());
  if (variable.Dimension() > 0) return variable.IsString() ? WriteArray<Text>(variable) : WriteArray<Int>(variable);
  // A single text goes without the String marker, since the type byte already tells what follows.
  // A single integer still needs its marker for the width.
  return variable.IsString() ? WriteString(variable.Cells<Text>().front())
                             : WriteElement(variable.Cells<Int>().front());
}

// Rows of four cells 0 0 5 0, then all zero, then 7 0 0 0 become F0 02 05 E0 F1 01 07 E0 FF after
// the lengths.
template <typename T>
void VyrBinaryDataWriter::WriteArray(const SavedVariable& variable) {
  const int dimension = variable.Dimension();
  for (int i = 0; i < dimension; ++i) WriteNumber(variable.Shape().lengths[i], kWordSize);

  // A run is written only when something follows it.
  const auto write_run = [this](uint8_t marker, Int& count) {
    if (count == 0) return;
    WriteByte(marker);
    WriteElement(std::exchange(count, 0));
  };
  const Grid grid = variable.AsGrid();
  Int blank_planes = 0;
  for (Int plane = 0; plane < grid.planes; ++plane) {
    Int blank_rows = 0;
    for (Int row = 0; row < grid.rows; ++row) {
      // Zeros at the end of a row are cut off here, and the end marker that follows stands for
      // them.
      const std::span<T> cells = WithoutBlankTail(variable.Row<T>(plane, row));
      if (cells.empty()) {
        ++blank_rows;
        continue;
      }
      // Planes must come before rows, because the reader returns to row 0 when it passes a plane.
      write_run(Vbdb::ZeroA2, blank_planes);
      write_run(Vbdb::ZeroA1, blank_rows);
      Int blank_cells = 0;
      for (const T& cell : cells) {
        if (IsBlank(cell)) {
          ++blank_cells;
          continue;
        }
        write_run(Vbdb::Zero, blank_cells);
        WriteElement(cell);
      }
      if (dimension > 1) WriteByte(Vbdb::EoA1);
    }
    // Writing a row sets the count back to 0, so it equals the number of rows only if the whole
    // plane is blank. Otherwise blank rows left over at the end are covered by EoA2 or EoD.
    if (blank_rows == grid.rows) {
      ++blank_planes;
    } else if (dimension > 2) {
      WriteByte(Vbdb::EoA2);
    }
  }
  WriteByte(Vbdb::EoD);
}

bool VyrBinaryDataReader::RecordHead::IsValue(int max_dimension) const { return DimensionOf(type) <= max_dimension; }

bool VyrBinaryDataReader::HasMagic(BytesView content) { return content.starts_with(kMagic); }

// Gives no reader when the magic or the version differs, or when the content is too short for the
// header or for the extra words it announces.
std::optional<VyrBinaryDataReader> VyrBinaryDataReader::CreateReader(BytesView content) {
  if (!HasMagic(content) || content.size() < kMagic.size() + 2 * kWordSize) return std::nullopt;
  VyrBinaryDataReader reader(content.substr(kMagic.size()));
  const Int version = reader.ReadNumber(kWordSize);
  // ReadNumber extends the sign, so the cast turns a word with its top bit set back into a large
  // count.
  const size_t extra_words = static_cast<uint32_t>(reader.ReadNumber(kWordSize));
  if (version != kVersion || extra_words > reader.BytesLeft() / kWordSize) return std::nullopt;
  reader.Take(extra_words * kWordSize);
  return reader;
}

// The length is checked before anything is taken, so a failed call leaves the reader where it was.
BytesView VyrBinaryDataReader::Take(size_t count) {
  if (count > rest_.size()) throw IOError(u"ファイルの終端を越えて読み取ろうとしました");
  return std::exchange(rest_, rest_.substr(count)).substr(0, count);
}

// Undoes WriteNumber, starting from the last byte. FF FF gives -1 and then -1 * 256 + 255 = -1.
// The size must be at least 1.
Int VyrBinaryDataReader::ReadNumber(size_t size) {
  const BytesView bytes = Take(size);

  // The last byte carries the sign.
  Int value = std::bit_cast<int8_t>(bytes.back());  // NOLINT(bugprone-signed-char-misuse)
  for (size_t i = size - 1; i > 0; --i) value = value * 256 + static_cast<uint8_t>(bytes[i - 1]);
  return value;
}

// The first byte has already been read, so that ReadElements can look for its markers before it
// comes here. Any other byte that starts no integer is an error.
Int VyrBinaryDataReader::ReadInt(uint8_t first) {
  if (first <= Vbdb::Byte) return first;
  if (first == Vbdb::Int16) return ReadNumber(2);
  if (first == Vbdb::Int32) return ReadNumber(4);
  if (first == Vbdb::Int64) return ReadNumber(8);
  ThrowBadByte();
}

VyrSaveFileType VyrBinaryDataReader::ReadFileType() {
  const auto type = VyrSaveFileType(ReadByte());
  if (type > VyrSaveFileType::CharVar) throw FileVE(u"ファイルデータ型異常");
  return type;
}

Text VyrBinaryDataReader::ReadString() {
  uint64_t count = 0;
  for (int group = 0;; ++group) {
    // The check comes before the read, so a sixth group is refused and the shift below stays at 28
    // or less.
    RequireInRange(group < kMaxCountGroups);
    const uint64_t byte = ReadByte();
    count |= (byte % kMoreGroups) << (group * kCountGroupBits);
    if (byte < kMoreGroups) break;
  }
  // UTF-16 units take two bytes, so an odd count means damage.
  RequireInRange(count % sizeof(Char) == 0);
  return FromUtf16Le(Take(count));
}

VyrBinaryDataReader::RecordHead VyrBinaryDataReader::ReadVariableCode() {
  const auto type = VyrSaveDataType(ReadByte());
  // Types from Separator on carry no name, so nothing more is read for them.
  return {type, type < VyrSaveDataType::Separator ? ReadString() : Text()};
}

// The value is decoded whether or not it can be stored, to bring the stream to the next record. A
// target of another type or dimension is treated like none and keeps its value.
void VyrBinaryDataReader::ReadValue(VyrSaveDataType type, const std::optional<SavedVariable>& target) {
  const SavedVariable* variable = target && TypeOf(*target) == type ? &*target : nullptr;
  if (type == VyrSaveDataType::Int) {
    const Int value = ReadInt();
    if (variable) variable->Cells<Int>().front() = value;
  } else if (type == VyrSaveDataType::Str) {
    Text text = ReadString();
    if (variable) variable->SetText(std::move(text));
  } else if (IsString(type)) {
    ReadArray<Text>(DimensionOf(type), variable);
  } else {
    ReadArray<Int>(DimensionOf(type), variable);
  }
}

Grid VyrBinaryDataReader::ReadLengths(int dimension) {
  ArrayShape shape;
  for (int i = 0; i < dimension; ++i) {
    shape.lengths[i] = Low32(ReadNumber(kWordSize));
    // A length with the top bit set turns negative in 32 bits and is refused.
    RequireInRange(shape.lengths[i] >= 0);
  }
  return Grid::Of(shape, dimension);
}

template <typename T>
T VyrBinaryDataReader::ReadElement(uint8_t first) {
  if constexpr (std::is_same_v<T, Text>) {
    if (first != Vbdb::String) ThrowBadByte();
    return ReadString();
  } else {
    return ReadInt(first);
  }
}

// Calls the sink with each element's position and value, and without a value at the position behind each run of zeros.
template <typename T, typename Sink>
void VyrBinaryDataReader::ReadElements(int dimension, const Grid& bounds, Sink sink) {
  // Outside a row or plane the room is 0, so only a run of 0 passes there.
  const auto read_run = [this](Int room) {
    const Int count = ReadInt();
    RequireInRange(count >= 0 && count <= room);
    return count;
  };
  Position at;
  for (uint8_t byte; (byte = ReadByte()) != Vbdb::EoD;) {
    const bool in_plane = at.plane < bounds.planes;
    const bool in_row = in_plane && at.row < bounds.rows;
    if (byte == Vbdb::Zero) {
      at.column += read_run(in_row ? bounds.columns - at.column : 0);
    } else if (byte == Vbdb::EoA1 && dimension > 1) {
      RequireInRange(in_row);
      // The column is left out and so becomes 0. A row ends only here or at a larger marker, not
      // when its columns run out.
      at = {at.plane, at.row + 1};
    } else if (byte == Vbdb::ZeroA1 && dimension > 1) {
      at = {at.plane, at.row + read_run(in_plane ? bounds.rows - at.row : 0)};
    } else if (byte == Vbdb::EoA2 && dimension > 2) {
      RequireInRange(in_plane);
      at = {at.plane + 1};
    } else if (byte == Vbdb::ZeroA2 && dimension > 2) {
      at = {at.plane + read_run(bounds.planes - at.plane)};
    } else {
      T value = ReadElement<T>(byte);
      // The bounds apply to elements, not to markers, so the position may rest past the end as
      // long as nothing is stored there.
      RequireInRange(at.IsIn(bounds));
      sink(at, &value);
      ++at.column;
      continue;
    }
    sink(at, nullptr);
  }
}

template <typename T>
void VyrBinaryDataReader::ReadArray(int dimension, const SavedVariable* target) {
  const auto drop = [](const Position&, T*) {};
  const Grid record = ReadLengths(dimension);
  // Without a target the record is checked against its own lengths and thrown away.
  if (!target) return ReadElements<T>(dimension, record, drop);

  const std::span<T> cells = target->Cells<T>();
  const Grid room = target->AsGrid();
  // A record that fits in every dimension is decoded straight into the variable, and cells that it
  // does not cover become blank.
  if (record.planes <= room.planes && record.rows <= room.rows && record.columns <= room.columns) {
    // Cells become blank as the stream passes them, so those behind a damaged place keep their values.
    Int passed = 0;
    const auto pass = [&](Int end) {
      if (end > passed) MakeBlank(cells.subspan(passed, end - passed));
      passed = std::max(passed, end);
    };
    ReadElements<T>(dimension, room, [&](const Position& at, T* value) {
      // An element's own cell counts as passed, while a run ends just before its position. After a
      // run of 3 and one element, cells 0 to 3 have been passed.
      pass(at.OffsetIn(room) + (value ? 1 : 0));
      if (value) cells[at.OffsetIn(room)] = std::move(*value);
    });
    // The end of the stream stands for zeros up to the end of the variable, so the remaining cells
    // are blanked too.
    return pass(std::ssize(cells));
  }

  // A record that is too long somewhere sets only the cells that both have, and only once it has proved whole.
  const Grid bounds = Combine(record, room, [](Int a, Int b) { return std::max(a, b); });
  const Grid overlap = Combine(record, room, [](Int a, Int b) { return std::min(a, b); });
  // This trial run works on a copy of the reader. Damage throws here before any cell has changed,
  // and the reader itself still stands at the first element.
  VyrBinaryDataReader(*this).ReadElements<T>(dimension, bounds, drop);
  for (Int plane = 0; plane < overlap.planes; ++plane) {
    // Cells outside the overlap keep their values. A record of 2 rows by 10 read into 3 rows by 5
    // replaces the first two rows and leaves the third alone.
    for (Int row = 0; row < overlap.rows; ++row) MakeBlank(target->Row<T>(plane, row).first(overlap.columns));
  }
  ReadElements<T>(dimension, bounds, [&](const Position& at, T* value) {
    if (value && at.IsIn(overlap)) cells[at.OffsetIn(room)] = std::move(*value);
  });
}

}  // namespace vokuna
