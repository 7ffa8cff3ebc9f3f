/*
 * Checks the kana mode, prints for the print instructions and builds escaped texts and gauges; of
 * the mediator's own members it changes only forces_kana_.
 */
#include "script/expression_mediator.h"

#include <algorithm>

#include "app/config.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "platform/arithmetic.h"
#include "process/function_identifier.h"

namespace vokuna {
namespace {

constexpr Int kLastKanaMode = 3;
constexpr Int kMaxGaugeLength = 99;

}  // namespace

void ExpressionMediator::ForceKana(Int mode) {
  if (mode < 0 || mode > kLastKanaMode) ThrowCodeVE(u"命令FORCEKANAの引数が指定可能な範囲(0～3)を超えています");
  forces_kana_ = mode != 0;
}

void ExpressionMediator::OutputToConsole(TextView text, const FunctionIdentifier& instruction) {
  // A single-line print takes neither the line end nor the wait below, whatever the instruction
  // says of them.
  if (instruction.IsPrintSingle()) {
    Console->PrintSingleLine(text, false);
  } else {
    Console->Print(text);
    if (instruction.IsNewLine() || instruction.IsWaitInput()) Console->NewLine();
    if (instruction.IsWaitInput()) Console->ReadAnyKey(false, false);
  }
  Console->UseSetColorStyle = true;
}

Text ExpressionMediator::CheckEscape(TextView text) {
  Text escaped;
  escaped.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    escaped += text[i];
    if (text[i] != u'\\') continue;
    const bool stays_escape = i + 1 < text.size() && Contains(u"%@{}\\", text[i + 1]);
    escaped += stays_escape ? text[++i] : u'\\';
  }
  return escaped;
}

Text ExpressionMediator::CreateBar(Int value, Int max, Int length) {
  if (max <= 0) ThrowCodeVE(u"BARの最大値が正の値ではありません");
  if (length <= 0) ThrowCodeVE(u"BARの長さが正の値ではありません");
  if (length > kMaxGaugeLength) ThrowCodeVE(u"BARが長すぎます");
  // 50 of 100 at length 10 gives 500 / 100 = 5 filled cells; 150 gives 15, clamped to 10. The
  // clamp also keeps both counts below from being negative when they are made unsigned.
  const Int filled = std::clamp<Int>(Low32(WrappingMultiply(value, length) / max), 0, length);
  return Concat(u'[', Text(Unsigned(filled), Config::BarChar1), Text(Unsigned(length - filled), Config::BarChar2),
                u']');
}

}  // namespace vokuna
