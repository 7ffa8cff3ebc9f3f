#pragma once

#include <optional>

#include "platform/file_writing.h"
#include "variables/save/saved_variable.h"
#include "variables/save/vyr_data.h"

// The records of the binary save format. A record is a tag, a variable's name and its value. Numbers are little-endian,
// and an array is run-length coded, so a reader can put it into a variable of another size.
namespace vokuna {

// A value's tag is its dimension, plus 0x10 for strings. The last three have no name and no value.
enum class VyrSaveDataType : uint8_t {
  Int = 0x00,
  IntArray = 0x01,
  IntArray2D = 0x02,
  IntArray3D = 0x03,
  Str = 0x10,
  StrArray = 0x11,
  StrArray2D = 0x12,
  StrArray3D = 0x13,
  Separator = 0xFD,  // A character's declared variables follow.
  EOC = 0xFE,        // The character ends.
  EndOfFile = 0xFF,
};

// Encodes a file into the replacement, which writes it out as its buffer fills.
class VyrBinaryDataWriter {
 public:
  explicit VyrBinaryDataWriter(FileReplacement& file) : file_(file) {}

  void WriteHeader();
  void WriteFileType(VyrSaveFileType type) { WriteByte(type); }
  void WriteInt64(Int value) { WriteNumber(value, sizeof(value)); }
  void WriteString(TextView text);

  // An unset name writes nothing.
  void WriteWithKey(const SavedVariable& variable);

  void WriteSeparator() { WriteByte(VyrSaveDataType::Separator); }
  void WriteEOC() { WriteByte(VyrSaveDataType::EOC); }
  void WriteEOF() { WriteByte(VyrSaveDataType::EndOfFile); }

 private:
  template <typename Byte>
  void WriteByte(Byte byte) {
    file_.Buffer() += static_cast<char>(byte);
  }
  void WriteNumber(Int value, size_t size);
  void WriteElement(Int value);
  void WriteElement(const Text& text);
  template <typename T>
  void WriteArray(const SavedVariable& variable);

  FileReplacement& file_;
};

// Reads a file that must outlive the reader. A byte that has no meaning throws FileVE; a length or a position that
// reaches outside the file or the array throws IOError. Nothing is allocated on the word of the file.
class VyrBinaryDataReader {
 public:
  struct RecordHead {
    // Whether the tag is that of a value, of at most this dimension.
    bool IsValue(int max_dimension) const;

    VyrSaveDataType type;
    Text key;
  };

  static bool HasMagic(BytesView content);

  // None when the file is not a binary save of a known version.
  static std::optional<VyrBinaryDataReader> CreateReader(BytesView content);

  size_t BytesLeft() const { return rest_.size(); }

  VyrSaveFileType ReadFileType();
  Int ReadInt64() { return ReadNumber(sizeof(Int)); }
  Text ReadString();
  RecordHead ReadVariableCode();

  // Reads the value behind a head into the target. Without a target of that type and dimension it is dropped.
  void ReadValue(VyrSaveDataType type, const std::optional<SavedVariable>& target);

 private:
  explicit VyrBinaryDataReader(BytesView content) : rest_(content) {}

  BytesView Take(size_t count);
  uint8_t ReadByte() { return Take(1).front(); }
  Int ReadNumber(size_t size);
  Int ReadInt() { return ReadInt(ReadByte()); }
  Int ReadInt(uint8_t first);
  Grid ReadLengths(int dimension);
  template <typename T>
  T ReadElement(uint8_t first);
  template <typename T>
  void ReadArray(int dimension, const SavedVariable* target);
  template <typename T, typename Sink>
  void ReadElements(int dimension, const Grid& bounds, Sink sink);

  BytesView rest_;
};

}  // namespace vokuna
