/*
 * Pairs block openers with their branches and closers by keeping a stack of open blocks, and
 * writes the links between the lines. Visit takes the lines in order: Admits turns away what the
 * innermost block may not hold, then Match picks a handler by function code. Openers are pushed,
 * branches are chained through NextBranch, and closers pop the stack and set JumpTo. A closer
 * normally has to fit the innermost block; CASE, CASEELSE and ENDSELECT may instead unwind to an
 * open SELECTCASE. EndFunction has to follow the last line, since it rejects what is left and
 * empties the stack for the next function.
 */
#include "loader/block_checker.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "loader/line_findings.h"
#include "loader/logical_line.h"
#include "platform/text.h"
#include "process/arguments/argument.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "variables/variable_term.h"
#include "variables/variable_token.h"

namespace vokuna {
namespace {

using Code = FunctionCode;

template <typename... Codes>
bool Is(const InstructionLine& line, Codes... codes) {
  return ((line.FunctionCode() == codes) || ...);
}

bool IsLoop(const InstructionLine& line) { return Is(line, Code::REPEAT, Code::FOR, Code::WHILE, Code::DO); }

bool IsDataBlock(const InstructionLine& line) { return line.Function().IsDataBlock(); }

// The cast is unchecked, so the caller must know that IsDataBlock holds for the line.
DataBlockLine::DataList& EntriesOf(InstructionLine& block) { return static_cast<DataBlockLine&>(block).dataList; }

bool IsCallList(const InstructionLine& line) {
  return Is(line, Code::TRYCALLLIST, Code::TRYJUMPLIST, Code::TRYGOTOLIST);
}

bool AwaitsCatch(const InstructionLine& line) { return (line.Function().Flags() & FunctionIdentifier::IS_TRYC) != 0; }

const Text& Keyword(const InstructionLine& line) { return line.Function().Name(); }

// Used only for messages: the keyword that should have closed this opener.
TextView Closer(const InstructionLine& opener) { return FunctionIdentifier::getMatchFunction(opener.FunctionCode()); }

void RejectStray(InstructionLine& line, TextView missing_opener) {
  RejectLine(line, Concat(u"対応する", missing_opener, u"のない", Keyword(line), u"です"));
}

// For loops and NOSKIP blocks, whose closers must find their way back to the opener as well as the
// other way round.
void LinkBothWays(InstructionLine& opener, InstructionLine& closer) {
  opener.JumpTo = &closer;
  closer.JumpTo = &opener;
}

// The element of COUNT that a FOR line counts with, when it is a constant one.
std::optional<Int> CountIndex(const InstructionLine& line) {
  // The test for FOR comes first because it is what makes the cast of the argument below valid.
  if (!Is(line, Code::FOR) || !line.Argument) return std::nullopt;
  const VariableTerm& counter = *static_cast<const SpForNextArgment&>(*line.Argument).Cnt;
  // An index that is not constant cannot be compared with another loop's, so such a counter yields
  // nothing, just like a variable other than COUNT. COUNT:2 yields 2.
  if (counter.Identifier().Code() != VariableCode::COUNT || !counter.isAllConst()) return std::nullopt;
  return counter.getEl1forArg();
}

// Needs a parsed argument; CloseSelect therefore passes only CASE lines that are not in error. One
// condition of the wrong type is enough to reject the line.
void CheckConditions(InstructionLine& line, OperandType selected) {
  const auto& conditions = static_cast<const CaseArgument&>(*line.Argument).CaseExps;
  if (conditions.empty()) RejectLine(line, u"CASEの引数がありません");
  for (const CaseExpression& condition : conditions) {
    if (condition.GetOperandType() != selected) RejectLine(line, u"CASEの引数の型がSELECTCASEと一致しません");
  }
}

}  // namespace

void BlockChecker::Visit(LogicalLine& line) {
  if (InstructionLine* instruction = line.AsInstruction()) {
    // A line that Admits turned away never reaches Match, so it cannot change the stack. An IF
    // inside a TRYCALLLIST block, for instance, opens nothing.
    if (Admits(*instruction)) Match(*instruction);
  } else if (line.AsGotoLabel()) {
    CheckGotoLabel(line);
  }
}

// Goes from the innermost block outwards and puts the error on the opener, as there is no closing
// line to blame.
void BlockChecker::EndFunction() {
  while (!blocks_.empty()) {
    InstructionLine& opener = Pop();
    RejectLine(opener, Concat(Keyword(opener), u"に対応する", Closer(opener), u"が見つかりません"));
  }
}

// A reload checks lines that are linked already, so here and in AddBranch the old link is dropped.
void BlockChecker::Open(InstructionLine& line) {
  line.NextBranch = nullptr;
  // With the opener as its own last branch, AddBranch can hang the first branch on it without a
  // special case.
  blocks_.push_back({&line, &line});
}

void BlockChecker::AddBranch(InstructionLine& line) {
  line.NextBranch = nullptr;
  // The exchange records the new line as the last branch and hands back the previous one, which is
  // then linked to it. IF, ELSEIF and ELSE thus become a chain in source order. A block must be
  // open.
  std::exchange(blocks_.back().last_branch, &line)->NextBranch = &line;
}

InstructionLine& BlockChecker::Pop() {
  // The line is fetched before pop_back destroys the stack entry. The line itself is not owned by
  // the stack, so the reference stays valid. Callers make sure that the stack is not empty.
  InstructionLine& opener = *blocks_.back().opener;
  blocks_.pop_back();
  return opener;
}

InstructionLine* BlockChecker::TopIf(FunctionCode code) const {
  return !blocks_.empty() && Is(*blocks_.back().opener, code) ? blocks_.back().opener : nullptr;
}

InstructionLine* BlockChecker::TopIf(Test test) const {
  return !blocks_.empty() && test(*blocks_.back().opener) ? blocks_.back().opener : nullptr;
}

// Looks through the whole stack, unlike TopIf, which sees only the innermost block.
bool BlockChecker::IsOpen(FunctionCode code) const {
  return std::any_of(blocks_.begin(), blocks_.end(), [&](const OpenBlock& block) { return Is(*block.opener, code); });
}

// Some blocks hold only their own kinds of line. That also keeps them from nesting in one another.
bool BlockChecker::Admits(InstructionLine& line) {
  if (blocks_.empty()) return true;
  const InstructionLine& top = *blocks_.back().opener;
  TextView complaint = u"構文に使用できない命令'";
  bool admitted = true;
  if (IsDataBlock(top)) {
    // ENDDATA is allowed here but not in an open DATALIST, so a DATALIST must be closed before its
    // data block can be.
    admitted = Is(line, Code::DATA, Code::DATAFORM, Code::DATALIST, Code::ENDLIST, Code::ENDDATA);
  } else if (Is(top, Code::DATALIST)) {
    admitted = Is(line, Code::DATA, Code::DATAFORM, Code::ENDLIST);
  } else if (IsCallList(top)) {
    admitted = Is(line, Code::FUNC, Code::ENDFUNC);
  } else if (Is(top, Code::SELECTCASE) && !top.NextBranch) {
    admitted = Is(line, Code::CASE, Code::CASEELSE, Code::ENDSELECT);
    complaint = u"構文の分岐の外に命令'";
  }
  if (!admitted) RejectLine(line, Concat(Keyword(top), complaint, Keyword(line), u"'が含まれています"));
  return admitted;
}

// Labels are not instructions and so bypass Admits. The blocks that take only their own kinds of
// line need this separate check.
void BlockChecker::CheckGotoLabel(LogicalLine& label) {
  if (TopIf(IsDataBlock) || TopIf(Code::DATALIST) || TopIf(IsCallList)) {
    RejectLine(label, Concat(Keyword(*blocks_.back().opener), u"構文中に$ラベルを定義することはできません"));
  }
}

void BlockChecker::Match(InstructionLine& line) {
  // clang-format off
  switch (line.FunctionCode()) {
    // These are opened even when the line is in error, so that their branches and closers still
    // find an opener and do not add errors of their own.
    case Code::IF: case Code::SELECTCASE:
    case Code::WHILE: case Code::DO:        return Open(line);
    case Code::ELSEIF: case Code::ELSE:     return AddElse(line);
    case Code::ENDIF:                       return CloseIf(line);
    case Code::CASE: case Code::CASEELSE:   return AddCase(line);
    case Code::ENDSELECT:                   return CloseSelect(line);
    case Code::REPEAT:                      return OpenRepeat(line);
    case Code::FOR:                         return OpenFor(line);
    case Code::REND: case Code::NEXT:
    case Code::WEND: case Code::LOOP:       return CloseLoop(line);
    case Code::CONTINUE: case Code::BREAK:  return LinkToLoop(line);
    case Code::CATCH:                       return OpenCatch(line);
    case Code::ENDCATCH:                    return CloseCatch(line);
    case Code::FUNC:                        return AddFunc(line);
    case Code::ENDFUNC:                     return CloseCallList(line);
    case Code::DATALIST:                    return OpenDataList(line);
    case Code::DATA: case Code::DATAFORM:   return AddData(line);
    case Code::ENDLIST:                     return CloseDataList(line);
    case Code::ENDDATA:                     return CloseData(line);
    case Code::NOSKIP:                      return OpenNoSkip(line);
    case Code::ENDNOSKIP:                   return CloseNoSkip(line);
    default:                                break;
  }
  // clang-format on
  if (IsDataBlock(line)) return OpenData(line);
  // A TRYC line is opened even in error, which keeps its CATCH from being rejected. A call list in
  // error is not opened.
  if (AwaitsCatch(line) || (IsCallList(line) && !line.IsError())) Open(line);
}

void BlockChecker::AddElse(InstructionLine& line) {
  if (!TopIf(Code::IF)) return RejectLine(line, Concat(u"IF～ENDIFの外で", Keyword(line), u"文が使われました"));
  if (Is(*blocks_.back().last_branch, Code::ELSE)) {
    // Only a warning: the line still joins the chain below.
    WarnOfLine(line, Concat(u"ELSE文より後で", Keyword(line), u"文が使われました"));
  }
  AddBranch(line);
}

void BlockChecker::CloseIf(InstructionLine& line) {
  if (!TopIf(Code::IF)) return RejectLine(line, u"対応するIFの無いENDIF文です");
  // The range expression is evaluated once, so the block is popped a single time before its
  // branches are pointed at ENDIF.
  for (InstructionLine* branch : Pop().IfCaseList()) branch->JumpTo = &line;
}

void BlockChecker::AddCase(InstructionLine& line) {
  if (TopIf(Code::SELECTCASE)) {
    if (Is(*blocks_.back().last_branch, Code::CASEELSE)) {
      WarnOfLine(line, Concat(u"CASEELSE文より後で", Keyword(line), u"文が使われました"));
    }
    AddBranch(line);
  } else if (IsOpen(Code::SELECTCASE)) {
    // The line is rejected and not added as a branch, but SELECTCASE is innermost again, so the
    // next CASE is handled normally.
    UnwindToSelect(line);
  } else {
    RejectLine(line, Concat(u"SELECTCASE～ENDSELECTの外で", Keyword(line), u"文が使われました"));
  }
}

void BlockChecker::CloseSelect(InstructionLine& line) {
  if (!TopIf(Code::SELECTCASE)) {
    if (!IsOpen(Code::SELECTCASE)) return RejectLine(line, u"対応するSELECTCASEの無いENDSELECT文です");
    UnwindToSelect(line);
    // The unwinding has already rejected this ENDSELECT, so the block is dropped without links or
    // type checks.
    Pop();
    return;
  }
  InstructionLine& select = Pop();
  select.JumpTo = &line;
  // The checks below read the argument of SELECTCASE, which a line in error may not have.
  if (select.IsError()) return;
  const TermPtr& selected = static_cast<const ExpressionArgument&>(*select.Argument).Term;
  if (!selected) return RejectLine(select, u"SELECTCASEの引数がありません");
  for (InstructionLine* branch : select.IfCaseList()) {
    branch->JumpTo = &line;
    // CASEELSE has no conditions to compare, and a CASE already in error is left alone.
    if (!branch->IsError() && Is(*branch, Code::CASE)) CheckConditions(*branch, selected->GetOperandType());
  }
}

// Drops the blocks that were left open inside the innermost SELECTCASE, and blames the line that found them.
void BlockChecker::UnwindToSelect(InstructionLine& line) {
  // A SELECTCASE must be open somewhere, or the loop would pop an empty stack. With an IF left
  // open in a branch, the next CASE pops that IF and is blamed for the missing ENDIF.
  while (!TopIf(Code::SELECTCASE)) {
    const InstructionLine& opener = Pop();
    RejectLine(line, Concat(Keyword(opener), u"文に対応する", Closer(opener), u"がない状態で", Keyword(line),
                            u"文に到達しました"));
  }
}

// REPEAT counts with COUNT:0, so it upsets an enclosing loop that does the same.
void BlockChecker::OpenRepeat(InstructionLine& line) {
  // Looks at all enclosing blocks, not just the innermost, since an outer loop on the same counter
  // is upset as well. Two enclosing REPEATs give two warnings.
  for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
    if (Is(*block->opener, Code::REPEAT)) {
      WarnOfLine(line, u"REPEAT文が入れ子にされています（無限ループの恐れがあります）");
    } else if (CountIndex(*block->opener) == 0) {
      WarnOfLine(line, u"カウンタ変数にCOUNT:0を用いたFOR文の中でREPEATが呼び出されています");
    }
  }
  // A REPEAT in error opens nothing, so its REND will not find it.
  if (!line.IsError()) Open(line);
}

