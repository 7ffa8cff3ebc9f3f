// The instruction table: every statement keyword with its argument kind, its flags and the code that runs it.

#include <deque>

#include "functions/function_method_creator.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "process/instructions/array_instructions.h"
#include "process/instructions/block_instructions.h"
#include "process/instructions/call_instructions.h"
#include "process/instructions/character_instructions.h"
#include "process/instructions/general_instructions.h"
#include "process/instructions/input_instructions.h"
#include "process/instructions/output_instructions.h"
#include "process/instructions/phase_instructions.h"
#include "process/instructions/print_instructions.h"
#include "process/instructions/save_instructions.h"
#include "process/instructions/style_instructions.h"
#include "process/instructions/variable_instructions.h"
#include "script/function_method.h"

namespace vokuna {
namespace {

using Code = FunctionCode;
using Kind = FunctionArgType;

constexpr uint32_t kFlow = FunctionIdentifier::FLOW_CONTROL;
constexpr uint32_t kExt = FunctionIdentifier::EXTENDED;
constexpr uint32_t kSafe = FunctionIdentifier::METHOD_SAFE;
constexpr uint32_t kDebug = FunctionIdentifier::DEBUG_FUNC;
constexpr uint32_t kPart = FunctionIdentifier::PARTIAL;
constexpr uint32_t kEager = FunctionIdentifier::FORCE_SETARG;
constexpr uint32_t kJump = FunctionIdentifier::IS_JUMP;
constexpr uint32_t kTry = FunctionIdentifier::IS_TRY;
constexpr uint32_t kTryCatch = kTry | kPart | FunctionIdentifier::IS_TRYC;
constexpr uint32_t kNewLine = FunctionIdentifier::PRINT_NEWLINE;
constexpr uint32_t kPrint = FunctionIdentifier::IS_PRINT;
constexpr uint32_t kInput = FunctionIdentifier::IS_INPUT;

struct Row {
  Code code;
  Kind kind;
  uint32_t flags;
  InstructionHandler run;
  // Resolves the target of a line, or checks its place, while loading.
  void (*link)(InstructionLine&, JumpResolution&) = nullptr;
};

// A keyword that has no row belongs to the PRINT or the PRINTDATA family, whose names spell out all of this.
// clang-format off
constexpr Row kRows[] = {
    // Branches and loops.
    {Code::IF,         Kind::INT_EXPRESSION, kFlow | kSafe | kPart | kEager,        DoIf},
    {Code::ELSEIF,     Kind::INT_EXPRESSION, kFlow | kSafe | kPart | kEager,        DoEndBranch},
    {Code::ELSE,       Kind::VOID,           kFlow | kSafe | kPart | kEager,        DoEndBranch},
    {Code::ENDIF,      Kind::VOID,           kFlow | kSafe | kPart | kEager,        DoNothing},
    {Code::SIF,        Kind::INT_EXPRESSION, kFlow | kSafe | kPart | kEager,        DoSif, LinkSif},
    {Code::SELECTCASE, Kind::EXPRESSION,     kFlow | kExt | kSafe | kPart | kEager, DoSelectCase},
    {Code::CASE,       Kind::CASE,           kFlow | kExt | kSafe | kPart | kEager, DoEndBranch},
    {Code::CASEELSE,   Kind::VOID,           kFlow | kExt | kSafe | kPart | kEager, DoEndBranch},
    {Code::ENDSELECT,  Kind::VOID,           kFlow | kExt | kSafe | kPart | kEager, DoNothing},
    {Code::REPEAT,     Kind::INT_EXPRESSION, kFlow | kSafe | kPart,                 DoFor},
    {Code::REND,       Kind::VOID,           kFlow | kSafe | kPart,                 DoNext},
    {Code::FOR,        Kind::SP_FOR_NEXT,    kFlow | kExt | kSafe | kPart,          DoFor},
    {Code::NEXT,       Kind::VOID,           kFlow | kExt | kSafe | kPart,          DoNext},
    {Code::WHILE,      Kind::INT_EXPRESSION, kFlow | kExt | kSafe | kPart,          DoWhile},
    {Code::WEND,       Kind::VOID,           kFlow | kExt | kSafe | kPart,          DoWend},
    {Code::DO,         Kind::VOID,           kFlow | kExt | kSafe | kPart | kEager, DoNothing},
    {Code::LOOP,       Kind::INT_EXPRESSION, kFlow | kExt | kSafe | kPart | kEager, DoLoop},
    {Code::BREAK,      Kind::VOID,           kFlow | kSafe,                         DoBreak},
    {Code::CONTINUE,   Kind::VOID,           kFlow | kSafe,                         DoContinue},

    // Calls and jumps.
    {Code::CALL,         Kind::SP_CALL,     kFlow | kEager,                            DoCall, LinkCall},
    {Code::CALLFORM,     Kind::SP_CALLFORM, kFlow | kExt | kEager,                     DoCall, LinkCall},
    {Code::TRYCALL,      Kind::SP_CALL,     kFlow | kExt | kEager | kTry,              DoCall, LinkCall},
    {Code::TRYCALLFORM,  Kind::SP_CALLFORM, kFlow | kExt | kEager | kTry,              DoCall, LinkCall},
    {Code::TRYCCALL,     Kind::SP_CALL,     kFlow | kExt | kEager | kTryCatch,         DoCall, LinkCall},
    {Code::TRYCCALLFORM, Kind::SP_CALLFORM, kFlow | kExt | kEager | kTryCatch,         DoCall, LinkCall},
    {Code::JUMP,         Kind::SP_CALL,     kFlow | kEager | kJump,                    DoCall, LinkCall},
    {Code::JUMPFORM,     Kind::SP_CALLFORM, kFlow | kExt | kEager | kJump,             DoCall, LinkCall},
    {Code::TRYJUMP,      Kind::SP_CALL,     kFlow | kExt | kEager | kJump | kTry,      DoCall, LinkCall},
    {Code::TRYJUMPFORM,  Kind::SP_CALLFORM, kFlow | kExt | kEager | kJump | kTry,      DoCall, LinkCall},
    {Code::TRYCJUMP,     Kind::SP_CALL,     kFlow | kExt | kEager | kJump | kTryCatch, DoCall, LinkCall},
    {Code::TRYCJUMPFORM, Kind::SP_CALLFORM, kFlow | kExt | kEager | kJump | kTryCatch, DoCall, LinkCall},
    {Code::GOTO,         Kind::SP_CALL,     kFlow | kSafe | kEager,                    DoGoto, LinkGoto},
    {Code::GOTOFORM,     Kind::SP_CALLFORM, kFlow | kExt | kSafe | kEager,             DoGoto, LinkGoto},
    {Code::TRYGOTO,      Kind::SP_CALL,     kFlow | kExt | kSafe | kEager | kTry,      DoGoto, LinkGoto},
    {Code::TRYGOTOFORM,  Kind::SP_CALLFORM, kFlow | kExt | kSafe | kEager | kTry,      DoGoto, LinkGoto},
    {Code::TRYCGOTO,     Kind::SP_CALL,     kFlow | kExt | kSafe | kEager | kTryCatch, DoGoto, LinkGoto},
    {Code::TRYCGOTOFORM, Kind::SP_CALLFORM, kFlow | kExt | kSafe | kEager | kTryCatch, DoGoto, LinkGoto},
    {Code::CATCH,        Kind::VOID,        kFlow | kExt | kSafe | kPart,              DoCatch},
    {Code::ENDCATCH,     Kind::VOID,        kFlow | kExt | kSafe | kPart | kEager,     DoNothing},
    {Code::TRYCALLLIST,  Kind::VOID,        kFlow | kExt | kPart | kTry,               DoCallList, LinkCallList},
    {Code::TRYJUMPLIST,  Kind::VOID,        kFlow | kExt | kPart | kJump | kTry,       DoCallList, LinkCallList},
    {Code::TRYGOTOLIST,  Kind::VOID,        kFlow | kExt | kPart | kTry,               DoGotoList},
    {Code::FUNC,         Kind::SP_CALLFORM, kFlow | kExt | kPart | kEager,             DoNothing},
    {Code::ENDFUNC,      Kind::VOID,        kFlow | kExt | kPart | kEager,             DoNothing},

    // Other ways into and out of functions.
    {Code::CALLF,      Kind::SP_CALLF,            kExt | kSafe | kEager, DoCallF, LinkCallF},
    {Code::CALLFORMF,  Kind::SP_CALLFORMF,        kExt | kSafe | kEager, DoCallF, LinkCallF},
    {Code::CALLEVENT,  Kind::STR,                 kFlow | kExt,          DoCallEvent, LinkCallEvent},
    {Code::RESTART,    Kind::VOID,                kFlow | kExt | kSafe,  DoRestart},
    {Code::RETURN,     Kind::INT_ANY,             kFlow,                 DoReturn},
    {Code::RETURNFORM, Kind::FORM_STR,            kFlow | kExt,          DoReturnForm},
    {Code::RETURNF,    Kind::EXPRESSION_NULLABLE, kFlow | kExt | kSafe,  DoReturnF, LinkReturnF},

    // The game flow.
    {Code::BEGIN,         Kind::STR,            kFlow,        DoBegin},
    {Code::CALLTRAIN,     Kind::INT_EXPRESSION, kFlow | kExt, DoCallTrain},
    {Code::STOPCALLTRAIN, Kind::VOID,           kFlow | kExt, DoStopCallTrain},
    {Code::DOTRAIN,       Kind::INT_EXPRESSION, kFlow | kExt, DoDoTrain},
    {Code::QUIT,          Kind::VOID,           0,            DoQuit},

    // Saving and loading.
    {Code::SAVEGAME,    Kind::VOID,              kFlow,        DoSaveLoadGame},
    {Code::LOADGAME,    Kind::VOID,              kFlow,        DoSaveLoadGame},
    {Code::SAVEDATA,    Kind::SP_SAVEDATA,       kExt | kSafe, DoSaveData},
    {Code::LOADDATA,    Kind::INT_EXPRESSION,    kFlow | kExt, DoLoadData},
    {Code::DELDATA,     Kind::INT_EXPRESSION,    kExt | kSafe, DoDelData},
    {Code::PUTFORM,     Kind::FORM_STR_NULLABLE, kSafe,        DoPutForm},
    {Code::SAVEGLOBAL,  Kind::VOID,              kExt | kSafe, DoSaveGlobal},
    {Code::LOADGLOBAL,  Kind::VOID,              kExt | kSafe, DoLoadGlobal},
    {Code::SAVECHARA,   Kind::SP_SAVECHARA,      kExt | kSafe, DoSaveChara},
    {Code::LOADCHARA,   Kind::STR_EXPRESSION,    kExt | kSafe, DoLoadChara},
    {Code::SAVEVAR,     Kind::SP_SAVEVAR,        kExt | kSafe, DoNotImplemented},
    {Code::LOADVAR,     Kind::STR_EXPRESSION,    kExt | kSafe, DoNotImplemented},
    {Code::RESETDATA,   Kind::VOID,              kExt | kSafe, DoResetData},
    {Code::RESETGLOBAL, Kind::VOID,              kExt | kSafe, DoResetGlobal},

    // Input.
    {Code::INPUT,         Kind::SP_INPUT,            kPrint | kInput,        DoInput},
    {Code::INPUTS,        Kind::SP_INPUTS,           kPrint | kInput,        DoInputS},
    {Code::ONEINPUT,      Kind::SP_INPUT,            kExt | kPrint | kInput, DoOneInput},
    {Code::ONEINPUTS,     Kind::SP_INPUTS,           kExt | kPrint | kInput, DoOneInputS},
    {Code::TINPUT,        Kind::SP_TINPUT,           kExt | kPrint | kInput, DoTInput},
    {Code::TONEINPUT,     Kind::SP_TINPUT,           kExt | kPrint | kInput, DoTInput},
    {Code::TINPUTS,       Kind::SP_TINPUTS,          kExt | kPrint | kInput, DoTInputS},
    {Code::TONEINPUTS,    Kind::SP_TINPUTS,          kExt | kPrint | kInput, DoTInputS},
    {Code::INPUTMOUSEKEY, Kind::None,                kExt,                   DoInputMouseKey},
    {Code::WAIT,          Kind::VOID,                kPrint,                 DoWait},
    {Code::FORCEWAIT,     Kind::VOID,                kPrint,                 DoForceWait},
    {Code::WAITANYKEY,    Kind::VOID,                kPrint,                 DoWaitAnyKey},
    {Code::TWAIT,         Kind::SP_SWAP,             kExt | kPrint,          DoTWait},
    {Code::AWAIT,         Kind::EXPRESSION_NULLABLE, kExt,                   DoAwait},

    // Output.
    {Code::PRINTBUTTON,    Kind::SP_BUTTON,         kExt | kSafe,          DoPrintButton},
    {Code::PRINTBUTTONC,   Kind::SP_BUTTON,         kExt | kSafe,          DoPrintButtonC},
    {Code::PRINTBUTTONLC,  Kind::SP_BUTTON,         kExt | kSafe,          DoPrintButtonC},
    {Code::PRINTPLAIN,     Kind::STR_NULLABLE,      kExt | kSafe,          DoPrintPlain},
    {Code::PRINTPLAINFORM, Kind::FORM_STR_NULLABLE, kExt | kSafe,          DoPrintPlain},
    {Code::BAR,            Kind::SP_BAR,            kExt | kSafe | kPrint, DoBar},
    {Code::BARL,           Kind::SP_BAR,            kExt | kSafe | kPrint, DoBar},
    {Code::DRAWLINE,       Kind::VOID,              kSafe,                 DoDrawLine},
    {Code::CUSTOMDRAWLINE, Kind::STR,               kExt | kSafe,          DoCustomDrawLine},
    {Code::DRAWLINEFORM,   Kind::FORM_STR,          kExt | kSafe,          DoCustomDrawLine},
    {Code::PRINT_IMG,      Kind::STR_EXPRESSION,    kExt | kSafe,          DoPrintImg},
    {Code::PRINT_RECT,     Kind::INT_ANY,           kExt | kSafe,          DoPrintRect},
    {Code::PRINT_SPACE,    Kind::INT_EXPRESSION,    kExt | kSafe,          DoPrintSpace},
    {Code::HTML_PRINT,     Kind::STR_EXPRESSION,    kExt | kSafe,          DoHtmlPrint},
    {Code::REUSELASTLINE,  Kind::FORM_STR_NULLABLE, kExt | kSafe | kPrint, DoReuseLastLine},
    {Code::CLEARLINE,      Kind::INT_EXPRESSION,    kExt | kSafe | kPrint, DoClearLine},
    {Code::PRINT_ABL,      Kind::INT_EXPRESSION,    kSafe,                 DoPrintCharacterData},
    {Code::PRINT_TALENT,   Kind::INT_EXPRESSION,    kSafe,                 DoPrintCharacterData},
    {Code::PRINT_MARK,     Kind::INT_EXPRESSION,    kSafe,                 DoPrintCharacterData},
    {Code::PRINT_EXP,      Kind::INT_EXPRESSION,    kSafe,                 DoPrintCharacterData},
    {Code::PRINT_PALAM,    Kind::INT_EXPRESSION,    kSafe,                 DoPrintPalam},
    {Code::PRINT_ITEM,     Kind::VOID,              kSafe,                 DoPrintItem},
    {Code::PRINT_SHOPITEM, Kind::VOID,              kSafe,                 DoPrintShopItem},
    {Code::STRDATA,        Kind::VAR_STR,           kExt | kSafe | kPart,  DoStrData},
    {Code::DATA,           Kind::STR_NULLABLE,      kExt | kSafe | kPart,  DoNothing},
    {Code::DATAFORM,       Kind::FORM_STR_NULLABLE, kExt | kSafe | kPart,  DoNothing},
    {Code::DATALIST,       Kind::VOID,              kExt | kSafe | kPart,  DoNothing},
    {Code::ENDLIST,        Kind::VOID,              kExt | kSafe | kPart,  DoNothing},
    {Code::ENDDATA,        Kind::VOID,              kExt | kSafe | kPart,  DoNothing},
    {Code::SKIPDISP,       Kind::INT_EXPRESSION,    kExt | kSafe,          DoSkipDisp},
    {Code::NOSKIP,         Kind::VOID,              kExt | kSafe | kPart,  DoNoSkip},
    {Code::ENDNOSKIP,      Kind::VOID,              kExt | kSafe | kPart,  DoEndNoSkip},
    {Code::FORCEKANA,      Kind::INT_EXPRESSION,    kExt | kSafe,          DoForceKana},
    {Code::OUTPUTLOG,      Kind::VOID,              0,                     DoOutputLog},
    {Code::CLEARTEXTBOX,   Kind::VOID,              kExt | kSafe,          DoClearTextBox},

    // Styles.
    {Code::FONTBOLD,            Kind::VOID,                    kExt | kSafe, DoFontBold},
    {Code::FONTITALIC,          Kind::VOID,                    kExt | kSafe, DoFontItalic},
    {Code::FONTREGULAR,         Kind::VOID,                    kExt | kSafe, DoFontRegular},
    {Code::FONTSTYLE,           Kind::INT_EXPRESSION_NULLABLE, kExt | kSafe, DoFontStyle},
    {Code::SETFONT,             Kind::STR_EXPRESSION_NULLABLE, kExt | kSafe, DoSetFont},
    {Code::SETCOLOR,            Kind::SP_COLOR,                kExt | kSafe, DoSetColor},
    {Code::SETCOLORBYNAME,      Kind::STR,                     kExt | kSafe, DoSetColorByName},
    {Code::RESETCOLOR,          Kind::VOID,                    kExt | kSafe, DoResetColor},
    {Code::SETBGCOLOR,          Kind::SP_COLOR,                kExt | kSafe, DoSetBgColor},
    {Code::SETBGCOLORBYNAME,    Kind::STR,                     kExt | kSafe, DoSetBgColorByName},
    {Code::RESETBGCOLOR,        Kind::VOID,                    kExt | kSafe, DoResetBgColor},
    {Code::ALIGNMENT,           Kind::STR,                     kExt | kSafe, DoAlignment},
    {Code::REDRAW,              Kind::INT_EXPRESSION,          kExt | kSafe, DoRedraw},
    {Code::TOOLTIP_SETCOLOR,    Kind::SP_SWAP,                 kExt | kSafe, DoTooltipSetColor},
    {Code::TOOLTIP_SETDELAY,    Kind::INT_EXPRESSION,          kExt | kSafe, DoTooltipSetDelay},
    {Code::TOOLTIP_SETDURATION, Kind::INT_EXPRESSION,          kExt | kSafe, DoTooltipSetDuration},

    // Variables and arrays.
    {Code::SETBIT,        Kind::BIT_ARG,                 kExt | kSafe, DoSetBit},
    {Code::CLEARBIT,      Kind::BIT_ARG,                 kExt | kSafe, DoClearBit},
    {Code::INVERTBIT,     Kind::BIT_ARG,                 kExt | kSafe, DoInvertBit},
    {Code::TIMES,         Kind::SP_TIMES,                kSafe,        DoTimes},
    {Code::POWER,         Kind::SP_POWER,                kExt | kSafe, DoPower},
    {Code::SWAP,          Kind::SP_SWAPVAR,              kExt | kSafe, DoSwap},
    {Code::STRLEN,        Kind::STR_NULLABLE,            kExt | kSafe, DoStrLen},
    {Code::STRLENFORM,    Kind::FORM_STR_NULLABLE,       kExt | kSafe, DoStrLen},
    {Code::STRLENU,       Kind::STR_NULLABLE,            kExt | kSafe, DoStrLenU},
    {Code::STRLENFORMU,   Kind::FORM_STR_NULLABLE,       kExt | kSafe, DoStrLenU},
    {Code::ENCODETOUNI,   Kind::FORM_STR_NULLABLE,       kExt | kSafe, DoEncodeToUni},
    {Code::GETTIME,       Kind::VOID,                    kExt | kSafe, DoGetTime},
    {Code::PRINTCPERLINE, Kind::SP_GETINT,               kExt | kSafe, DoPrintCPerLine},
    {Code::SAVENOS,       Kind::SP_GETINT,               kExt | kSafe, DoSaveNos},
    {Code::RANDOMIZE,     Kind::INT_EXPRESSION_NULLABLE, kExt | kSafe, DoRandomize},
    {Code::DUMPRAND,      Kind::VOID,                    kExt | kSafe, DoDumpRand},
    {Code::INITRAND,      Kind::VOID,                    kExt | kSafe, DoInitRand},
    {Code::VARSET,        Kind::SP_VAR_SET,              kExt | kSafe, DoVarSet},
    {Code::CVARSET,       Kind::SP_CVAR_SET,             kExt | kSafe, DoCVarSet},
    {Code::VARSIZE,       Kind::SP_VAR,                  kExt | kSafe, DoVarSize},
    {Code::SPLIT,         Kind::SP_SPLIT,                kExt | kSafe, DoSplit},
    {Code::HTML_TAGSPLIT, Kind::SP_HTMLSPLIT,            kExt | kSafe, DoHtmlTagSplit},
    {Code::ARRAYSHIFT,    Kind::SP_SHIFT_ARRAY,          kExt | kSafe, DoArrayShift},
    {Code::ARRAYREMOVE,   Kind::SP_CONTROL_ARRAY,        kExt | kSafe, DoArrayRemove},
    {Code::ARRAYSORT,     Kind::SP_SORTARRAY,            kExt | kSafe, DoArraySort},
    {Code::ARRAYCOPY,     Kind::SP_COPY_ARRAY,           kExt | kSafe, DoArrayCopy},
    {Code::REF,           Kind::SP_REF,                  kExt | kSafe, DoNotImplemented},
    {Code::REFBYNAME,     Kind::SP_REFBYNAME,            kExt | kSafe, DoNotImplemented},

    // Characters.
    {Code::ADDCHARA,     Kind::INT_ANY,        kSafe,        DoAddChara},
    {Code::ADDSPCHARA,   Kind::INT_ANY,        kSafe,        DoAddChara},
    {Code::ADDDEFCHARA,  Kind::VOID,           kExt | kSafe, DoAddDefChara},
    {Code::ADDVOIDCHARA, Kind::VOID,           kExt | kSafe, DoAddVoidChara},
    {Code::ADDCOPYCHARA, Kind::INT_ANY,        kSafe,        DoAddCopyChara},
    {Code::DELCHARA,     Kind::INT_ANY,        kSafe,        DoDelChara},
    {Code::DELALLCHARA,  Kind::VOID,           kExt | kSafe, DoDelAllChara},
    {Code::PICKUPCHARA,  Kind::INT_ANY,        kExt | kSafe, DoPickUpChara},
    {Code::COPYCHARA,    Kind::SP_SWAP,        kExt | kSafe, DoCopyChara},
    {Code::SWAPCHARA,    Kind::SP_SWAP,        kExt | kSafe, DoSwapChara},
    {Code::SORTCHARA,    Kind::SP_SORTCHARA,   kExt | kSafe, DoSortChara},
    {Code::RESET_STAIN,  Kind::INT_EXPRESSION, kExt | kSafe, DoResetStain},
    {Code::UPCHECK,      Kind::VOID,           kSafe,        DoUpCheck},
    {Code::CUPCHECK,     Kind::INT_EXPRESSION, kExt | kSafe, DoCUpCheck},

    // Debugging.
    {Code::DEBUGPRINT,      Kind::STR_NULLABLE,      kExt | kSafe | kDebug,            DoDebugPrint},
    {Code::DEBUGPRINTL,     Kind::STR_NULLABLE,      kExt | kSafe | kDebug | kNewLine, DoDebugPrint},
    {Code::DEBUGPRINTFORM,  Kind::FORM_STR_NULLABLE, kExt | kSafe | kDebug,            DoDebugPrint},
    {Code::DEBUGPRINTFORML, Kind::FORM_STR_NULLABLE, kExt | kSafe | kDebug | kNewLine, DoDebugPrint},
    {Code::DEBUGCLEAR,      Kind::VOID,              kExt | kSafe | kDebug,            DoDebugClear},
    {Code::ASSERT,          Kind::INT_EXPRESSION,    kExt | kSafe | kDebug,            DoAssert},
    {Code::THROW,           Kind::FORM_STR_NULLABLE, kExt | kSafe,                     DoThrow},
};
// clang-format on

// Serves every built-in function that is used as a statement.
constexpr Row kMethodRow = {Code::None, Kind::METHOD, kExt | kSafe, DoMethod};

const ArgumentBuilder& BuilderOf(const Row& row) {
  // The one keyword whose argument, an optional integer, is of no named kind.
  if (row.code == Code::INPUTMOUSEKEY) return ArgumentParser::GetNormalArgumentBuilder(u"I", 0);
  return ArgumentParser::GetArgumentBuilder(row.kind);
}

// The instruction of a row.
class TableInstruction final : public AbstractInstruction {
 public:
  explicit TableInstruction(const Row& row) : AbstractInstruction(BuilderOf(row), row.flags), row_(row) {}

