#pragma once

#include <cstdint>

#include "platform/types.h"

namespace vokuna {

// The bits of a state's code that say what a script may do in it.
inline constexpr int32_t kStateCanSave = 0x10000;   // SAVEGAME and LOADGAME are allowed.
inline constexpr int32_t kStateCanBegin = 0x20000;  // BEGIN is allowed with any keyword, not only TITLE.

// Where the fixed game flow stands. A state that is named after a script function is the one in which that function
// runs; the flow takes its next step when the function has returned.
enum class SystemStateCode : int32_t {
  Title_Begin = 0x0,
  Openning = 0x1,

  Train_Begin = 0x10,
  Train_CallEventTrain = 0x11,
  Train_CallShowStatus = 0x12,
  Train_CallComAbleXX = 0x13,
  Train_CallShowUserCom = 0x14,
  Train_WaitInput = 0x15,
  Train_CallEventCom = 0x16 | kStateCanBegin,
  Train_CallComXX = 0x17 | kStateCanBegin,
  Train_CallSourceCheck = 0x18 | kStateCanBegin,
  Train_CallEventComEnd = 0x19 | kStateCanBegin,
  Train_DoTrain = 0x1A,

  AfterTrain_Begin = 0x20 | kStateCanBegin,

  Ablup_Begin = 0x30,
  Ablup_CallShowJuel = 0x31,
  Ablup_CallShowAblupSelect = 0x32,
  Ablup_WaitInput = 0x33,
  Ablup_CallAblupXX = 0x34 | kStateCanBegin,

  Turnend_Begin = 0x40 | kStateCanBegin,

  Shop_Begin = 0x50 | kStateCanSave,
  Shop_CallEventShop = 0x51 | kStateCanSave | kStateCanBegin,
  Shop_CallShowShop = 0x52 | kStateCanSave,
  Shop_WaitInput = 0x53 | kStateCanSave,
  Shop_CallEventBuy = 0x54 | kStateCanSave | kStateCanBegin,

  SaveGame_Begin = 0x100,
  SaveGame_WaitInput = 0x101,
  SaveGame_WaitInputOverwrite = 0x102,
  SaveGame_CallSaveInfo = 0x103,
  LoadGame_Begin = 0x110,
  LoadGame_WaitInput = 0x111,
  LoadGameOpenning_Begin = 0x120,
  LoadGameOpenning_WaitInput = 0x121,

  AutoSave_CallSaveInfo = 0x201,
  AutoSave_CallUniqueAutosave = 0x202,
  AutoSave_Skipped = 0x203,

  LoadData_DataLoaded = 0x210,
  LoadData_CallSystemLoad = 0x211 | kStateCanBegin,
  LoadData_CallEventLoad = 0x212 | kStateCanBegin,

  Openning_TitleLoadgame = 0x220,
  System_Reloadqsb = 0x230,
  First_Begin = 0x240,

  Normal = 0xFFFF | kStateCanSave | kStateCanBegin,
};

constexpr bool CanSave(SystemStateCode code) { return (static_cast<int32_t>(code) & kStateCanSave) != 0; }

constexpr bool CanBegin(SystemStateCode code) { return (static_cast<int32_t>(code) & kStateCanBegin) != 0; }

// The name of the enumerator.
TextView ToString(SystemStateCode code);

// The phases that BEGIN starts.
enum class BeginType : int32_t { None = 0, SHOP = 2, TRAIN, AFTERTRAIN, ABLUP, TURNEND, FIRST, TITLE };

}  // namespace vokuna
