/*
 * Builds the interpreter's exceptions and the message for memory that could not be had. Each class
 * hands its own name up to VokunaException as the type name, so a new class needs a constructor
 * that does the same.
 */
#include "app/errors.h"

#include <algorithm>

#include "app/messages.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace vokuna {

// The position is copied, so the error may outlive the caller's ScriptPosition, and copies of the
// error share that one copy. Null stays null.
VokunaException::VokunaException(TextView type_name, Text message, const ScriptPosition* position)
    : Exception(type_name, std::move(message)),
      position_(position ? std::make_shared<const ScriptPosition>(*position) : nullptr) {}

CodeVE::CodeVE(Text message, const ScriptPosition* position)
    : VokunaException(u"CodeVE", std::move(message), position) {}

NotImplCodeVE::NotImplCodeVE(const ScriptPosition* position)
    : CodeVE(u"NotImplCodeVE", u"この機能は現バージョンでは使えません", position) {}

IdentifierNotFoundCodeVE::IdentifierNotFoundCodeVE(Text message, const ScriptPosition* position)
    : CodeVE(u"IdentifierNotFoundCodeVE", std::move(message), position) {}

NoRoomCodeVE::NoRoomCodeVE(Text message) : CodeVE(u"NoRoomCodeVE", std::move(message), nullptr) {}

ExeVE::ExeVE(Text message, const ScriptPosition* position) : VokunaException(u"ExeVE", std::move(message), position) {}

FileVE::FileVE(Text message) : VokunaException(u"FileVE", std::move(message), nullptr) {}

Text NoMemoryMessage() {
  const MemoryBudget::Limits limits = MemoryBudget::Current();
  // The tighter limit is the one reported. UINT64_MAX stands for no limit, so the general message
  // is given only when neither is set.
  const uint64_t budget = std::min(limits.resident, limits.address_space);
  if (budget == UINT64_MAX) return Text(kNoMemory);
  // Shifting by 20 turns bytes into whole megabytes: 536870912 gives 512.
  return Concat(u"メモリの上限(", budget >> 20, u"MB)に達したため、領域を確保できませんでした");
}

}  // namespace vokuna
