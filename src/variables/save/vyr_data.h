#pragma once

#include <cstdint>

#include "platform/types.h"

namespace vokuna {

// A save is encoded into the buffer of its file as it goes, and a long text enters that buffer this many code units at
// a time, so that saving holds no more than a buffer beside the game's own data.
constexpr size_t kTextPieceUnits = 1 << 18;

// The kind of a save file. The values are the file-type byte of the binary format.
enum class VyrSaveFileType : uint8_t { Normal = 0, Global = 1, Var = 2, CharVar = 3 };

// What checking a save file found. Scripts see these values.
enum class VyrDataState : int32_t { OK = 0, FILENOTFOUND = 1, GAME_ERROR = 2, VIRSION_ERROR = 3, ETC_ERROR = 4 };

// The outcome of checking a save file without loading it.
struct VyrDataResult {
  VyrDataState State = VyrDataState::OK;
  // The file's comment when the state is OK, else the reason.
  Text DataMes;
};

}  // namespace vokuna