  void SetJumpTo(InstructionLine& line, JumpResolution& resolution) const override {
    if (row_.link) row_.link(line, resolution);
  }

  void DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const override {
    row_.run(exm, line, state);
  }

  // What may run inside an expression never waits, and nor does flow control, except for the two menus.
  InstructionHandler Shortcut(InstructionLine&) const override {
    const bool opens_menu = row_.code == Code::SAVEGAME || row_.code == Code::LOADGAME;
    return (Flag() & (kSafe | kFlow)) != 0 && (Flag() & kPrint) == 0 && !opens_menu ? row_.run : nullptr;
  }

 private:
  const Row& row_;
};

std::shared_ptr<const AbstractInstruction> MakeInstruction(Code code) {
  for (const Row& row : kRows) {
    if (row.code == code) return std::make_shared<TableInstruction>(row);
  }
  const TextView keyword = FunctionIdentifier::Keyword(code);
  if (keyword.starts_with(u"PRINTDATA")) return std::make_shared<PRINT_DATA_Instruction>(keyword);
  return std::make_shared<PRINT_Instruction>(keyword);
}

struct Table {
  Table() {
#define VOKUNA_CODE(keyword) Code::keyword,
    for (const Code code : {VOKUNA_INSTRUCTION_KEYWORDS(VOKUNA_CODE)}) {
      Add({FunctionIdentifier::Keyword(code), code, MakeInstruction(code)});
    }
#undef VOKUNA_CODE

    const auto run_method = std::make_shared<TableInstruction>(kMethodRow);
    for (const FunctionMethod* method : FunctionMethodCreator::GetMethodList()) {
      if (!by_name.contains(method->Name())) Add({method->Name(), Code::None, run_method, method});
    }
  }

  void Add(FunctionIdentifier identifier) {
    const FunctionIdentifier& kept = identifiers.emplace_back(std::move(identifier));
    by_name.emplace(kept.Name(), &kept);
  }

  std::deque<FunctionIdentifier> identifiers;
  FunctionIdentifier::Dictionary by_name;
};

}  // namespace

const FunctionIdentifier::Dictionary& FunctionIdentifier::GetInstructionNameDic() {
  static const Table table;
  return table.by_name;
}

}  // namespace vokuna
