// The part of LogicalLineParser that applies the "#" lines below a function label.

#include <algorithm>
#include <utility>

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "loader/logical_line.h"
#include "loader/logical_line_parser.h"
#include "loader/user_defined_variable_data.h"
#include "platform/arithmetic.h"
#include "platform/sequences.h"
#include "platform/unicode.h"
#include "script/expression_parser.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"

namespace vokuna::LogicalLineParser {
namespace {

// Small enough that an accepted length fits an int, which makes the narrowing in SetLocalLength
// lossless.
constexpr Int kMaxLocalLength = kMaxInt32 - 1;

// One "#" line while it is applied.
struct SharpLine {
  FunctionLabelLine& label;
  const LineSource& source;
  // Shared by the functions being loaded: the names of events for which a definition has already
  // claimed #ONLY.
  std::vector<Text>& only_names;
  TextView keyword;
  WordCollection words;

  template <typename... Pieces>
  void Warn(int level, const Pieces&... pieces) const {
    source.Warn(Concat(pieces...), level);
  }
};

// Sets one of the flags that order the definitions of an event. Returns false, after a warning, when it cannot.
bool SetEventFlag(const SharpLine& line, bool& flag) {
  // The first obstacle found decides the warning. A repeated flag is tested before IsOnly, so a
  // second #ONLY is reported as a repetition and not as a clash with itself.
  if (line.label.IsMethod) {
    line.Warn(1, u"式中関数では#", line.keyword, u"は機能しません");
  } else if (!line.label.IsEvent) {
    line.Warn(1, u"イベント関数以外では#", line.keyword, u"は機能しません");
  } else if (flag) {
    line.Warn(1, u"#", line.keyword, u"が重複して使われています");
  } else if (line.label.IsOnly) {
    line.Warn(1, u"#ONLYが指定されたイベント関数では#", line.keyword, u"は機能しません");
  } else {
    flag = true;
    return true;
  }
  return false;
}

bool ApplySingle(SharpLine& line) {
  // The result is dropped on purpose: a flag that cannot be set has been warned about, but does
  // not make the load unclean.
  SetEventFlag(line, line.label.IsSingle);
  return true;
}

bool ApplyPriOrLater(SharpLine& line) {
  FunctionLabelLine& label = line.label;
  // Both flags together are allowed and both stay set; the warning tells the user that the
  // function will be called twice. It appears only on the line that completes the pair.
  if (SetEventFlag(line, line.keyword == u"PRI" ? label.IsPri : label.IsLater) && label.IsPri && label.IsLater) {
    line.Warn(1, u"#PRIと#LATERが重複して使われています(この関数は2度呼ばれます)");
  }
  return true;
}

bool ApplyOnly(SharpLine& line) {
  FunctionLabelLine& label = line.label;
  if (!SetEventFlag(line, label.IsOnly)) return true;
  // The first definition of an event to declare #ONLY claims the name. A later one is warned
  // about, yet keeps its own IsOnly flag.
  if (!IsOneOf(label.LabelName(), line.only_names)) {
    line.only_names.push_back(label.LabelName());
  } else {
    line.Warn(1, u"このイベント関数\"@", label.LabelName(),
              u"\"にはすでに#ONLYが宣言されています（この関数は実行されません）");
  }
  // Removes flags set by lines above the #ONLY. Lines below it are refused by SetEventFlag because
  // IsOnly is now set, so both orders end with the same flags.
  const auto clear = [&](bool& flag, TextView keyword) {
    if (std::exchange(flag, false)) {
      line.Warn(1, u"このイベント関数には#", keyword, u"が宣言されていますが無視されます");
    }
  };
  clear(label.IsPri, u"PRI");
  clear(label.IsLater, u"LATER");
  clear(label.IsSingle, u"SINGLE");
  return true;
}

bool ApplyFunction(SharpLine& line) {
  FunctionLabelLine& label = line.label;
  const OperandType type = line.keyword == u"FUNCTIONS" ? OperandType::String : OperandType::Integer;
  // The label itself is marked as an error here, while the line counts as handled. Taking front()
  // requires that the name is not empty.
  if (IsDigit(label.LabelName().front())) {
    line.Warn(1, u"#", line.keyword, u"属性は関数名が数字で始まる関数には指定できません");
    label.MarkError(u"関数名が数字で始まっています");
    return true;
  }
  if (label.IsMethod) {
    // Repeating the same type is a mild warning, and a different type a stronger one. Either way
    // the load is unclean and the type declared first remains.
    const bool is_repeat = label.MethodType == type;
    line.Warn(is_repeat ? 1 : 2, u"関数", label.LabelName(), u"にはすでに",
              label.MethodType == OperandType::String ? u"#FUNCTIONS" : u"#FUNCTION", u"が宣言されています",
              is_repeat ? u"(この行は無視されます)" : u"");
    return false;
  }
  if (label.IsSystem) {
    line.Warn(2, u"システム関数に#", line.keyword, u"が指定されています");
    return false;
  }
  label.Depth = 0;
  // From here on, SetEventFlag refuses the event flags for this function.
  label.IsMethod = true;
  label.MethodType = type;
  return true;
}

void SetLocalLength(SharpLine& line, TextView family, int& length) {
  const TextView keyword = line.keyword;
  // The checks run from the syntax to the value, and each failure leaves `length` as it was.
  if (line.words.EOL()) return line.Warn(2, u"#", keyword, u"の後に有効な数値が指定されていません");
  if (line.label.IsEvent) {
    return line.Warn(1, u"イベント関数では#", keyword, u"による", family, u"のサイズ指定は無視されます");
  }
  // Folding comes before the constant test, so an expression that reduces to a constant is
  // accepted as well as a plain number.
  const TermPtr term =
      ExpressionParser::ReduceIntegerTerm(line.words, TermEndWith::EoL)->Restructure(*GlobalStatic::EMediator);
  if (!term->AsConstant()) return line.Warn(2, u"#", keyword, u"の後に有効な定数式が指定されていません");
  const Int value = term->AsConstant()->Int();
  // 0 is refused as too small, 2147483647 as too large; 1 and 2147483646 are the outermost values
  // that pass.
  if (value < 1 || value > kMaxLocalLength) {
    return line.Warn(1, u"#", keyword, value < 1 ? u"に0以下の値(" : u"に大きすぎる値(", value,
                     u")が与えられました。設定は無視されます");
  }
  if (GlobalStatic::IdentifierDictionary->getLocalIsForbid(family)) {
    return line.Warn(2, u"#", keyword, u"が指定されていますが変数", family, u"は使用禁止されています");
  }
  // A positive length means that an earlier line set it. The newer value wins, despite the
  // warning.
  if (length > 0) line.Warn(1, u"この関数にはすでに#", keyword, u"が定義されています。（以前の定義は無視されます）");
  length = Low32(value);
}

bool ApplyLocalSize(SharpLine& line) {
  SetLocalLength(line, u"LOCAL", line.label.LocalLength);
  return true;
}

bool ApplyLocalsSize(SharpLine& line) {
  SetLocalLength(line, u"LOCALS", line.label.LocalsLength);
  return true;
}

bool ApplyDim(SharpLine& line) {
  const auto data = UserDefinedVariableData::Create(line.words, line.keyword == u"DIMS", true);
  // The error is caught in ParseSharpLine, which turns it into a warning at this line and an
  // unclean load.
  if (!line.label.AddPrivateVariable(data)) ThrowCodeVE(u"変数名", data.Name, u"は既に使用されています");
  return true;
}

// Each handler returns false when its failure makes the load unclean.
struct Attribute {
  TextView keyword;
  bool (*apply)(SharpLine&);
};

// Keywords are compared after Config::FunctionKey has treated the one in the script, so entries
// must be spelled in the form that it returns. Handlers listed twice tell their keywords apart by
// SharpLine::keyword.
constexpr Attribute kAttributes[] = {
    {u"DIM", ApplyDim},
    {u"DIMS", ApplyDim},
    {u"FUNCTION", ApplyFunction},
    {u"FUNCTIONS", ApplyFunction},
    {u"LOCALSIZE", ApplyLocalSize},
    {u"LOCALSSIZE", ApplyLocalsSize},
    {u"SINGLE", ApplySingle},
    {u"PRI", ApplyPriOrLater},
    {u"LATER", ApplyPriOrLater},
    {u"ONLY", ApplyOnly},
};

}  // namespace

bool ParseSharpLine(FunctionLabelLine& label, StringStream& stream, const LineSource& source,
                    std::vector<Text>& only_names) {
  // Steps over the "#" so that the identifier comes next.
  stream.ShiftNext();
  try {
    const Text keyword = Config::FunctionKey(LexicalAnalyzer::ReadSingleIdentifier(stream));
    const auto* attribute = std::find_if(std::begin(kAttributes), std::end(kAttributes),
                                         [&](const Attribute& row) { return row.keyword == keyword; });
    if (attribute == std::end(kAttributes)) {
      source.Warn(kUnreadableSharpLine);
      return false;
    }
    // SharpLine keeps only a view of `keyword` and references to the rest, so it must not outlive
    // this block.
    SharpLine line{label, source, only_names, keyword,
                   LexicalAnalyzer::Analyse(stream, LexEndWith::EoL, LexAnalyzeFlag::AllowAssignment)};
    if (!attribute->apply(line)) return false;
    // Checked only after a handler succeeds, since one that fails may leave words unread. Leftover
    // words bring a warning but keep the result true.
    if (!line.words.EOL()) source.Warn(u"#の識別子の後に余分な文字があります");
    return true;
  } catch (const CodeVE& error) {
    source.Warn(error.Message(), 2);
    return false;
  }
}

}  // namespace vokuna::LogicalLineParser
