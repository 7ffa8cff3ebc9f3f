#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/file_writing.h"
#include "platform/text_map.h"
#include "variables/save/saved_variable.h"
#include "variables/save/vyr_data.h"

// The records of the text save format: one value a line, with no escaping. A file begins with records that are known
// by their position; behind a start marker come sections of entries that are known by their names.
namespace vokuna {

// Encodes a file into the replacement, in UTF-8 behind a byte-order mark, which the replacement writes out as its
// buffer fills. A text that the format cannot carry throws IOError, so that nothing unloadable is stored.
class VyrDataWriter {
 public:
  explicit VyrDataWriter(FileReplacement& file);

  void Write(Int value);
  void Write(TextView text);

  // A scalar or a 1-D array, by position.
  void Write(const SavedVariable& variable);

  void VokStart();

  // An entry under the variable's name, or nothing when loading would give the same values without it.
  void WriteExtended(const SavedVariable& variable);
  void VokSeparete();

  // Encodes what is still pending; the file is then ready to be committed.
  void Finish();

 private:
  template <typename T>
  void WriteKeyedArray(const SavedVariable& variable, std::span<const T> initial);
  void WriteKeyedGrid(const SavedVariable& variable);
  void WriteRows(const SavedVariable& variable, Int plane);
  void WriteKeyedLine(TextView text);
  void EndLine();
  void EncodeIfFull();
  void Encode();

  FileReplacement& file_;
  // Lines are gathered in their own form and encoded a few hundred kilobytes at a time, which costs what encoding
  // them all at once did.
  Text pending_;
};

// The values of one named entry, whatever the length of the variable that is to take them.
struct KeyedEntry {
  using Row = std::vector<Int>;
  using Plane = std::vector<Row>;

  // Cells for which the entry has no value keep theirs.
  void CopyTo(const SavedVariable& variable) const;

  std::vector<TextView> texts;
  std::vector<Plane> planes;
};

using KeyedSection = TextMap<KeyedEntry>;

// Reads a file that must outlive the reader and what it returns. Damage throws FileVE.
class VyrDataReader {
 public:
  explicit VyrDataReader(TextView content) : rest_(content) {}

  bool AtEnd() const { return rest_.empty(); }

  Int ReadInt64();
  TextView ReadString();

  // A scalar or a 1-D array, by position. Cells for which the file has no line become blank.
  void Read(const SavedVariable& variable);

  // Skips to the line behind the start marker, which tells the version. False when there is none.
  bool SeekVokStart();
  int DataVersion() const { return version_; }

  // The next section, whose entries are of this type and dimension. A version that lacks it gives an empty one.
  KeyedSection ReadExtended(bool is_string, int dimension);

 private:
  TextView ReadRequiredLine();
  std::optional<TextView> ReadElement();
  std::optional<TextView> ReadKeyedElement();
  KeyedEntry ReadKeyedArray(bool is_string, int dimension);
  KeyedEntry::Plane ReadPlane();

  TextView rest_;
  int version_ = -1;
};

}  // namespace vokuna
