#pragma once

#include "platform/types.h"

// The function-key macros of "macro.txt": ten named groups of twelve texts. Keys and groups count from 0.
namespace vokuna::KeyMacro {

inline constexpr int MaxGroup = 10;
inline constexpr int MaxFkey = 12;
inline constexpr int MaxMacro = MaxGroup * MaxFkey;

// A file that cannot be opened changes nothing.
void LoadMacroFile(TextView filename);

// Writes "macro.txt" to the game folder when a macro has been set. False when that fails.
bool SaveMacro();

void SetMacro(int key, int group, TextView macro);
const Text& GetMacro(int key, int group);
const Text& GetGroupName(int group);

// Forgets the macros of the game that is being left.
void Reset();

}  // namespace vokuna::KeyMacro
