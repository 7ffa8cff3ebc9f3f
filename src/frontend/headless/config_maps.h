#pragma once

namespace vokuna {

// Lets configuration files name their items in Shift-JIS or in Chinese, from the three tables of the resource store.
// They list the same captions in the same order; nothing changes when one is missing or their lengths differ.
void LoadConfigMaps();

}  // namespace vokuna
