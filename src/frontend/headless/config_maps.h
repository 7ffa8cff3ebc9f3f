#pragma once

#include "platform/types.h"

namespace vokuna {

// Lets configuration files name their items in Shift-JIS or in Chinese, from the three tables of the resource store.
// Nothing changes when one is missing.
void LoadConfigMaps();

// The tables list the same captions in the same order. Nothing changes when their lengths differ.
void LoadConfigMaps(BytesView shift_jis, BytesView japanese, BytesView chinese);

}  // namespace vokuna
