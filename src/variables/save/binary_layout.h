#pragma once

#include "variables/save/binary_format.h"

namespace vokuna {

class VariableData;

// Which records a binary save file holds behind its header, and where each is loaded to.
namespace BinaryLayout {

// The number of characters and a record for each.
void WriteCharacters(VyrBinaryDataWriter& writer, const VariableData& store,
                     std::span<CharacterData* const> characters);

// Appends so many new characters to the list, each before its record is read.
void ReadCharacters(VyrBinaryDataReader& reader, const VariableData& store, Int count, CharacterList& list);

// The saved variables of the global file, or else those of a slot.
void WriteVariables(VyrBinaryDataWriter& writer, const VariableData& store, bool global);

// Reads up to the end byte. Records apply by name, and those that fit no variable of this game are skipped.
void ReadVariables(VyrBinaryDataReader& reader);

}  // namespace BinaryLayout

}  // namespace vokuna
