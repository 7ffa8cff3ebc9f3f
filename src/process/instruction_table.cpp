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

// The short names are the same bits as the flags of FunctionIdentifier, so its queries read a
// row's sum directly. IF adds up to 0x1 | 0x4 | 0x10 | 0x20 = 0x35: flow control, allowed in
// expression functions, part of a block and parsed while loading.
constexpr uint32_t kFlow = FunctionIdentifier::FLOW_CONTROL;
// Nothing in the table's own code acts on this bit; it is there for IsExtended to report. Related
// rows can differ in it: REPEAT goes without, FOR has it.
constexpr uint32_t kExt = FunctionIdentifier::EXTENDED;
// Decides what an expression function may contain. GOTO, CALLF and RETURNF carry it, while CALL,
// JUMP, RETURN and BEGIN do not, so such a function can branch within itself but cannot call an
// ordinary function or start a step of the game flow.
constexpr uint32_t kSafe = FunctionIdentifier::METHOD_SAFE;
// THROW stands among the debugging rows without this bit, so it also works outside debug mode,
// unlike ASSERT.
constexpr uint32_t kDebug = FunctionIdentifier::DEBUG_FUNC;
// BREAK and CONTINUE go without it: they act on a loop but neither open, divide nor close a block.
constexpr uint32_t kPart = FunctionIdentifier::PARTIAL;
// Not all flow rows have it. IF and LOOP do, REPEAT and WHILE do not, so code that runs while
// loading must not count on a parsed argument just because a line is flow control.
constexpr uint32_t kEager = FunctionIdentifier::FORCE_SETARG;
// The rows of CALL and JUMP differ in this bit alone and share DoCall and LinkCall, so dropping it
// would turn a JUMP into a CALL. GOTO does not carry it, although it jumps as well.
constexpr uint32_t kJump = FunctionIdentifier::IS_JUMP;
// Like kJump, it sets rows apart that share their code: TRYGOTO and GOTO both run DoGoto and are
// linked by LinkGoto.
constexpr uint32_t kTry = FunctionIdentifier::IS_TRY;
// Joined under one name because the three bits belong together: a missing target is forgiven, the
// line opens a block, and CATCH closes it. That makes 0x80 | 0x10 | 0x8000 = 0x8090, so IsTry
// holds for these rows too. The rows that use it are the ones for which getMatchFunction answers
// CATCH; a new one has to be added there as well.
constexpr uint32_t kTryCatch = kTry | kPart | FunctionIdentifier::IS_TRYC;
// In the table it tells DEBUGPRINTL from DEBUGPRINT, and DEBUGPRINTFORML from DEBUGPRINTFORM; all
// four run DoDebugPrint. The PRINT family has no rows, so its newline bit is not set from here.
constexpr uint32_t kNewLine = FunctionIdentifier::PRINT_NEWLINE;
// Each row with this bit is kChecked, and a new one must be too. The loop has to see such a line
// every time to pass over it while output is skipped; a direct line would go straight to its code
// and print. DRAWLINE and PRINTBUTTON lack the bit, which is why they can be direct.
constexpr uint32_t kPrint = FunctionIdentifier::IS_PRINT;
// The rows that have it also have kPrint. WAIT has kPrint alone, so it is simply passed over while
// output is skipped, where an INPUT can be an error.
constexpr uint32_t kInput = FunctionIdentifier::IS_INPUT;

// How the run loop calls a line after its first run. A direct one goes straight to the row's code, at the cost of one
// indirect call, so the loop learns nothing of what it did until the function ends. A line that is skipped while output
// is, or that can wait, stop the console, begin a step of the game flow or exchange the execution state, goes through
// the loop's checks every time. A row says which it is, so that no change to its flags can make it direct.
enum class Pass : bool { kChecked, kDirect };
// Shortcut gives null for these rows. When in doubt this is the choice that changes no behaviour,
// since it merely keeps the loop's checks in place for the line.
constexpr Pass kChecked = Pass::kChecked;
// Close relatives may differ: SAVEDATA is direct while LOADDATA is checked, and PRINT_SPACE is
// direct while CLEARLINE is checked. So decide by what the handler can do, not by the neighbouring
// rows.
constexpr Pass kDirect = Pass::kDirect;