void BlockChecker::OpenFor(InstructionLine& line) {
  // The counter is needed now to compare it with the enclosing loops, so the argument is parsed
  // before CountIndex reads it.
  ArgumentParser::SetArgumentTo(&line);
  if (const auto index = CountIndex(line)) {
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
      if (Is(*block->opener, Code::REPEAT) && index == 0) {
        WarnOfLine(line,
                   u"REPEAT文の中でカウンタ変数にCOUNT:0を用いたFORが使われています（無限ループの恐れがあります）");
      } else if (CountIndex(*block->opener) == index) {
        WarnOfLine(line, Concat(u"カウンタ変数にCOUNT:", *index,
                                u"を用いたFOR文が入れ子にされています（無限ループの恐れがあります）"));
      }
    }
  }
  if (!line.IsError()) Open(line);
}

void BlockChecker::CloseLoop(InstructionLine& line) {
  // Deriving the opener from the closer lets one handler serve all four loops. The loop must be
  // innermost: with FOR, IF, NEXT the NEXT is rejected and FOR stays open.
  const Code kind = FunctionIdentifier::getParentFunc(line.FunctionCode());
  if (!TopIf(kind)) {
    return RejectLine(line,
                      Concat(u"対応する", FunctionIdentifier::Keyword(kind), u"の無い", Keyword(line), u"文です"));
  }
  LinkBothWays(Pop(), line);
}

