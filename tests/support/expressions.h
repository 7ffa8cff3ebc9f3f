#pragma once

#include "app/global_static.h"
#include "script/expression_mediator.h"
#include "script/expression_parser.h"
#include "script/lexical_analyzer.h"

namespace vokuna {

// The stages of one expression in the running game, each on top of the one before.

inline ExpressionMediator& Context() { return *GlobalStatic::EMediator; }

inline WordCollection Lex(TextView source) {
  StringStream stream(source);
  return LexicalAnalyzer::Analyse(stream, LexEndWith::EoL, LexAnalyzeFlag::AllowAssignment);
}

inline TermPtr Parse(TextView source) {
  WordCollection words = Lex(source);
  return ExpressionParser::ReduceExpressionTerm(words, TermEndWith::EoL);
}

inline TermPtr Fold(TextView source) { return Parse(source)->Restructure(Context()); }

inline Text ValueOf(TextView source) { return Fold(source)->GetValue(Context())->ToString(); }

}  // namespace vokuna