// The order of the fields is the order of the columns in kRows, which are filled by position.
// Moving a field means moving its column. The last two may be left off and are then null; a row
// that needs `choose` must also give something for `link`, as RETURNF does.
struct Row {
  // The key by which MakeInstruction finds the row. It must be unique in kRows, because the search
  // stops at the first match and a second row with the same code would never be used.
  Code code;
  // Selects the parser of the argument, and so the form in which the handler finds it. Rows with
  // different kinds can still share a handler: STRLEN takes a plain string and STRLENFORM a
  // formatted one, and both run DoStrLen.
  Kind kind;
  // Passed on to the base class when the instruction is made. TableInstruction never reads them
  // itself, so changing a bit here does not change whether a line gets a shortcut.
  uint32_t flags;
  // It has no default and stands before `run`, so a row cannot name its handler without having
  // decided this first.
  Pass pass;
  // Must not be null, since DoInstruction calls it unasked; a row with nothing to do, such as
  // ENDIF, names DoNothing. One handler can serve many keywords, as DoCall does for the CALL and
  // JUMP rows. It is not handed the row, so whatever depends on the keyword has to come from the
  // line.
  InstructionHandler run;
  // Resolves the target of a line, or checks its place, while loading.
  void (*link)(InstructionLine&, JumpResolution&) = nullptr;
  // For a direct row, picks what runs the parsed line where `run` would ask more of it than it needs; null otherwise.
  InstructionHandler (*choose)(const InstructionLine&) = nullptr;
};