void BlockChecker::LinkToLoop(InstructionLine& line) {
  // Searches from the innermost block outwards and passes over blocks that are not loops, so BREAK
  // inside an IF finds the loop around it.
  const auto loop =
      std::find_if(blocks_.rbegin(), blocks_.rend(), [](const OpenBlock& block) { return IsLoop(*block.opener); });
  if (loop == blocks_.rend()) {
    return RejectLine(line, Concat(u"REPEAT, FOR, WHILE, DOの中以外で", Keyword(line), u"文が使われました"));
  }
  // Points to the opener because the closer has not been seen yet. The opener gets its own link to
  // the closer in CloseLoop.
  line.JumpTo = loop->opener;
}

void BlockChecker::OpenCatch(InstructionLine& line) {
  if (!TopIf(AwaitsCatch)) return RejectLine(line, u"対応するTRYC系命令がありません");
  // CATCH closes the TRYC block and opens its own in its place, so the pop has to come before
  // Open. The links run from the TRYC line to CATCH, and from there to ENDCATCH in CloseCatch.
  Pop().NextBranch = &line;
  Open(line);
}

void BlockChecker::CloseCatch(InstructionLine& line) {
  if (!TopIf(Code::CATCH)) return RejectStray(line, u"CATCH");
  Pop().NextBranch = &line;
}

