// The dictionary's rules for the names that scripts declare.

#include <algorithm>
#include <span>

#include "app/config.h"
#include "platform/sequences.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"

namespace vokuna {
namespace {

using NameType = IdentifierDictionary::DefinedNameType;

// Kept apart from the other system labels because IsEventLabelName accepts these alone, while
// IsSystemLabelName accepts both tables.
constexpr TextView kEventLabels[] = {u"EVENTFIRST",   u"EVENTTRAIN",  u"EVENTSHOP", u"EVENTBUY", u"EVENTCOM",
                                     u"EVENTTURNEND", u"EVENTCOMEND", u"EVENTEND",  u"EVENTLOAD"};

constexpr TextView kOtherSystemLabels[] = {u"SHOW_STATUS",     u"SHOW_USERCOM",   u"USERCOM",           u"SOURCE_CHECK",
                                           u"CALLTRAINEND",    u"SHOW_JUEL",      u"SHOW_ABLUP_SELECT", u"USERABLUP",
                                           u"SHOW_SHOP",       u"SAVEINFO",       u"USERSHOP",          u"SYSTEM_TITLE",
                                           u"SYSTEM_AUTOSAVE", u"SYSTEM_LOADEND", u"TITLE_LOADGAME"};

// Each of these is the tail of a message: the callers put the kind of name and the name itself in
// front, so the text does not stand alone.
constexpr TextView kHoldsSymbol = u"に\"_\"以外の記号が含まれています";
constexpr TextView kStartsWithDigit = u"が半角数字から始まっています";
constexpr TextView kIsReserved = u"はVokunaの予約語です";
constexpr TextView kIsMacro = u"はマクロに使用されています";
constexpr TextView kIsReference = u"は参照型関数の名称に使用されています";

// The size test matters because all_of holds for an empty range: without it the bare prefix would
// count as numbered. COM12 passes for the prefix COM, while COM and COM1A do not.
bool IsNumbered(TextView name, TextView prefix) {
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         std::all_of(name.begin() + prefix.size(), name.end(), IsAsciiDigit);
}

bool HoldsSymbol(TextView name) { return std::any_of(name.begin(), name.end(), LexicalAnalyzer::EndsIdentifier); }

// Why a variable or a macro cannot take a name of this kind; empty when it can.
TextView ClashWith(NameType type) {
  // CheckGlobalName reads an empty result as no clash, so a kind that must be refused needs a text
  // here.
  switch (type) {
    case NameType::Reserved:
      return kIsReserved;
    case NameType::SystemVariable:
      return u"はVokunaの変数名として使われています";
    case NameType::SystemMethod:
    case NameType::SystemInstrument:
      return u"はVokunaの命令名として使われています";
    case NameType::UserGlobalVariable:
      return u"はユーザー定義の広域変数名に使用されています";
    case NameType::UserMacro:
      return u"は既にマクロ名に使用されています";
    case NameType::UserRefMethod:
      return kIsReference;
    case NameType::None:
      break;
  }
  return {};
}

// Unlike a variable or a macro, a function may share its name with a global variable, and some
// clashes give level 1 instead of 2. For a reserved word or a built-in method,
// AllowFunctionOverloading decides between the two levels.
std::optional<NameProblem> CheckFunctionClash(TextView name, NameType type) {
  const auto problem = [name](int level, TextView fault) { return NameProblem{level, Concat(u"関数名", name, fault)}; };
  switch (type) {
    case NameType::Reserved:
      if (!Config::AllowFunctionOverloading) return problem(2, kIsReserved);
      return problem(1, u"はVokunaの予約語と衝突しています。Vokuna専用構文の構文解析に支障をきたす恐れがあります");
    case NameType::SystemMethod:
      if (!Config::AllowFunctionOverloading) return problem(2, u"はVokunaの式中関数名として使われています");
      return problem(1, u"はVokunaの式中関数を上書きします");
    case NameType::SystemVariable:
      return problem(1, u"はVokunaの変数で使われています");
    case NameType::SystemInstrument:
      return problem(1, u"はVokunaの変数もしくは命令で使われています");
    case NameType::UserMacro:
      return problem(2, kIsMacro);
    case NameType::UserRefMethod:
      return problem(2, kIsReference);
    case NameType::UserGlobalVariable:
    case NameType::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

bool IdentifierDictionary::IsEventLabelName(TextView name) { return IsOneOf(name, kEventLabels); }

bool IdentifierDictionary::IsSystemLabelName(TextView name) {
  // COM_ABLE needs a test of its own: in COM_ABLE5 the prefix COM leaves _ABLE5, which is not all
  // digits.
  return IsEventLabelName(name) || IsOneOf(name, kOtherSystemLabels) || IsNumbered(name, u"COM") ||
         IsNumbered(name, u"COM_ABLE") || IsNumbered(name, u"ABLUP");
}

std::optional<NameProblem> IdentifierDictionary::CheckUserLabelName(bool is_function, TextView name) const {
  // Must come first, since front() below needs a character.
  if (name.empty()) return NameProblem{2, u"ラベル名がありません"};
  if (HoldsSymbol(name)) return NameProblem{1, Concat(u"ラベル名", name, kHoldsSymbol)};
  if (IsAsciiDigit(name.front())) return NameProblem{0, Concat(u"ラベル名", name, kStartsWithDigit)};
  // The spelling checks above hold for every label, but a clash is looked up only for functions
  // and only while WarnFunctionOverloading is set.
  if (!is_function || !Config::WarnFunctionOverloading) return std::nullopt;
  return CheckFunctionClash(name, Find(name).type);
}

std::optional<NameProblem> IdentifierDictionary::CheckUserVarName(TextView name) const {
  return CheckGlobalName(u"変数名", name);
}

std::optional<NameProblem> IdentifierDictionary::CheckUserMacroName(TextView name) const {
  return CheckGlobalName(u"マクロ名", name);
}

std::optional<NameProblem> IdentifierDictionary::CheckGlobalName(TextView what, TextView name) const {
  // Spelling is tested first, so a name with a symbol is reported for that and is not looked up.
  const TextView fault = HoldsSymbol(name) ? kHoldsSymbol : ClashWith(Find(name).type);
  if (fault.empty()) return std::nullopt;
  return NameProblem{2, Concat(what, name, fault)};
}

// Not const like the other checks, because it writes to the dictionary entry of the name. A name
// refused for its spelling returns before that.
std::optional<NameProblem> IdentifierDictionary::CheckUserPrivateVarName(TextView name) {
  const auto problem = [name](TextView fault) { return NameProblem{2, Concat(u"変数名", name, fault)}; };
  if (name.empty()) return NameProblem{2, u"変数名がありません"};
  if (HoldsSymbol(name)) return problem(kHoldsSymbol);
  if (IsAsciiDigit(name.front())) return problem(kStartsWithDigit);

  Entry& entry = Register(name, NameType::None);
  // Written before the clash is reported, so a name that clashes with a macro or a global variable
  // is marked even though the caller gets a problem. Reserved words and built-in methods and
  // instruments get false.
  entry.is_private_somewhere = entry.type != NameType::Reserved && entry.type != NameType::SystemMethod &&
                               entry.type != NameType::SystemInstrument;
  if (entry.type == NameType::None) return std::nullopt;
  return problem(entry.type == NameType::UserMacro ? kIsMacro : ClashWith(entry.type));
}

}  // namespace vokuna
