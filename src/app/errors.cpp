#include "app/errors.h"

namespace vokuna {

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

}  // namespace vokuna