void BlockChecker::AddFunc(InstructionLine& line) {
  InstructionLine* list = TopIf(IsCallList);
  if (!list) return RejectStray(line, u"TRYCALLLIST系命令");
  // The error falls on the list as a whole, not on the FUNC line, which is left out of the chain.
  if (!line.Argument) return RejectLine(*list, Concat(u"TRYCALLLIST系命令中に無効な", Keyword(line), u"が存在します"));
  // A TRYGOTOLIST entry may name only a target, so bracketed sub-names and arguments are both
  // refused.
  if (Is(*list, Code::TRYGOTOLIST)) {
    const auto& call = static_cast<const CallSiteArgument&>(*line.Argument);
    if (!call.SubNames.empty()) return RejectLine(line, u"TRYGOTOLISTの呼び出し対象に[～～]が設定されています");
    if (!call.RowArgs.empty()) return RejectLine(line, u"TRYGOTOLISTの呼び出し対象に引数が設定されています");
  }
  AddBranch(line);
}

void BlockChecker::CloseCallList(InstructionLine& line) {
  if (!TopIf(IsCallList)) return RejectStray(line, u"TRYCALLLIST系命令");
  // Only the opener is linked. The FUNC lines were chained to it as they came.
  Pop().JumpTo = &line;
}

void BlockChecker::OpenData(InstructionLine& line) {
  if (line.IsError()) return;
  // Entries from an earlier check of the same line would otherwise stay in the list beside the new
  // ones.
  EntriesOf(line).clear();
  Open(line);
}

