#pragma once

#include <array>

#include "platform/types.h"
#include "variables/variable_code.h"

namespace vokuna {

class VokunaConsole;

// The name tables in the order in which their files are read. A table's number is the slot of its ...NAME variable.
enum NameTable {
  ablIndex,
  expIndex,
  talentIndex,
  paramIndex,
  trainIndex,
  markIndex,
  itemIndex,
  baseIndex,
  sourceIndex,
  exIndex,
  strIndex,
  equipIndex,
  tequipIndex,
  flagIndex,
  tflagIndex,
  cflagIndex,
  tcvarIndex,
  cstrIndex,
  stainIndex,
  cdflag1Index,
  cdflag2Index,
  strnameIndex,
  tstrnameIndex,
  savestrnameIndex,
  globalIndex,
  globalsIndex,
  countNameCsv
};

// The lengths of an array of two or three dimensions are packed into one integer.
constexpr Int PackLengths(Int first, Int second) { return first << 32 | second; }
constexpr Int PackLengths(Int first, Int second, Int third) { return first << 40 | second << 20 | third; }

constexpr std::array<int, 2> UnpackLengths2D(Int packed) {
  return {static_cast<int>(packed >> 32), static_cast<int>(packed & 0x7FFFFFFF)};
}
constexpr std::array<int, 3> UnpackLengths3D(Int packed) {
  return {static_cast<int>(packed >> 40), static_cast<int>(packed >> 20 & 0xFFFFF), static_cast<int>(packed & 0xFFFFF)};
}

// The length of every built-in array and name table, by slot. A length of 0 forbids the variable.
struct ArraySizes {
  // Starts from the default lengths.
  ArraySizes();

  // Applies "VariableSize.CSV", when it exists, and brings the arrays that share a name table into agreement.
  void LoadVariableSizeData(TextView path, VokunaConsole& console, bool report);

  std::array<int, countNameCsv> MaxDataList;
  std::array<int, SlotCount::kIntegerArray> VariableIntArrayLength;
  std::array<int, SlotCount::kStringArray> VariableStrArrayLength;
  std::array<Int, SlotCount::kIntegerArray2D> VariableIntArray2DLength;
  std::array<Int, SlotCount::kIntegerArray3D> VariableIntArray3DLength;
  std::array<int, SlotCount::kCharacterIntegerArray> CharacterIntArrayLength;
  std::array<int, SlotCount::kCharacterStringArray> CharacterStrArrayLength;
  std::array<Int, SlotCount::kCharacterIntegerArray2D> CharacterIntArray2DLength;
};

}  // namespace vokuna
