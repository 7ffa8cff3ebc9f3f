// Registered characters, character templates and the names of the data tables.

#include "app/config.h"
#include "app/errors.h"
#include "functions/function_table.h"
#include "loader/character_template.h"
#include "loader/constant_data.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna::BuiltIns {
namespace {

// Reads an optional SP flag. The option is demanded only for a flag that is set, so a call with 0
// or without the flag does not depend on it.
bool ReadSpFlag(const Call& call, size_t position) {
  if (!call.Flag(position)) return false;
  RequireSpCharacterOption();
  return true;
}

// Looks for an ordinary character first and for an SP one only when that search gives a negative
// position and the flag allows it. With the flag set, an ordinary result of 3 is returned as it
// is, while -1 leads to the second search.
Int GetcharaMethod(const Call& call) {
  const Int no = call.Integer(0);
  // Without the compatibility option the second argument is not even evaluated.
  if (!Config::CompatiSPChara) return call.Evaluator().GetChara(no);
  // The flag is read before the search, so its expression runs whether or not an ordinary
  // character is found.
  const bool accepts_sp = call.Flag(1);
  const Int position = call.Evaluator().GetChara_UseSp(no, false);
  return position < 0 && accepts_sp ? call.Evaluator().GetChara_UseSp(no, true) : position;
}

Int GetspcharaMethod(const Call& call) {
  // The option is demanded before the number is evaluated.
  RequireSpCharacterOption();
  return call.Evaluator().GetChara_UseSp(call.Integer(0), true);
}

// Serves FINDCHARA and FINDLASTCHARA, which differ only in the kIsLast value handed to FindChara.
// The arguments are evaluated in the order variable indices, start, end and then the value sought.
template <bool kIsLast>
Int FindcharaMethod(const Call& call) {
  const VariableTerm& term = call.Variable(0);
  // Slot 0 stays zero because it stands for the character, which the search itself varies between
  // start and end. The loop fills the slots from 1 up to the variable's dimension.
  Indices element = {};
  for (int i = 1; i <= term.Identifier().Dimension(); ++i) element[i] = term.GetElementInt(i, call.Context());
  // The indices are fixed once, so the same element is compared for every character and index
  // expressions with side effects run only a single time.
  const FixedVariableTerm variable(term.Identifier(), element);

  const VariableEvaluator& evaluator = call.Evaluator();
  const Int start = call.IntegerOr(2, 0);
  const Int end = call.IntegerOr(3, evaluator.CHARANUM());
  // A start equal to the number of characters is refused, but an end equal to it is allowed, as
  // that is the default end. With 5 characters, start may be 0 to 4 and end 0 to 5. With none,
  // even the default start of 0 is an error.
  if (start < 0 || start >= evaluator.CHARANUM())
    ThrowCodeVE(u"関数の第3引数(", start, u")はキャラクタ位置の範囲外です");
  if (end < 0 || end > evaluator.CHARANUM()) ThrowCodeVE(u"関数の第4引数(", end, u")はキャラクタ位置の範囲外です");

  // The view may point into this text, so it has to outlive the search below.
  Text scratch;
  // The signature ties the second argument to the type of the variable, so testing that argument
  // alone picks the right overload.
  return call.IsString(1) ? evaluator.FindChara(variable, call.View(1, scratch), start, end, kIsLast)
                          : evaluator.FindChara(variable, call.Integer(1), start, end, kIsLast);
}

Int ExistCsvMethod(const Call& call) {
  const Int no = call.Integer(0);
  // The number already has its own statement, so it is evaluated before the SP flag.
  return call.Evaluator().ExistCsv(no, ReadSpFlag(call, 1));
}

template <CharacterStrData kField>
Text CsvStrDataMethod(const Call& call) {
  const Int no = call.Integer(0);
  // These fields hold a single text for each character, so the index is a fixed 0.
  return call.Evaluator().GetCharacterStrfromCSVData(no, kField, ReadSpFlag(call, 1), 0);
}

// The index takes position 1 and so moves the SP flag to position 2, unlike in CsvStrDataMethod.
Text CsvcstrMethod(const Call& call) {
  const Int no = call.Integer(0);
  const Int index = call.Integer(1);
  return call.Evaluator().GetCharacterStrfromCSVData(no, CharacterStrData::CSTR, ReadSpFlag(call, 2), index);
}

// One body reads every integer array of the character data; the template argument picks the array,
// and the script gives the index within it.
template <CharacterIntData kArrayKind>
Int CsvDataMethod(const Call& call) {
  const Int no = call.Integer(0);
  const Int index = call.Integer(1);
  return call.Evaluator().GetCharacterIntfromCSVData(no, kArrayKind, ReadSpFlag(call, 2), index);
}

// Returns the complaint, or nothing when the arguments are fine. The count is tested first so that
// a wrong number of arguments gets its own message before the types are looked at.
std::optional<Text> CheckGetnum(TextView name, const TermList& arguments) {
  if (arguments.size() != 2) return Concat(name, u"関数には2つの引数が必要です");
  return CheckParameters(name, arguments, {Required(kVariable.Worded(kWrongType)), Required(kString)});
}

// The variable only chooses the table and is never evaluated, so a constant name is enough.
bool FoldGetnum(ExpressionMediator& exm, TermList& arguments) { return FoldAllBut(0, exm, arguments); }

Int GetnumMethod(const Call& call) {
  const VariableCode code = call.Variable(0).Identifier().Code();
  Text scratch;
  const TextView name = call.View(1, scratch);
  // A name that the variable's table does not know gives -1 instead of an error.
  return call.Evaluator().Constant().TryKeywordToInteger(code, name, ConstantData::kAnyPosition).value_or(-1);
}

// GetLevel is a member function of the evaluator. The two arguments are read in separate
// statements, so the value is evaluated before the highest level.
template <auto GetLevel>
Int LevelMethod(const Call& call) {
  const Int value = call.Integer(0);
  const Int max_level = call.Integer(1);
  return (call.Evaluator().*GetLevel)(value, max_level);
}

}  // namespace