// A keyword that has no row belongs to the PRINT or the PRINTDATA family, whose names spell out all of this.
// clang-format off
constexpr Row kRows[] = {
    // Branches and loops.
    {Code::IF,         Kind::INT_EXPRESSION, kFlow | kSafe | kPart | kEager,        kDirect,  DoIf},
    {Code::ELSEIF,     Kind::INT_EXPRESSION, kFlow | kSafe | kPart | kEager,        kDirect,  DoEndBranch},
    {Code::ELSE,       Kind::VOID,           kFlow | kSafe | kPart | kEager,        kDirect,  DoEndBranch},
    {Code::ENDIF,      Kind::VOID,           kFlow | kSafe | kPart | kEager,        kDirect,  DoNothing},
    {Code::SIF,        Kind::INT_EXPRESSION, kFlow | kSafe | kPart | kEager,        kDirect,  DoSif, LinkSif},
    {Code::SELECTCASE, Kind::EXPRESSION,     kFlow | kExt | kSafe | kPart | kEager, kDirect,  DoSelectCase},
    {Code::CASE,       Kind::CASE,           kFlow | kExt | kSafe | kPart | kEager, kDirect,  DoEndBranch},
    {Code::CASEELSE,   Kind::VOID,           kFlow | kExt | kSafe | kPart | kEager, kDirect,  DoEndBranch},
    {Code::ENDSELECT,  Kind::VOID,           kFlow | kExt | kSafe | kPart | kEager, kDirect,  DoNothing},
    {Code::REPEAT,     Kind::INT_EXPRESSION, kFlow | kSafe | kPart,                 kDirect,  DoFor},
    {Code::REND,       Kind::VOID,           kFlow | kSafe | kPart,                 kDirect,  DoNext},
    {Code::FOR,        Kind::SP_FOR_NEXT,    kFlow | kExt | kSafe | kPart,          kDirect,  DoFor},
    {Code::NEXT,       Kind::VOID,           kFlow | kExt | kSafe | kPart,          kDirect,  DoNext},
    {Code::WHILE,      Kind::INT_EXPRESSION, kFlow | kExt | kSafe | kPart,          kDirect,  DoWhile},
    {Code::WEND,       Kind::VOID,           kFlow | kExt | kSafe | kPart,          kDirect,  DoWend},
    {Code::DO,         Kind::VOID,           kFlow | kExt | kSafe | kPart | kEager, kDirect,  DoNothing},
    {Code::LOOP,       Kind::INT_EXPRESSION, kFlow | kExt | kSafe | kPart | kEager, kDirect,  DoLoop},
    {Code::BREAK,      Kind::VOID,           kFlow | kSafe,                         kDirect,  DoBreak},
    {Code::CONTINUE,   Kind::VOID,           kFlow | kSafe,                         kDirect,  DoContinue},

    // Calls and jumps.
    {Code::CALL,         Kind::SP_CALL,     kFlow | kEager,                            kDirect,  DoCall, LinkCall},
    {Code::CALLFORM,     Kind::SP_CALLFORM, kFlow | kExt | kEager,                     kDirect,  DoCall, LinkCall},
    {Code::TRYCALL,      Kind::SP_CALL,     kFlow | kExt | kEager | kTry,              kDirect,  DoCall, LinkCall},
    {Code::TRYCALLFORM,  Kind::SP_CALLFORM, kFlow | kExt | kEager | kTry,              kDirect,  DoCall, LinkCall},
    {Code::TRYCCALL,     Kind::SP_CALL,     kFlow | kExt | kEager | kTryCatch,         kDirect,  DoCall, LinkCall},
    {Code::TRYCCALLFORM, Kind::SP_CALLFORM, kFlow | kExt | kEager | kTryCatch,         kDirect,  DoCall, LinkCall},
    {Code::JUMP,         Kind::SP_CALL,     kFlow | kEager | kJump,                    kDirect,  DoCall, LinkCall},
    {Code::JUMPFORM,     Kind::SP_CALLFORM, kFlow | kExt | kEager | kJump,             kDirect,  DoCall, LinkCall},
    {Code::TRYJUMP,      Kind::SP_CALL,     kFlow | kExt | kEager | kJump | kTry,      kDirect,  DoCall, LinkCall},
    {Code::TRYJUMPFORM,  Kind::SP_CALLFORM, kFlow | kExt | kEager | kJump | kTry,      kDirect,  DoCall, LinkCall},
    {Code::TRYCJUMP,     Kind::SP_CALL,     kFlow | kExt | kEager | kJump | kTryCatch, kDirect,  DoCall, LinkCall},
    {Code::TRYCJUMPFORM, Kind::SP_CALLFORM, kFlow | kExt | kEager | kJump | kTryCatch, kDirect,  DoCall, LinkCall},
    {Code::GOTO,         Kind::SP_CALL,     kFlow | kSafe | kEager,                    kDirect,  DoGoto, LinkGoto},
    {Code::GOTOFORM,     Kind::SP_CALLFORM, kFlow | kExt | kSafe | kEager,             kDirect,  DoGoto, LinkGoto},
    {Code::TRYGOTO,      Kind::SP_CALL,     kFlow | kExt | kSafe | kEager | kTry,      kDirect,  DoGoto, LinkGoto},
    {Code::TRYGOTOFORM,  Kind::SP_CALLFORM, kFlow | kExt | kSafe | kEager | kTry,      kDirect,  DoGoto, LinkGoto},
    {Code::TRYCGOTO,     Kind::SP_CALL,     kFlow | kExt | kSafe | kEager | kTryCatch, kDirect,  DoGoto, LinkGoto},
    {Code::TRYCGOTOFORM, Kind::SP_CALLFORM, kFlow | kExt | kSafe | kEager | kTryCatch, kDirect,  DoGoto, LinkGoto},
    {Code::CATCH,        Kind::VOID,        kFlow | kExt | kSafe | kPart,              kDirect,  DoCatch},
    {Code::ENDCATCH,     Kind::VOID,        kFlow | kExt | kSafe | kPart | kEager,     kDirect,  DoNothing},
    {Code::TRYCALLLIST,  Kind::VOID,        kFlow | kExt | kPart | kTry,               kDirect,  DoCallList, LinkCallList},
    {Code::TRYJUMPLIST,  Kind::VOID,        kFlow | kExt | kPart | kJump | kTry,       kDirect,  DoCallList, LinkCallList},
    {Code::TRYGOTOLIST,  Kind::VOID,        kFlow | kExt | kPart | kTry,               kDirect,  DoGotoList},
    {Code::FUNC,         Kind::SP_CALLFORM, kFlow | kExt | kPart | kEager,             kDirect,  DoNothing},
    {Code::ENDFUNC,      Kind::VOID,        kFlow | kExt | kPart | kEager,             kDirect,  DoNothing},

    // Other ways into and out of functions.
    {Code::CALLF,      Kind::SP_CALLF,            kExt | kSafe | kEager, kDirect,  DoCallF, LinkCallF},
    {Code::CALLFORMF,  Kind::SP_CALLFORMF,        kExt | kSafe | kEager, kDirect,  DoCallF, LinkCallF},
    {Code::CALLEVENT,  Kind::STR,                 kFlow | kExt,          kDirect,  DoCallEvent, LinkCallEvent},
    {Code::RESTART,    Kind::VOID,                kFlow | kExt | kSafe,  kDirect,  DoRestart},
    {Code::RETURN,     Kind::INT_ANY,             kFlow,                 kDirect,  DoReturn},
    {Code::RETURNFORM, Kind::FORM_STR,            kFlow | kExt,          kDirect,  DoReturnForm},
    {Code::RETURNF,    Kind::EXPRESSION_NULLABLE, kFlow | kExt | kSafe,  kDirect,  DoReturnF, LinkReturnF, ChooseReturnF},

    // The game flow.
    {Code::BEGIN,         Kind::STR,            kFlow,        kChecked, DoBegin},
    {Code::CALLTRAIN,     Kind::INT_EXPRESSION, kFlow | kExt, kChecked, DoCallTrain},
    {Code::STOPCALLTRAIN, Kind::VOID,           kFlow | kExt, kChecked, DoStopCallTrain},
    {Code::DOTRAIN,       Kind::INT_EXPRESSION, kFlow | kExt, kChecked, DoDoTrain},
    {Code::QUIT,          Kind::VOID,           0,            kChecked, DoQuit},

    // Saving and loading.
    {Code::SAVEGAME,    Kind::VOID,              kFlow,        kChecked, DoSaveLoadGame},
    {Code::LOADGAME,    Kind::VOID,              kFlow,        kChecked, DoSaveLoadGame},
    {Code::SAVEDATA,    Kind::SP_SAVEDATA,       kExt | kSafe, kDirect,  DoSaveData},
    {Code::LOADDATA,    Kind::INT_EXPRESSION,    kFlow | kExt, kChecked, DoLoadData},
    {Code::DELDATA,     Kind::INT_EXPRESSION,    kExt | kSafe, kDirect,  DoDelData},
    {Code::PUTFORM,     Kind::FORM_STR_NULLABLE, kSafe,        kDirect,  DoPutForm},
    {Code::SAVEGLOBAL,  Kind::VOID,              kExt | kSafe, kDirect,  DoSaveGlobal},
    {Code::LOADGLOBAL,  Kind::VOID,              kExt | kSafe, kDirect,  DoLoadGlobal},
    {Code::SAVECHARA,   Kind::SP_SAVECHARA,      kExt | kSafe, kDirect,  DoSaveChara},
    {Code::LOADCHARA,   Kind::STR_EXPRESSION,    kExt | kSafe, kDirect,  DoLoadChara},
    {Code::SAVEVAR,     Kind::SP_SAVEVAR,        kExt | kSafe, kDirect,  DoNotImplemented},
    {Code::LOADVAR,     Kind::STR_EXPRESSION,    kExt | kSafe, kDirect,  DoNotImplemented},
    {Code::RESETDATA,   Kind::VOID,              kExt | kSafe, kDirect,  DoResetData},
    {Code::RESETGLOBAL, Kind::VOID,              kExt | kSafe, kDirect,  DoResetGlobal},

    // Input.
    {Code::INPUT,         Kind::SP_INPUT,            kPrint | kInput,        kChecked, DoInput},
    {Code::INPUTS,        Kind::SP_INPUTS,           kPrint | kInput,        kChecked, DoInputS},
    {Code::ONEINPUT,      Kind::SP_INPUT,            kExt | kPrint | kInput, kChecked, DoOneInput},
    {Code::ONEINPUTS,     Kind::SP_INPUTS,           kExt | kPrint | kInput, kChecked, DoOneInputS},
    {Code::TINPUT,        Kind::SP_TINPUT,           kExt | kPrint | kInput, kChecked, DoTInput},
    {Code::TONEINPUT,     Kind::SP_TINPUT,           kExt | kPrint | kInput, kChecked, DoTInput},
    {Code::TINPUTS,       Kind::SP_TINPUTS,          kExt | kPrint | kInput, kChecked, DoTInputS},
    {Code::TONEINPUTS,    Kind::SP_TINPUTS,          kExt | kPrint | kInput, kChecked, DoTInputS},
    {Code::INPUTMOUSEKEY, Kind::None,                kExt,                   kChecked, DoInputMouseKey},
    {Code::WAIT,          Kind::VOID,                kPrint,                 kChecked, DoWait},
    {Code::FORCEWAIT,     Kind::VOID,                kPrint,                 kChecked, DoForceWait},
    {Code::WAITANYKEY,    Kind::VOID,                kPrint,                 kChecked, DoWaitAnyKey},
    {Code::TWAIT,         Kind::SP_SWAP,             kExt | kPrint,          kChecked, DoTWait},
    {Code::AWAIT,         Kind::EXPRESSION_NULLABLE, kExt,                   kChecked, DoAwait},

    // Output.
    {Code::PRINTBUTTON,    Kind::SP_BUTTON,         kExt | kSafe,          kDirect,  DoPrintButton},
    {Code::PRINTBUTTONC,   Kind::SP_BUTTON,         kExt | kSafe,          kDirect,  DoPrintButtonC},
    {Code::PRINTBUTTONLC,  Kind::SP_BUTTON,         kExt | kSafe,          kDirect,  DoPrintButtonC},
    {Code::PRINTPLAIN,     Kind::STR_NULLABLE,      kExt | kSafe,          kDirect,  DoPrintPlain},
    {Code::PRINTPLAINFORM, Kind::FORM_STR_NULLABLE, kExt | kSafe,          kDirect,  DoPrintPlain},
    {Code::BAR,            Kind::SP_BAR,            kExt | kSafe | kPrint, kChecked, DoBar},
    {Code::BARL,           Kind::SP_BAR,            kExt | kSafe | kPrint, kChecked, DoBar},
    {Code::DRAWLINE,       Kind::VOID,              kSafe,                 kDirect,  DoDrawLine},
    {Code::CUSTOMDRAWLINE, Kind::STR,               kExt | kSafe,          kDirect,  DoCustomDrawLine},
    {Code::DRAWLINEFORM,   Kind::FORM_STR,          kExt | kSafe,          kDirect,  DoCustomDrawLine},
    {Code::PRINT_IMG,      Kind::STR_EXPRESSION,    kExt | kSafe,          kDirect,  DoPrintImg},
    {Code::PRINT_RECT,     Kind::INT_ANY,           kExt | kSafe,          kDirect,  DoPrintRect},
    {Code::PRINT_SPACE,    Kind::INT_EXPRESSION,    kExt | kSafe,          kDirect,  DoPrintSpace},
    {Code::HTML_PRINT,     Kind::STR_EXPRESSION,    kExt | kSafe,          kDirect,  DoHtmlPrint},
    {Code::REUSELASTLINE,  Kind::FORM_STR_NULLABLE, kExt | kSafe | kPrint, kChecked, DoReuseLastLine},
    {Code::CLEARLINE,      Kind::INT_EXPRESSION,    kExt | kSafe | kPrint, kChecked, DoClearLine},
    {Code::PRINT_ABL,      Kind::INT_EXPRESSION,    kSafe,                 kDirect,  DoPrintCharacterData},
    {Code::PRINT_TALENT,   Kind::INT_EXPRESSION,    kSafe,                 kDirect,  DoPrintCharacterData},
    {Code::PRINT_MARK,     Kind::INT_EXPRESSION,    kSafe,                 kDirect,  DoPrintCharacterData},
    {Code::PRINT_EXP,      Kind::INT_EXPRESSION,    kSafe,                 kDirect,  DoPrintCharacterData},
    {Code::PRINT_PALAM,    Kind::INT_EXPRESSION,    kSafe,                 kDirect,  DoPrintPalam},
    {Code::PRINT_ITEM,     Kind::VOID,              kSafe,                 kDirect,  DoPrintItem},
    {Code::PRINT_SHOPITEM, Kind::VOID,              kSafe,                 kDirect,  DoPrintShopItem},
    {Code::STRDATA,        Kind::VAR_STR,           kExt | kSafe | kPart,  kDirect,  DoStrData},
    {Code::DATA,           Kind::STR_NULLABLE,      kExt | kSafe | kPart,  kDirect,  DoNothing},
    {Code::DATAFORM,       Kind::FORM_STR_NULLABLE, kExt | kSafe | kPart,  kDirect,  DoNothing},
    {Code::DATALIST,       Kind::VOID,              kExt | kSafe | kPart,  kDirect,  DoNothing},
    {Code::ENDLIST,        Kind::VOID,              kExt | kSafe | kPart,  kDirect,  DoNothing},
    {Code::ENDDATA,        Kind::VOID,              kExt | kSafe | kPart,  kDirect,  DoNothing},
    {Code::SKIPDISP,       Kind::INT_EXPRESSION,    kExt | kSafe,          kDirect,  DoSkipDisp},
    {Code::NOSKIP,         Kind::VOID,              kExt | kSafe | kPart,  kDirect,  DoNoSkip},
    {Code::ENDNOSKIP,      Kind::VOID,              kExt | kSafe | kPart,  kDirect,  DoEndNoSkip},
    {Code::FORCEKANA,      Kind::INT_EXPRESSION,    kExt | kSafe,          kDirect,  DoForceKana},
    {Code::OUTPUTLOG,      Kind::VOID,              0,                     kChecked, DoOutputLog},
    {Code::CLEARTEXTBOX,   Kind::VOID,              kExt | kSafe,          kDirect,  DoClearTextBox},

    // Styles.
    {Code::FONTBOLD,            Kind::VOID,                    kExt | kSafe, kDirect,  DoFontBold},
    {Code::FONTITALIC,          Kind::VOID,                    kExt | kSafe, kDirect,  DoFontItalic},
    {Code::FONTREGULAR,         Kind::VOID,                    kExt | kSafe, kDirect,  DoFontRegular},
    {Code::FONTSTYLE,           Kind::INT_EXPRESSION_NULLABLE, kExt | kSafe, kDirect,  DoFontStyle},
    {Code::SETFONT,             Kind::STR_EXPRESSION_NULLABLE, kExt | kSafe, kDirect,  DoSetFont},
    {Code::SETCOLOR,            Kind::SP_COLOR,                kExt | kSafe, kDirect,  DoSetColor},
    {Code::SETCOLORBYNAME,      Kind::STR,                     kExt | kSafe, kDirect,  DoSetColorByName},
    {Code::RESETCOLOR,          Kind::VOID,                    kExt | kSafe, kDirect,  DoResetColor},
    {Code::SETBGCOLOR,          Kind::SP_COLOR,                kExt | kSafe, kDirect,  DoSetBgColor},
    {Code::SETBGCOLORBYNAME,    Kind::STR,                     kExt | kSafe, kDirect,  DoSetBgColorByName},
    {Code::RESETBGCOLOR,        Kind::VOID,                    kExt | kSafe, kDirect,  DoResetBgColor},
    {Code::ALIGNMENT,           Kind::STR,                     kExt | kSafe, kDirect,  DoAlignment},
    {Code::REDRAW,              Kind::INT_EXPRESSION,          kExt | kSafe, kDirect,  DoRedraw},
    {Code::TOOLTIP_SETCOLOR,    Kind::SP_SWAP,                 kExt | kSafe, kDirect,  DoTooltipSetColor},
    {Code::TOOLTIP_SETDELAY,    Kind::INT_EXPRESSION,          kExt | kSafe, kDirect,  DoTooltipSetDelay},
    {Code::TOOLTIP_SETDURATION, Kind::INT_EXPRESSION,          kExt | kSafe, kDirect,  DoTooltipSetDuration},

    // Variables and arrays.
    {Code::SETBIT,        Kind::BIT_ARG,                 kExt | kSafe, kDirect,  DoSetBit},
    {Code::CLEARBIT,      Kind::BIT_ARG,                 kExt | kSafe, kDirect,  DoClearBit},
    {Code::INVERTBIT,     Kind::BIT_ARG,                 kExt | kSafe, kDirect,  DoInvertBit},
    {Code::TIMES,         Kind::SP_TIMES,                kSafe,        kDirect,  DoTimes},
    {Code::POWER,         Kind::SP_POWER,                kExt | kSafe, kDirect,  DoPower},
    {Code::SWAP,          Kind::SP_SWAPVAR,              kExt | kSafe, kDirect,  DoSwap},
    {Code::STRLEN,        Kind::STR_NULLABLE,            kExt | kSafe, kDirect,  DoStrLen},
    {Code::STRLENFORM,    Kind::FORM_STR_NULLABLE,       kExt | kSafe, kDirect,  DoStrLen},
    {Code::STRLENU,       Kind::STR_NULLABLE,            kExt | kSafe, kDirect,  DoStrLenU},
    {Code::STRLENFORMU,   Kind::FORM_STR_NULLABLE,       kExt | kSafe, kDirect,  DoStrLenU},
    {Code::ENCODETOUNI,   Kind::FORM_STR_NULLABLE,       kExt | kSafe, kDirect,  DoEncodeToUni},
    {Code::GETTIME,       Kind::VOID,                    kExt | kSafe, kDirect,  DoGetTime},
    {Code::PRINTCPERLINE, Kind::SP_GETINT,               kExt | kSafe, kDirect,  DoPrintCPerLine},
    {Code::SAVENOS,       Kind::SP_GETINT,               kExt | kSafe, kDirect,  DoSaveNos},
    {Code::RANDOMIZE,     Kind::INT_EXPRESSION_NULLABLE, kExt | kSafe, kDirect,  DoRandomize},
    {Code::DUMPRAND,      Kind::VOID,                    kExt | kSafe, kDirect,  DoDumpRand},
    {Code::INITRAND,      Kind::VOID,                    kExt | kSafe, kDirect,  DoInitRand},
    {Code::VARSET,        Kind::SP_VAR_SET,              kExt | kSafe, kDirect,  DoVarSet},
    {Code::CVARSET,       Kind::SP_CVAR_SET,             kExt | kSafe, kDirect,  DoCVarSet},
    {Code::VARSIZE,       Kind::SP_VAR,                  kExt | kSafe, kDirect,  DoVarSize},
    {Code::SPLIT,         Kind::SP_SPLIT,                kExt | kSafe, kDirect,  DoSplit},
    {Code::HTML_TAGSPLIT, Kind::SP_HTMLSPLIT,            kExt | kSafe, kDirect,  DoHtmlTagSplit},
    {Code::ARRAYSHIFT,    Kind::SP_SHIFT_ARRAY,          kExt | kSafe, kDirect,  DoArrayShift},
    {Code::ARRAYREMOVE,   Kind::SP_CONTROL_ARRAY,        kExt | kSafe, kDirect,  DoArrayRemove},
    {Code::ARRAYSORT,     Kind::SP_SORTARRAY,            kExt | kSafe, kDirect,  DoArraySort},
    {Code::ARRAYCOPY,     Kind::SP_COPY_ARRAY,           kExt | kSafe, kDirect,  DoArrayCopy},
    {Code::REF,           Kind::SP_REF,                  kExt | kSafe, kDirect,  DoNotImplemented},
    {Code::REFBYNAME,     Kind::SP_REFBYNAME,            kExt | kSafe, kDirect,  DoNotImplemented},

    // Characters.
    {Code::ADDCHARA,     Kind::INT_ANY,        kSafe,        kDirect,  DoAddChara},
    {Code::ADDSPCHARA,   Kind::INT_ANY,        kSafe,        kDirect,  DoAddChara},
    {Code::ADDDEFCHARA,  Kind::VOID,           kExt | kSafe, kDirect,  DoAddDefChara},
    {Code::ADDVOIDCHARA, Kind::VOID,           kExt | kSafe, kDirect,  DoAddVoidChara},
    {Code::ADDCOPYCHARA, Kind::INT_ANY,        kSafe,        kDirect,  DoAddCopyChara},
    {Code::DELCHARA,     Kind::INT_ANY,        kSafe,        kDirect,  DoDelChara},
    {Code::DELALLCHARA,  Kind::VOID,           kExt | kSafe, kDirect,  DoDelAllChara},
    {Code::PICKUPCHARA,  Kind::INT_ANY,        kExt | kSafe, kDirect,  DoPickUpChara},
    {Code::COPYCHARA,    Kind::SP_SWAP,        kExt | kSafe, kDirect,  DoCopyChara},
    {Code::SWAPCHARA,    Kind::SP_SWAP,        kExt | kSafe, kDirect,  DoSwapChara},
    {Code::SORTCHARA,    Kind::SP_SORTCHARA,   kExt | kSafe, kDirect,  DoSortChara},
    {Code::RESET_STAIN,  Kind::INT_EXPRESSION, kExt | kSafe, kDirect,  DoResetStain},
    {Code::UPCHECK,      Kind::VOID,           kSafe,        kDirect,  DoUpCheck},
    {Code::CUPCHECK,     Kind::INT_EXPRESSION, kExt | kSafe, kDirect,  DoCUpCheck},

    // Debugging.
    {Code::DEBUGPRINT,      Kind::STR_NULLABLE,      kExt | kSafe | kDebug,            kDirect,  DoDebugPrint},
    {Code::DEBUGPRINTL,     Kind::STR_NULLABLE,      kExt | kSafe | kDebug | kNewLine, kDirect,  DoDebugPrint},
    {Code::DEBUGPRINTFORM,  Kind::FORM_STR_NULLABLE, kExt | kSafe | kDebug,            kDirect,  DoDebugPrint},
    {Code::DEBUGPRINTFORML, Kind::FORM_STR_NULLABLE, kExt | kSafe | kDebug | kNewLine, kDirect,  DoDebugPrint},
    {Code::DEBUGCLEAR,      Kind::VOID,              kExt | kSafe | kDebug,            kDirect,  DoDebugClear},
    {Code::ASSERT,          Kind::INT_EXPRESSION,    kExt | kSafe | kDebug,            kDirect,  DoAssert},
    {Code::THROW,           Kind::FORM_STR_NULLABLE, kExt | kSafe,                     kDirect,  DoThrow},
};
// clang-format on

