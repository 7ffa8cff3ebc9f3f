/*
 * Turns a state code into the spelling of its enumerator through one switch, whose cases a local
 * macro writes.
 */
#include "process/system_state_code.h"

namespace vokuna {

TextView ToString(SystemStateCode code) {
  switch (code) {
// Makes the case and its text from the same word, so the two cannot differ. The empty u"" in front
// makes the joined literal UTF-16: VOKUNA_NAME_OF(Normal) returns u"Normal".
#define VOKUNA_NAME_OF(state)  \
  case SystemStateCode::state: \
    return u"" #state;
    // The list has to be kept in step with the enum by hand. An enumerator left out still
    // compiles, because of the default, and gets an empty name.
    VOKUNA_NAME_OF(Title_Begin)
    VOKUNA_NAME_OF(Openning)
    VOKUNA_NAME_OF(Train_Begin)
    VOKUNA_NAME_OF(Train_CallEventTrain)
    VOKUNA_NAME_OF(Train_CallShowStatus)
    VOKUNA_NAME_OF(Train_CallComAbleXX)
    VOKUNA_NAME_OF(Train_CallShowUserCom)
    VOKUNA_NAME_OF(Train_WaitInput)
    VOKUNA_NAME_OF(Train_CallEventCom)
    VOKUNA_NAME_OF(Train_CallComXX)
    VOKUNA_NAME_OF(Train_CallSourceCheck)
    VOKUNA_NAME_OF(Train_CallEventComEnd)
    VOKUNA_NAME_OF(Train_DoTrain)
    VOKUNA_NAME_OF(AfterTrain_Begin)
    VOKUNA_NAME_OF(Ablup_Begin)
    VOKUNA_NAME_OF(Ablup_CallShowJuel)
    VOKUNA_NAME_OF(Ablup_CallShowAblupSelect)
    VOKUNA_NAME_OF(Ablup_WaitInput)
    VOKUNA_NAME_OF(Ablup_CallAblupXX)
    VOKUNA_NAME_OF(Turnend_Begin)
    VOKUNA_NAME_OF(Shop_Begin)
    VOKUNA_NAME_OF(Shop_CallEventShop)
    VOKUNA_NAME_OF(Shop_CallShowShop)
    VOKUNA_NAME_OF(Shop_WaitInput)
    VOKUNA_NAME_OF(Shop_CallEventBuy)
    VOKUNA_NAME_OF(SaveGame_Begin)
    VOKUNA_NAME_OF(SaveGame_WaitInput)
    VOKUNA_NAME_OF(SaveGame_WaitInputOverwrite)
    VOKUNA_NAME_OF(SaveGame_CallSaveInfo)
    VOKUNA_NAME_OF(LoadGame_Begin)
    VOKUNA_NAME_OF(LoadGame_WaitInput)
    VOKUNA_NAME_OF(LoadGameOpenning_Begin)
    VOKUNA_NAME_OF(LoadGameOpenning_WaitInput)
    VOKUNA_NAME_OF(AutoSave_CallSaveInfo)
    VOKUNA_NAME_OF(AutoSave_CallUniqueAutosave)
    VOKUNA_NAME_OF(AutoSave_Skipped)
    VOKUNA_NAME_OF(LoadData_DataLoaded)
    VOKUNA_NAME_OF(LoadData_CallSystemLoad)
    VOKUNA_NAME_OF(LoadData_CallEventLoad)
    VOKUNA_NAME_OF(Openning_TitleLoadgame)
    VOKUNA_NAME_OF(System_Reloadqsb)
    VOKUNA_NAME_OF(First_Begin)
    VOKUNA_NAME_OF(Normal)
#undef VOKUNA_NAME_OF
    default:
      // Reached by a number that matches no enumerator in full, such as 0x15 with kStateCanSave
      // added to it.
      return {};
  }
}

}  // namespace vokuna
