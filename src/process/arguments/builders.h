/*
 * Declares functions with one shape: each takes the ArgumentReader, which gives access to the
 * instruction's line, code, signature and remaining text, and returns an owned ArgumentPtr record.
 * A builder reads its text or terms from the reader, checks them, and stores the result in the
 * record type that suits the instruction. Problems that leave the line usable are reported through
 * the reader as warnings, while a refusal ends the build at that point. Because several
 * instructions can share a builder, some of them look at the reader's function code to choose
 * between variants.
 */
#pragma once

#include "process/arguments/argument_builder.h"

// The function of every argument builder, grouped as their files are. ArgumentParser pairs each with its signature.
namespace vokuna::Builders {

// expression_builders.cpp
ArgumentPtr Void(ArgumentReader& reader);
ArgumentPtr IntExpression(ArgumentReader& reader);
// Takes a missing argument as 0 in silence, where IntExpression does the same with a warning.
ArgumentPtr IntExpressionNullable(ArgumentReader& reader);
ArgumentPtr StrExpression(ArgumentReader& reader);
ArgumentPtr Expression(ArgumentReader& reader);
ArgumentPtr Expressions(ArgumentReader& reader);
ArgumentPtr IntAny(ArgumentReader& reader);
ArgumentPtr TwoIntegers(ArgumentReader& reader);
ArgumentPtr Case(ArgumentReader& reader);
ArgumentPtr Method(ArgumentReader& reader);

// output_builders.cpp
ArgumentPtr Str(ArgumentReader& reader);
// Accepts an empty rest of line, which Str refuses.
ArgumentPtr StrNullable(ArgumentReader& reader);
ArgumentPtr FormStr(ArgumentReader& reader);
ArgumentPtr FormStrNullable(ArgumentReader& reader);
ArgumentPtr FormStrAny(ArgumentReader& reader);
ArgumentPtr PrintV(ArgumentReader& reader);
ArgumentPtr PrintData(ArgumentReader& reader);
ArgumentPtr StrData(ArgumentReader& reader);
ArgumentPtr Bar(ArgumentReader& reader);
ArgumentPtr Button(ArgumentReader& reader);
ArgumentPtr SetColor(ArgumentReader& reader);

// assignment_builder.cpp
ArgumentPtr Set(ArgumentReader& reader);

// flow_builders.cpp
ArgumentPtr Call(ArgumentReader& reader);
ArgumentPtr CallForm(ArgumentReader& reader);
ArgumentPtr CallF(ArgumentReader& reader);
ArgumentPtr CallFormF(ArgumentReader& reader);
ArgumentPtr ForNext(ArgumentReader& reader);
ArgumentPtr Ref(ArgumentReader& reader);
ArgumentPtr RefByName(ArgumentReader& reader);

// variable_builders.cpp
ArgumentPtr Times(ArgumentReader& reader);
ArgumentPtr Power(ArgumentReader& reader);
ArgumentPtr SwapVar(ArgumentReader& reader);
ArgumentPtr Bit(ArgumentReader& reader);
ArgumentPtr GetInt(ArgumentReader& reader);

// array_builders.cpp
ArgumentPtr VarSize(ArgumentReader& reader);
ArgumentPtr VarSet(ArgumentReader& reader);
ArgumentPtr CVarSet(ArgumentReader& reader);
ArgumentPtr ArrayRemove(ArgumentReader& reader);
ArgumentPtr ArrayShift(ArgumentReader& reader);
ArgumentPtr ArraySort(ArgumentReader& reader);
ArgumentPtr ArrayCopy(ArgumentReader& reader);
ArgumentPtr SortChara(ArgumentReader& reader);
ArgumentPtr Split(ArgumentReader& reader);
ArgumentPtr HtmlSplit(ArgumentReader& reader);

// input_builders.cpp
ArgumentPtr Input(ArgumentReader& reader);
ArgumentPtr InputS(ArgumentReader& reader);
ArgumentPtr TimedInput(ArgumentReader& reader);

// save_builders.cpp
ArgumentPtr SaveData(ArgumentReader& reader);
// The result can be null: a variable listed twice draws a warning and yields no record, so a
// caller has to test the pointer. SaveChara does the same for a repeated number.
ArgumentPtr SaveVar(ArgumentReader& reader);
ArgumentPtr SaveChara(ArgumentReader& reader);

}  // namespace vokuna::Builders