// Serves every built-in function that is used as a statement.
constexpr Row kMethodRow = {Code::None, Kind::METHOD, kExt | kSafe, kDirect, DoMethod};

// Used by the constructor of TableInstruction for the rows of kRows and for kMethodRow. The result
// is a reference that is passed on to the base class, so a builder made locally here would not do.
const ArgumentBuilder& BuilderOf(const Row& row) {
  // The one keyword whose argument, an optional integer, is of no named kind.
  if (row.code == Code::INPUTMOUSEKEY) return ArgumentParser::GetNormalArgumentBuilder(u"I", 0);
  // INPUTMOUSEKEY must have been dealt with before this point, because the kind in its row is None
  // and describes no argument. The row of the built-in functions does come this way, with the kind
  // METHOD.
  return ArgumentParser::GetArgumentBuilder(row.kind);
}

// The instruction of a row.
class TableInstruction final : public AbstractInstruction {
 public:
  // The base class is initialized before row_, so its arguments have to come from the parameter;
  // reading row_ there would use a reference that is not yet bound.
  explicit TableInstruction(const Row& row) : AbstractInstruction(BuilderOf(row), row.flags), row_(row) {}

  // Lets a row take part in loading, for instance to find the function that a CALL names before
  // the script runs. The instruction itself keeps nothing of this: it is const and serves all
  // lines of its keyword, so a result belongs in the line or in the resolution.
  void SetJumpTo(InstructionLine& line, JumpResolution& resolution) const override {
    // Most rows have no target of their own to resolve. IF, for one, leaves `link` null, and then
    // the line stays as it is.
    if (row_.link) row_.link(line, resolution);
  }

