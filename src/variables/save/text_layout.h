#pragma once

#include "variables/save/text_format.h"

namespace vokuna {

class VariableData;

// Which records a text save file holds behind its header, and in what order.
namespace TextLayout {

void WriteSlot(VyrDataWriter& writer, const VariableData& store);
void WriteGlobal(VyrDataWriter& writer, const VariableData& store);

// What was read before an error stays in the store.
void ReadSlot(VyrDataReader& reader, VariableData& store);
void ReadGlobal(VyrDataReader& reader, VariableData& store);

}  // namespace TextLayout

}  // namespace vokuna
