// Numbers to text and back, changes of style, and formatted strings that are expanded while the game runs.

#include <algorithm>
#include <new>

#include "app/config.h"
#include "app/errors.h"
#include "app/limits.h"
#include "app/str_conv.h"
#include "app/text_width.h"
#include "console/vokuna_console.h"
#include "functions/function_table.h"
#include "functions/number_format.h"
#include "platform/scope_guard.h"
#include "platform/unicode.h"
#include "script/lexical_analyzer.h"
#include "script/str_form.h"

namespace vokuna::BuiltIns {
namespace {

// A text can hold a STRFORM of itself, and the player may have typed it.
constexpr int kMaxStrFormDepth = 100;

Text FormatArguments(const Call& call, TextView complaint) {
  const Int value = call.Integer(0);
  if (!call.Has(1)) return ToText(value);
  Text scratch;
  std::optional<Text> text = FormatNumber(value, call.View(1, scratch));
  if (!text) ThrowCodeVE(complaint);
  return std::move(*text);
}

Text ToStrMethod(const Call& call) { return FormatArguments(call, u"TOSTR関数の書式指定が間違っています"); }

Text MoneyStrMethod(const Call& call) {
  return Config::WithMoneyLabel(FormatArguments(call, u"MONEYSTR関数の第2引数の書式指定が間違っています"));
}

Text ConvertIntMethod(const Call& call) {
  const Int radix = call.Integer(1);
  if (radix != 2 && radix != 8 && radix != 10 && radix != 16) {
    ThrowCodeVE(u"CONVERT関数の第２引数は2, 8, 10, 16のいずれかでなければなりません");
  }
  const Int value = call.Integer(0);
  return radix == 10 ? ToText(value) : DigitsInRadix(value, static_cast<int>(radix));
}

// An integer literal of the language, with an optional fraction that is dropped. A text that begins like a literal but
// is a faulty one is a script error.
std::optional<Int> ReadNumericText(const Call& call) {
  Text scratch;
  const TextView text = call.View(0, scratch);
  if (LangManager::GetStrlenLang(text) > std::ssize(text)) return std::nullopt;
  StringStream stream(text);
  const bool has_sign = stream.Current() == u'+' || stream.Current() == u'-';
  if (!IsAsciiDigit(has_sign ? stream.Next() : stream.Current())) return std::nullopt;

  const Int value = LexicalAnalyzer::ReadInt64(stream, true);
  if (stream.EOS()) return value;
  if (!stream.Consume(u'.')) return std::nullopt;
  const TextView fraction = stream.Substring();
  return std::all_of(fraction.begin(), fraction.end(), IsAsciiDigit) ? std::optional(value) : std::nullopt;
}

Int ToIntMethod(const Call& call) { return ReadNumericText(call).value_or(0); }

bool IsNumericMethod(const Call& call) { return ReadNumericText(call).has_value(); }

template <Text (*Change)(TextView)>
Text StrChangeStyleMethod(const Call& call) {
  Text scratch;
  Text changed = Change(call.View(0, scratch));
  CheckStringLength(changed.size());
  return changed;
}

Text ToHalf(TextView text) { return Strings::StrConv(text, VbStrConv::Narrow); }
Text ToFull(TextView text) { return Strings::StrConv(text, VbStrConv::Wide); }

StrFormWord ReadForm(TextView text) {
  StringStream stream(text);
  return LexicalAnalyzer::AnalyseFormattedString(stream, FormStrEndWith::EoL, false);
}

Text StrFormMethod(const Call& call) {
  // Only the holder of the interpreter lock runs script code.
  static int depth = 0;
  const Text text = call.String(0);
  if (depth >= kMaxStrFormDepth) ThrowCodeVE(u"STRFORM関数の入れ子が深すぎます");
  const ScopedValue nested(depth, depth + 1);
  try {
    return StrForm::FromWordToken(ReadForm(text)).GetString(call.Context());
  } catch (const CodeVE& error) {
    ThrowCodeVE(u"STRFORM関数:文字列\"", text, u"\"の展開エラー:", error.Message());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    ThrowCodeVE(u"STRFORM関数:文字列\"", text, u"\"の展開処理中にエラーが発生しました");
  }
}

// A constant text can still name variables, so the call is constant only when the text embeds nothing. A faulty text
// is left to fail when the call runs.
bool FoldStrForm(ExpressionMediator& exm, TermList& arguments) {
  const bool is_computed = !arguments[0]->AsConstant() && !arguments[0]->AsVariable();
  if (!RestructureAll(arguments, exm) || is_computed) return false;
  try {
    return ReadForm(arguments[0]->AsConstant()->Str()).SubWords.empty();
  } catch (const std::exception&) {
    return false;
  }
}

Text BarStringMethod(const Call& call) {
  const Int value = call.Integer(0);
  const Int max = call.Integer(1);
  const Int length = call.Integer(2);
  return ExpressionMediator::CreateBar(value, max, length);
}

Text GetLineStrMethod(const Call& call) {
  const Text unit = call.String(0);
  if (unit.empty()) ThrowCodeVE(u"GETLINESTR関数の引数が空文字列です");
  return call.Console().getStBar(unit);
}

}  // namespace

void AddConversionFunctions(FunctionTable& table) {
  const Signature formatted = Takes({Required(kInteger), Optional(kString)});

  table.Add<ToStrMethod>(u"TOSTR", kFolds, formatted);
  table.Add<MoneyStrMethod>(u"MONEYSTR", kFolds, formatted);
  table.Add<ConvertIntMethod>(u"CONVERT", kFolds, Exactly({kInt, kInt}));
  table.Add<ToIntMethod>(u"TOINT", kFolds, Exactly({kStr}));
  table.Add<IsNumericMethod>(u"ISNUMERIC", kFolds, Exactly({kStr}));
  table.Add<StrChangeStyleMethod<ToUpper>>(u"TOUPPER", kFolds, Exactly({kStr}));
  table.Add<StrChangeStyleMethod<ToLower>>(u"TOLOWER", kFolds, Exactly({kStr}));
  table.Add<StrChangeStyleMethod<ToHalf>>(u"TOHALF", kFolds, Exactly({kStr}));
  table.Add<StrChangeStyleMethod<ToFull>>(u"TOFULL", kFolds, Exactly({kStr}));
  table.Add<StrFormMethod>(u"STRFORM", {true, FoldStrForm}, Exactly({kStr}));
  table.Add<BarStringMethod>(u"BARSTR", kFolds, Exactly({kInt, kInt, kInt}));
  table.Add<GetLineStrMethod>(u"GETLINESTR", kFolds, Exactly({kStr}));
}

}  // namespace vokuna::BuiltIns