  // The general way to run a line: for its first run, and for each run of a line whose row is
  // kChecked. For a direct row, the handler from Shortcut takes over afterwards, so both ways must
  // have the same effect.
  void DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const override {
    row_.run(exm, line, state);
  }

  // Tells the run loop what it may call directly from now on; null keeps the line on the checked
  // way. INPUT gives null because it is kChecked. DRAWLINE is direct and has no `choose`, so it
  // gives DoDrawLine. RETURNF is direct and has one, so ChooseReturnF picks the handler for this
  // very line.
  InstructionHandler Shortcut(InstructionLine& line) const override {
    // Comes first, so that a checked row can never get a shortcut, not even if it names a
    // `choose`.
    if (row_.pass != kDirect) return nullptr;
    // A `choose` looks at the parsed line, so the argument has to be there before the shortcut is
    // asked for. Its answer holds for that line alone and must not be reused for another line of
    // the same keyword.
    return row_.choose ? row_.choose(line) : row_.run;
  }

 private:
  // A reference, not a copy, so the row must live as long as the instruction. kRows and kMethodRow
  // do, being constants at namespace scope; a Row built on the spot would leave this dangling.
  const Row& row_;
};

// Searches the rows one by one, which is cheap enough because it happens once per keyword while
// the table is built. A code without a row is taken for a PRINT keyword and raises no error here,
// so a new keyword of any other kind needs a row in kRows.
std::shared_ptr<const AbstractInstruction> MakeInstruction(Code code) {
  for (const Row& row : kRows) {
    // The loop variable has to remain a reference. A copy would end with the iteration, while the
    // new instruction goes on referring to it.
    if (row.code == code) return std::make_shared<TableInstruction>(row);
  }
  // From here on the spelling decides. PRINT_ABL, PRINT_IMG and others that merely begin like a
  // PRINT have rows and were found above.
  const TextView keyword = FunctionIdentifier::Keyword(code);
  // Has to be tested before the general case, as these names begin with PRINT too.
  // getMatchFunction goes by the same prefix, so what becomes a PRINT_DATA_Instruction here is
  // also what ENDDATA closes.
  if (keyword.starts_with(u"PRINTDATA")) return std::make_shared<PRINT_DATA_Instruction>(keyword);
  // Gets the whole keyword, since there is no row to tell PRINT from its variants.
  return std::make_shared<PRINT_Instruction>(keyword);
}

