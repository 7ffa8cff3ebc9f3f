/*
 * Answers questions about statement keywords from their codes alone: the spelling, the word that
 * closes a block, the opener that a loop's end belongs to. It also builds the separate row for
 * assignment lines and checks integer arguments that must fit 32 bits. The spellings come from the
 * same keyword list as the instruction table, so both agree.
 */
#include "process/function_identifier.h"

#include "app/errors.h"
#include "platform/arithmetic.h"
#include "process/instructions/assignment_instruction.h"

namespace vokuna {

const FunctionIdentifier& FunctionIdentifier::SETFunction() {
  static const FunctionIdentifier set(u"SET", FunctionCode::SET, std::make_shared<SET_Instruction>());
  return set;
}

TextView FunctionIdentifier::Keyword(FunctionCode code) {
#define VOKUNA_SPELLING(keyword) u"" #keyword,
  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the empty literal only widens the other.
  static constexpr TextView kKeywords[] = {u"__NULL__", u"SET", VOKUNA_INSTRUCTION_KEYWORDS(VOKUNA_SPELLING)};
#undef VOKUNA_SPELLING
  // The code is the index, so FunctionCode must count None as 0, SET as 1 and then follow the
  // keyword list in order.
  return kKeywords[static_cast<size_t>(code)];
}

TextView FunctionIdentifier::getMatchFunction(FunctionCode code) {
  using enum FunctionCode;
  // clang-format off
  switch (code) {
    case IF:         return u"ENDIF";
    case SELECTCASE: return u"ENDSELECT";
    case REPEAT:     return u"REND";
    case FOR:        return u"NEXT";
    case WHILE:      return u"WEND";
    case DO:         return u"LOOP";
    case CATCH:      return u"ENDCATCH";
    case DATALIST:   return u"ENDLIST";
    case NOSKIP:     return u"ENDNOSKIP";
    case STRDATA:    return u"ENDDATA";
    case TRYCALLLIST: case TRYJUMPLIST: case TRYGOTOLIST:
      return u"ENDFUNC";
    case TRYCCALL: case TRYCJUMP: case TRYCGOTO: case TRYCCALLFORM: case TRYCJUMPFORM: case TRYCGOTOFORM:
      return u"CATCH";
    default:
      // The PRINTDATA variants are caught by prefix, so a new one needs no case here.
      return Keyword(code).starts_with(u"PRINTDATA") ? u"ENDDATA" : u"";
  }
  // clang-format on
}

FunctionCode FunctionIdentifier::getParentFunc(FunctionCode code) {
  using enum FunctionCode;
  // clang-format off
  switch (code) {
    case REND: return REPEAT;
    case NEXT: return FOR;
    case WEND: return WHILE;
    case LOOP: return DO;
    default:   return None;
  }
  // clang-format on
}

int32_t FunctionIdentifier::toUInt32inArg(Int value, TextView function_name, int argument_number) {
  if (value < 0) ThrowCodeVE(function_name, u"の第", argument_number, u"引数に負の値(", value, u")が指定されました");
  // 2147483647 passes and 2147483648 is refused, so Low32 loses nothing.
  if (value > kMaxInt32) ThrowCodeVE(function_name, u"の第", argument_number, u"引数の値(", value, u")が大きすぎます");
  return Low32(value);
}

}  // namespace vokuna
