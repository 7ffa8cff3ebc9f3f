/*
 * Follows the bracketed directives of one file and tells whether the lines between them count.
 * ReadDirective checks the form of a directive, and AddKeyWord then opens, continues or closes a
 * block. Of the two stacks, awaited_ tells what may come next and enclosing_ holds the states to
 * return to, while branch_ is the state now in force. Directives have to arrive in source order,
 * those in disabled stretches too, or the nesting is lost.
 */
#include "loader/preprocessor.h"

#include <algorithm>

#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "loader/logical_line.h"
#include "platform/sequences.h"
#include "platform/text.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"

namespace vokuna {
namespace {

// Only the existence of the macro counts, not its content.
bool IsDefined(TextView macro) { return GlobalStatic::IdentifierDictionary->GetMacro(macro) != nullptr; }

// Returns false, after a warning, for an unknown directive and for an argument that is missing or superfluous.
bool CheckForm(TextView directive, TextView argument, const LineSource& source) {
  constexpr TextView kWithoutArgument[] = {u"ELSE", u"ENDIF", u"IF_DEBUG", u"IF_NDEBUG", u"SKIPSTART", u"SKIPEND"};
  if (directive == u"IF" || directive == u"ELSEIF") {
    if (!argument.empty()) return true;
    source.Warn(Concat(directive, u"に引数がありません"));
  } else if (IsOneOf(directive, kWithoutArgument)) {
    if (argument.empty()) return true;
    source.Warn(Concat(directive, u"に余分な引数があります"));
  } else {
    source.Warn(u"認識できないプリプロセッサです");
  }
  return false;
}

}  // namespace

bool PPState::IsDirective(const StringStream& stream) { return stream.Current() == u'[' && stream.Next() != u'['; }

void PPState::ReadDirective(StringStream& stream, const LineSource& source) {
  stream.ShiftNext();
  const TextView directive = LexicalAnalyzer::ReadSingleIdentifier(stream);
  LexicalAnalyzer::SkipWhiteSpace(stream);
  const TextView argument = LexicalAnalyzer::ReadSingleIdentifier(stream);
  if (directive.empty() || stream.Current() != u']') source.Warn(u"[]の使い方が不正です");
  // A directive of the wrong form changes no state. A missing "]" alone draws a warning, but the
  // directive still takes effect.
  if (CheckForm(directive, argument, source)) AddKeyWord(directive, argument, source);
  // Inside a skip block an [IF] or [ELSE] has just set the branch by its own test and could have
  // enabled it. This turns it off again until [SKIPEND] clears the flag.
  if (skipping_) branch_.disabled = true;
  stream.ShiftNext();
  if (!stream.EOS()) source.Warn(Concat(u'[', directive, u"]の後ろは無視されます。"));
}

void PPState::AddKeyWord(TextView directive, TextView argument, const LineSource& source) {
  if (directive == u"IF") {
    Open(Awaits::Branch, IsDefined(argument));
  } else if (directive == u"IF_DEBUG") {
    Open(Awaits::Branch, Program::debugMode);
  } else if (directive == u"IF_NDEBUG") {
    Open(Awaits::Branch, !Program::debugMode);
  } else if (directive == u"ELSEIF") {
    if (PopAwaited() != Awaits::Branch) return source.Warn(u"不適切な[ELSEIF]です");
    // Puts back the entry that was just popped, so another [ELSEIF] or an [ELSE] may follow.
    Continue(Awaits::Branch, IsDefined(argument));
  } else if (directive == u"ELSE") {
    if (PopAwaited() != Awaits::Branch) return source.Warn(u"不適切な[ELSE]です");
    // With a true condition the branch is enabled exactly when no earlier one was. Awaiting EndIf
    // refuses a second [ELSE].
    Continue(Awaits::EndIf, true);
  } else if (directive == u"ENDIF") {
    const Awaits awaited = PopAwaited();
    if (awaited != Awaits::Branch && awaited != Awaits::EndIf) return source.Warn(u"対応する[IF]のない[ENDIF]です");
    Close();
  } else if (directive == u"SKIPSTART") {
    // Skip blocks do not nest: a second start opens nothing, so a single [SKIPEND] ends the block.
    if (skipping_) return source.Warn(u"[SKIPSTART]が重複して使用されています");
    Open(Awaits::SkipEnd, false);
    skipping_ = true;
  } else {
    // Only SKIPEND can be left here, since CheckForm has turned unknown words away.
    if (PopAwaited() != Awaits::SkipEnd) return source.Warn(u"[SKIPSTART]と対応しない[SKIPEND]です");
    skipping_ = false;
    Close();
  }
}

// The block's own test decides alone, so it can enable lines inside a disabled [IF].
void PPState::Open(Awaits awaits, bool enabled) {
  awaited_.push_back(awaits);
  enclosing_.push_back(branch_);
  branch_ = {.disabled = !enabled, .block_done = enabled};
}

void PPState::Continue(Awaits awaits, bool condition) {
  awaited_.push_back(awaits);
  // After a false [IF], a true [ELSEIF] gives disabled = false and block_done = true; a following
  // [ELSE] then finds block_done set and is disabled.
  branch_ = {.disabled = branch_.block_done || !condition, .block_done = branch_.block_done || condition};
}

void PPState::Close() {
  // There is an entry to take: Open pushes to both stacks, and each caller has just popped an
  // entry of awaited_.
  branch_ = enclosing_.back();
  enclosing_.pop_back();
}

PPState::Awaits PPState::PopAwaited() {
  if (awaited_.empty()) return Awaits::Nothing;
  const Awaits awaited = awaited_.back();
  awaited_.pop_back();
  return awaited;
}

void PPState::FileEnd(TextView filename) const {
  if (awaited_.empty()) return;
  // The warning concerns the file as a whole, hence no line number and no source text.
  const ScriptPosition position(filename, -1, std::nullopt);
  ParserMediator::Warn(awaited_.back() == Awaits::SkipEnd ? u"[SKIPEND]がありません" : u"[ENDIF]がありません",
                       &position, 1);
}

}  // namespace vokuna