// Owns the rows and the index over them. The index holds pointers and views into the rows, so a
// copy of a Table would still point into the one it was copied from; it is meant to be built once
// and stay where it is.
struct Table {
  // Adds the keywords first and the built-in functions second. The order settles name clashes: a
  // function that is called like a keyword finds the name taken and is left out.
  Table() {
// Turns the shared keyword list into codes. Keyword() turns the same list into spellings, so a
// keyword added to the list shows up in both.
#define VOKUNA_CODE(keyword) Code::keyword,
    // SET and None are put in front of this list by Keyword() and are not part of it, so neither
    // gets an entry here; assignment lines use SETFunction instead.
    for (const Code code : {VOKUNA_INSTRUCTION_KEYWORDS(VOKUNA_CODE)}) {
      // No method is given, so Method() is null and IsMethod() is false for all keywords.
      Add({FunctionIdentifier::Keyword(code), code, MakeInstruction(code)});
    }
#undef VOKUNA_CODE

    // One instruction does for all built-in functions, because they take the same kind of argument
    // and have the same flags. Their identifiers share it and differ in name and method; the
    // shared pointers keep it alive after this constructor is done.
    const auto run_method = std::make_shared<TableInstruction>(kMethodRow);
    for (const FunctionMethod* method : FunctionMethodCreator::GetMethodList()) {
      // Without the test, Add would still store an identifier that no lookup could reach, because
      // the index keeps the entry it already has. The code is None for each of these functions, so
      // tell them apart by Method(), not by Code().
      if (!by_name.contains(method->Name())) Add({method->Name(), Code::None, run_method, method});
    }
  }