void BlockChecker::OpenDataList(InstructionLine& line) {
  if (!TopIf(IsDataBlock)) return RejectStray(line, u"PRINTDATA系命令");
  // One shared group is enough, because Admits does not let a DATALIST stand inside another.
  data_group_.clear();
  Open(line);
}

void BlockChecker::AddData(InstructionLine& line) {
  // Lines in a DATALIST are gathered into one entry; a line directly in the block becomes an entry
  // by itself. DATA a followed by a DATALIST with b and c gives the entries {a} and {b, c}.
  if (TopIf(Code::DATALIST)) return data_group_.push_back(&line);
  InstructionLine* block = TopIf(IsDataBlock);
  if (!block) return RejectStray(line, u"PRINTDATA系命令");
  EntriesOf(*block).push_back({&line});
}

void BlockChecker::CloseDataList(InstructionLine& line) {
  if (!TopIf(Code::DATALIST)) return RejectStray(line, u"DATALIST");
  if (data_group_.empty()) {
    WarnOfLine(line, u"DATALIST命令に表示データが与えられていません（このDATALISTは空文字列を表示します）");
  }
  // Popping first makes the data block innermost again. OpenDataList allowed the list only there,
  // so the cast in EntriesOf holds. An empty group is added as well.
  Pop();
  EntriesOf(*blocks_.back().opener).push_back(data_group_);
}

void BlockChecker::CloseData(InstructionLine& line) {
  if (!TopIf(IsDataBlock)) return RejectStray(line, u"PRINTDATA系命令もしくはSTRDATA");
  InstructionLine& block = Pop();
  if (EntriesOf(block).empty()) {
    WarnOfLine(line, Concat(Keyword(block), u"命令に表示データがありません（この命令は無視されます）"));
  }
  block.JumpTo = &line;
}

void BlockChecker::OpenNoSkip(InstructionLine& line) {
  // Searches the whole stack, so a NOSKIP nested at any depth is rejected. Being in error it is
  // not opened, and the outer block stays the one that ENDNOSKIP can close.
  if (IsOpen(Code::NOSKIP)) RejectLine(line, u"NOSKIP系命令が入れ子にされています");
  if (!line.IsError()) Open(line);
}

void BlockChecker::CloseNoSkip(InstructionLine& line) {
  if (!TopIf(Code::NOSKIP)) return RejectStray(line, u"NOSKIP系命令");
  LinkBothWays(Pop(), line);
}

}  // namespace vokuna