// The searches among registered characters never fold, because the answer changes with the
// characters present. The CSV functions and GETNUM may fold, as they look up data by number or
// name.
void AddCharacterFunctions(FunctionTable& table) {
  // The first argument has to pass two tests, being a variable and being a character variable,
  // each with its own message.
  const Signature find =
      Takes({Required(kVariable.Worded(kWrongType),
                      kCharacterVariable.Worded(u"{0}関数の1番目の引数の変数がキャラクタ変数ではありません")),
             Required(kTypeOfFirst), Optional(kInteger), Optional(kInteger)});
  // `whole` is a character number with an optional SP flag; `element` puts a required index
  // between them. The positions have to agree with those that the methods read.
  const Signature whole = Takes({Required(kNumberArgument), Optional(kNumberValue)});
  const Signature element = Takes({Required(kNumberArgument), Required(kNumberValue), Optional(kNumberValue)});

  table.Add<GetcharaMethod>(u"GETCHARA", kNeverFolds, Takes({Required(kInteger), Optional(kInteger)}));
  table.Add<GetspcharaMethod>(u"GETSPCHARA", kNeverFolds, Exactly({kInt}));
  table.Add<FindcharaMethod<false>>(u"FINDCHARA", kNeverFolds, find);
  table.Add<FindcharaMethod<true>>(u"FINDLASTCHARA", kNeverFolds, find);

  table.Add<ExistCsvMethod>(u"EXISTCSV", kFolds, whole);
  table.Add<CsvStrDataMethod<CharacterStrData::NAME>>(u"CSVNAME", kFolds, whole);
  table.Add<CsvStrDataMethod<CharacterStrData::CALLNAME>>(u"CSVCALLNAME", kFolds, whole);
  table.Add<CsvStrDataMethod<CharacterStrData::NICKNAME>>(u"CSVNICKNAME", kFolds, whole);
  table.Add<CsvStrDataMethod<CharacterStrData::MASTERNAME>>(u"CSVMASTERNAME", kFolds, whole);
  table.Add<CsvcstrMethod>(u"CSVCSTR", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::BASE>>(u"CSVBASE", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::ABL>>(u"CSVABL", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::MARK>>(u"CSVMARK", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::EXP>>(u"CSVEXP", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::RELATION>>(u"CSVRELATION", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::TALENT>>(u"CSVTALENT", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::CFLAG>>(u"CSVCFLAG", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::EQUIP>>(u"CSVEQUIP", kFolds, element);
  table.Add<CsvDataMethod<CharacterIntData::JUEL>>(u"CSVJUEL", kFolds, element);

  // Both names share one method, one check and one folding rule, so a change to any of them
  // affects both.
  table.Add<GetnumMethod>(u"GETNUM", {true, FoldGetnum}, CheckedBy(CheckGetnum));
  table.Add<GetnumMethod>(u"GETNUMB", {true, FoldGetnum}, CheckedBy(CheckGetnum));
  table.Add<LevelMethod<&VariableEvaluator::getPalamLv>>(u"GETPALAMLV", kNeverFolds, Exactly({kInt, kInt}));
  table.Add<LevelMethod<&VariableEvaluator::getExpLv>>(u"GETEXPLV", kNeverFolds, Exactly({kInt, kInt}));
}

}  // namespace vokuna::BuiltIns