  // Takes the identifier by value and moves it into the deque, so callers can pass a temporary
  // built in place.
  void Add(FunctionIdentifier identifier) {
    // The index must refer to the stored element. The parameter is gone when Add returns, and a
    // view of its name would go with it.
    const FunctionIdentifier& kept = identifiers.emplace_back(std::move(identifier));
    // The key is a view of the name inside the stored identifier, so the identifier has to be in
    // its final place by now. An existing entry of that name would be left untouched.
    by_name.emplace(kept.Name(), &kept);
  }

  // A deque, because adding at its end leaves the elements already there in place. A vector would
  // move them as it grows, and the pointers and name views in by_name would dangle. Nothing may be
  // erased from it either.
  std::deque<FunctionIdentifier> identifiers;
  // Owns neither its keys nor its values; both point into `identifiers`, which is declared first
  // and so is destroyed last.
  FunctionIdentifier::Dictionary by_name;
};

}  // namespace

// The pointers in the result stay good for as long as the table exists, so a line can keep the one
// it found instead of looking its keyword up again.
const FunctionIdentifier::Dictionary& FunctionIdentifier::GetInstructionNameDic() {
  // Built during the first call, and once even if several threads arrive together. Nothing that
  // the construction runs, such as the argument builders or GetMethodList, may call this function,
  // as entering it again before the table is complete is undefined.
  static const Table table;
  return table.by_name;
}

}  // namespace vokuna
