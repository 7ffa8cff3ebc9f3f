/*
 * Parses an assignment line and picks the form of record that suits its operator and values. Set
 * first reads the left side, which the line keeps apart from the argument text, and then branches
 * on the type of the variable. The right side becomes a single stored value, a list of values, an
 * added constant or a compound operation. Each form ends in SET_Instruction, which makes the final
 * record. The variable is moved along this chain, so a function must not use it after passing it
 * on.
 */
#include <algorithm>

#include "app/config.h"
#include "platform/arithmetic.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"
#include "process/instructions/assignment_instruction.h"
#include "script/expression_parser.h"
#include "script/operator_method_manager.h"
#include "variables/variable_term.h"

namespace vokuna::Builders {
namespace {

VariableTermPtr ReadDestination(const ArgumentReader& reader) {
  WordCollection words = reader.Line().PopAssignmentDestStr();
  const TermList terms = ExpressionParser::ReduceArguments(words, ArgsEndWith::EoL, false);
  if (terms.empty() || !terms[0]) reader.Refuse(u"代入文の左辺の読み取りに失敗しました");
  if (terms.size() > 1) reader.Refuse(u"代入文の左辺に余分な','があります");
  const VariableTerm* variable = terms[0]->AsVariable();
  if (!variable) reader.Refuse(u"代入文の左辺に変数以外を指定することはできません");
  if (variable->Identifier().IsConst()) reader.Refuse(u"代入文の左辺に変更できない変数を指定することはできません");
  // Folded only after the tests, so that they see the term as written. Folding has to leave a
  // variable, as Set uses the result without a null test.
  return ToVariable(reader.Fold(terms[0]));
}

TermList ReadValues(ArgumentReader& reader) {
  TermList values = reader.popTerms();
  // Only the first value is tested here. A blank further on, as in 1,,3, is refused by
  // CheckedValue when the list is stored.
  if (values.empty() || !values[0]) reader.Refuse(u"代入文の右辺の読み取りに失敗しました");
  return values;
}

// The value folded, if the variable can hold it.
TermPtr CheckedValue(const ArgumentReader& reader, const VariableTerm& variable, const TermPtr& value) {
  if (!value) reader.Refuse(u"代入式の右辺の値は省略できません");
  if (value->IsString() != variable.IsString()) {
    reader.Refuse(variable.IsString() ? u"文字列変数に数値型は代入できません" : u"数値型変数に文字列は代入できません");
  }
  return reader.Fold(value);
}

ArgumentPtr Store(VariableTermPtr variable, TermPtr value) {
  SpSetArgument record;
  // Has to read the value before it is moved into the record.
  NoteConstant(record, *value);
  record.VariableDest = std::move(variable);
  record.Term = std::move(value);
  return SET_Instruction::Specialize(std::move(record));
}

ArgumentPtr AddConstant(VariableTermPtr variable, Int amount) {
  SpSetArgument record;
  record.VariableDest = std::move(variable);
  // X += 5 and a stored 5 both have IsConst and a ConstInt of 5. AddConst tells them apart, and
  // Term is not set here.
  record.IsConst = record.AddConst = true;
  record.ConstInt = amount;
  return SET_Instruction::Specialize(std::move(record));
}

ArgumentPtr Compound(const ArgumentReader& reader, VariableTermPtr variable, OperatorCode op, const TermPtr& operand) {
  SpSetArgument record;
  // Uses the variable before it is moved below. For X *= Y this is the folded X * Y, while the
  // operand is also passed on by itself.
  record.Term = reader.Fold(OperatorMethodManager::ReduceBinaryTerm(op, variable, operand));
  record.VariableDest = std::move(variable);
  return SET_Instruction::SpecializeCompound(std::move(record), op, operand);
}

ArgumentPtr StoreValues(const ArgumentReader& reader, VariableTermPtr variable, TermList values) {
  for (TermPtr& value : values) value = CheckedValue(reader, *variable, value);
  if (values.size() == 1) return Store(std::move(variable), std::move(values[0]));

  SpSetArrayArgument record;
  record.IsConst = std::all_of(values.begin(), values.end(), [](const TermPtr& value) { return value->AsConstant(); });
  // CheckedValue has held all values to the variable's type, so only one of the two lists is
  // filled: 1, 2, 3 for an integer variable puts three numbers into ConstIntList. A single value
  // that is not constant leaves both lists empty.
  if (record.IsConst) {
    for (const TermPtr& value : values) {
      if (value->IsString()) {
        record.ConstStrList.push_back(value->AsConstant()->Str());
      } else {
        record.ConstIntList.push_back(value->AsConstant()->Int());
      }
    }
  }
  record.VariableDest = std::move(variable);
  record.TermList = std::move(values);
  return SET_Instruction::Specialize(std::move(record));
}

ArgumentPtr StringAssignment(ArgumentReader& reader, VariableTermPtr variable, OperatorCode op) {
  switch (op) {
    case OperatorCode::Assignment:
      if (Config::SystemIgnoreStringSet) {
        reader.Refuse(u"文字列代入は禁止されています（'=を用いるかコンフィグオプションを変えてください)");
      }
      LexicalAnalyzer::SkipHalfSpace(reader.Stream());
      // The rest of the line is one formatted string and gives a single value. Storing several
      // strings takes the AssignmentStr operator.
      return Store(std::move(variable), reader.popFormattedString(FormStrEndWith::EoL, true));
    case OperatorCode::AssignmentStr:
      return StoreValues(reader, std::move(variable), ReadValues(reader));
    case OperatorCode::Plus:
    case OperatorCode::Mult: {
      const TermList values = ReadValues(reader);
      if (values.size() > 1) reader.Refuse(u"代入文の右辺に余分な','があります");
      // CheckedValue is not used here, because it would refuse an integer operand for a string
      // variable.
      return Compound(reader, std::move(variable), op, reader.Fold(values[0]));
    }
    default:
      // Refuse does not return, so nothing has to follow the switch.
      reader.Refuse(u"代入式に使用できない演算子が使われました");
  }
}

ArgumentPtr Step(ArgumentReader& reader, VariableTermPtr variable, bool up) {
  LexicalAnalyzer::SkipWhiteSpace(reader.Stream());
  if (!reader.Stream().EOS()) {
    reader.Refuse(up ? u"インクリメント行でインクリメント以外の処理が定義されています"
                     : u"デクリメント行でデクリメント以外の処理が定義されています");
  }
  // A step is recorded like the addition of a constant: X++ has the amount 1 and X-- the amount
  // -1.
  return AddConstant(std::move(variable), up ? 1 : -1);
}

ArgumentPtr IntegerAssignment(ArgumentReader& reader, VariableTermPtr variable, OperatorCode op) {
  if (op == OperatorCode::AssignmentStr) {
    reader.Refuse(u"整数型の代入に演算子", OperatorManager::ToOperatorString(op), u"は使用できません");
  }
  // Has to come before ReadValues, which refuses an empty right side, and these two operators have
  // none.
  if (op == OperatorCode::Increment || op == OperatorCode::Decrement) {
    return Step(reader, std::move(variable), op == OperatorCode::Increment);
  }

  TermList values = ReadValues(reader);
  if (op == OperatorCode::Assignment) return StoreValues(reader, std::move(variable), std::move(values));
  if (values.size() > 1) reader.Refuse(u"複合代入演算では右辺に複数の値を含めることはできません");

  const TermPtr operand = CheckedValue(reader, *variable, values[0]);
  if (const SingleTerm* constant = operand->AsConstant()) {
    if (op == OperatorCode::Plus) return AddConstant(std::move(variable), constant->Int());
    // Subtracting a constant becomes an addition: X -= 5 is recorded with the amount -5. The
    // negation wraps, so the smallest Int, which has no positive counterpart, yields itself.
    if (op == OperatorCode::Minus) return AddConstant(std::move(variable), WrappingNegate(constant->Int()));
  }
  return Compound(reader, std::move(variable), op, operand);
}

}  // namespace

ArgumentPtr Set(ArgumentReader& reader) {
  VariableTermPtr variable = ReadDestination(reader);
  const OperatorCode op = reader.Line().AssignOperator();
  if (variable->IsString()) return StringAssignment(reader, std::move(variable), op);
  return IntegerAssignment(reader, std::move(variable), op);
}

}  // namespace vokuna::Builders
