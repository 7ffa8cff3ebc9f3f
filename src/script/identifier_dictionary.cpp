/*
 * Keeps one table of names, in which a single entry can carry several meanings at once, and
 * resolves names from scripts against it. The constructor enters reserved words, built-in
 * functions, system variables and instructions, and the Add methods put in user variables and
 * macros later. The public lookups prepare the spelling with LookupName and then read the entry
 * through Find. What a variable name means can also depend on the line being scanned, since
 * private and local variables belong to its function. A lookup that ends in null leaves the report
 * to ThrowException, which words it by the type registered first.
 */
#include "script/identifier_dictionary.h"

#include <algorithm>

#include "app/config.h"
#include "app/errors.h"
#include "app/messages.h"
#include "functions/function_method_creator.h"
#include "loader/label_dictionary.h"
#include "process/function_identifier.h"
#include "script/function_method.h"
#include "script/scanned_line.h"
#include "script/user_defined_ref_method.h"
#include "variables/user_defined_token.h"
#include "variables/variable_data.h"
#include "variables/variable_local.h"

namespace vokuna {
namespace {

constexpr TextView kReservedWords[] = {u"IS",        u"TO",      u"INT",       u"STR",      u"REFFUNC",
                                       u"STATIC",    u"DYNAMIC", u"GLOBAL",    u"PRIVATE",  u"SAVEDATA",
                                       u"CHARADATA", u"REF",     u"__DEBUG__", u"__SKIP__", u"_"};

// A name as it is looked up. Nearly all are written in upper case already, and those are not copied.
class LookupName {
 public:
  // The copy is made only if some character really changes. An empty upper_ can therefore stand
  // for "use the text as written".
  LookupName(TextView written, bool ignore_case) : written_(written) {
    if (ignore_case && std::any_of(written.begin(), written.end(), ChangesInUpperCase)) upper_ = ToUpper(written);
  }

  // The view points into the caller's text or into upper_, so both must outlive its use.
  operator TextView() const { return upper_.empty() ? written_ : upper_; }

 private:
  static bool ChangesInUpperCase(Char c) { return c >= u'a' && ToUpper(c) != c; }

  TextView written_;
  Text upper_;
};

// Null when no line is being scanned. Callers also have to expect a line that has no parent
// function.
const FunctionLabelLine* ScannedFunction() {
  const LogicalLine* line = ScannedLine();
  return line ? line->ParentLabelLine : nullptr;
}

[[noreturn]] void ThrowForbidden(TextView name) {
  ThrowCodeVE(u"呼び出された変数\"", name, u"\"は設定により使用が禁止されています");
}

// Creates the variable on its first use in a function. For "LOCAL@F" the name passed is F, while
// the scanned function is still the one that holds the line.
VariableToken* LocalOf(VariableLocal& family, TextView function_name) {
  if (VariableToken* token = family.GetExistLocalVariableToken(function_name)) return token;
  return family.GetNewLocalVariableToken(function_name, ScannedFunction());
}

// The ban is checked first, so a forbidden family gets no new token.
VariableToken* ResolveLocal(VariableLocal& family, TextView name, std::optional<TextView> function) {
  if (family.IsForbid()) ThrowForbidden(name);
  if (function) {
    // Level 1 is a warning, so resolution carries on with the named function.
    WarnAtScannedLine(
        u"コード中でローカル変数を@付きで呼ぶことは推奨されません(代わりに*.QSHファイルの利用を検討してください)", 1);
    return LocalOf(family, LookupName(*function, Config::ICFunction));
  }
  const FunctionLabelLine* owner = ScannedFunction();
  if (!owner) ThrowCodeVE(u"実行中の関数が存在しないため", name, u"を取得又は変更できませんでした");
  return LocalOf(family, owner->LabelName());
}

}  // namespace

IdentifierDictionary::IdentifierDictionary(VariableData& variables) {
  using enum DefinedNameType;
  // The order of these loops decides the type of a name found in more than one table, because
  // Register keeps the first. RAND, a function and a variable, becomes a SystemMethod but still
  // holds both pointers.
  for (const TextView word : kReservedWords) Register(word, Reserved);
  for (const FunctionMethod* method : FunctionMethodCreator::GetMethodList()) {
    Register(method->Name(), SystemMethod).method = method;
  }
  for (const auto& [name, token] : variables.GetVarTokenDicClone()) Register(name, SystemVariable).variable = token;
  for (VariableLocal& family : variables.GetLocalvarTokenDic()) Register(family.Name(), SystemVariable).local = &family;
  for (const auto& [name, instruction] : FunctionIdentifier::GetInstructionNameDic()) {
    Register(name, SystemInstrument).instruction = instruction;
  }
}

IdentifierDictionary::~IdentifierDictionary() = default;

// Adds the name if it is new. The caller fills in its own pointer in the entry, and the meanings
// already there stay.
IdentifierDictionary::Entry& IdentifierDictionary::Register(TextView name, DefinedNameType type) {
  Entry& entry = names_[Text(name)];
  if (entry.type == DefinedNameType::None) entry.type = type;
  return entry;
}

// The shared empty entry lets callers read a field without testing for a missing name: each
// pointer in it is null and its type is None.
const IdentifierDictionary::Entry& IdentifierDictionary::Find(TextView name) const {
  static const Entry unknown;
  const auto found = names_.find(name);
  return found == names_.end() ? unknown : found->second;
}

// If the name already has a variable, this pointer replaces it, while the type stays as first
// registered.
void IdentifierDictionary::AddUseDefinedVariable(VariableToken* token) {
  Register(token->Name(), DefinedNameType::UserGlobalVariable).variable = token;
}

void IdentifierDictionary::AddMacro(DefineMacro macro) {
  // Register copies the keyword into the table's key, so this must come before the macro is moved
  // away.
  Entry& entry = Register(macro.Keyword, DefinedNameType::UserMacro);
  entry.macro = std::make_unique<DefineMacro>(std::move(macro));
  has_macros_ = true;
}

// Macros follow the case option for variables, while instructions and reference methods follow the
// one for functions.
const DefineMacro* IdentifierDictionary::GetMacro(TextView name) const {
  return Find(LookupName(name, Config::ICVariable)).macro.get();
}

const FunctionIdentifier* IdentifierDictionary::GetFunctionIdentifier(TextView name) const {
  return Find(LookupName(name, Config::ICFunction)).instruction;
}

UserDefinedRefMethod* IdentifierDictionary::GetRefMethod(TextView name) const {
  return Find(LookupName(name, Config::ICFunction)).ref_method;
}

VariableToken* IdentifierDictionary::GetVariableToken(TextView name, std::optional<TextView> function,
                                                      bool allow_private) const {
  const LookupName key(name, Config::ICVariable);
  // Without allow_private there is no owner, and the private lookup is skipped altogether.
  const FunctionLabelLine* owner = allow_private ? ScannedFunction() : nullptr;
  // A private variable hides a local or global one of the same name, so it is looked for first.
  if (VariableToken* token = owner ? owner->GetPrivateVariable(key) : nullptr) {
    if (function) ThrowCodeVE(u"プライベート変数", key, u"に対して@が使われました");
    return token;
  }

  const Entry& entry = Find(key);
  if (entry.local) return ResolveLocal(*entry.local, key, function);

  VariableToken* token = entry.variable;
  if (token && token->IsForbid()) {
    // A ban on a variable that does not permit one is an inconsistency in the variable itself,
    // hence ExeVE and not the script error.
    if (!token->CanForbid()) throw ExeVE(Concat(u"CanForbidでない変数\"", token->Name(), u"\"にIsForbidがついている"));
    ThrowForbidden(token->Name());
  }
  // From here on an "@" is an error, since local families have returned above. The message depends
  // on whether the name is a variable at all.
  if (!function) return token;
  if (!token) ThrowCodeVE(kMisplacedAtSign);
  ThrowCodeVE(NotLocalMessage(key));
}

// Reference methods come first, then script functions, then built-in ones. Until the labels are
// initialized, the first two are passed over for a call with arguments.
TermPtr IdentifierDictionary::GetFunctionMethod(const LabelDictionary& labels, TextView name,
                                                std::optional<TermList> arguments, bool user_defined_only) const {
  const LookupName key(name, Config::ICFunction);
  const Entry& entry = Find(key);
  // Without an argument list only a reference method can be meant, as a value and not as a call.
  if (!arguments) return entry.ref_method ? MakeCounted<UserDefinedRefMethodNoArgTerm>(*entry.ref_method) : nullptr;
  if (entry.ref_method && labels.Initialized) {
    return MakeCounted<UserDefinedRefMethodTerm>(*entry.ref_method, std::move(*arguments));
  }

  if (FunctionLabelLine* label = labels.Initialized ? labels.GetNonEventLabel(key) : nullptr) {
    if (label->IsMethod) return MakeCounted<UserDefinedMethodTerm>(*label, *arguments);
    if (user_defined_only) {
      ThrowCodeVE(u"#FUNCTIONが指定されていない関数\"@", label->LabelName(), u"\"をCALLF系命令で呼び出そうとしました");
    }
    // A script function without #FUNCTION does not hide a built-in one of the same name: the call
    // goes on to the built-in below. It is an error only if there is none.
    if (!entry.method) {
      ThrowCodeVE(u"#FUNCTIONが定義されていない関数(", label->Filename(), u':', label->LineNo(),
                  u"行目)を式中で呼び出そうとしました");
    }
  }
  if (user_defined_only || !entry.method) return nullptr;
  // The check needs the arguments intact, so they are moved into the term only afterwards.
  if (const std::optional<Text> fault = entry.method->CheckArgumentType(key, *arguments)) ThrowCodeVE(*fault);
  return MakeCounted<FunctionMethodTerm>(*entry.method, std::move(*arguments));
}

std::vector<Text> IdentifierDictionary::GetOverloadedList(const LabelDictionary& labels) const {
  std::vector<Text> names;
  for (const FunctionMethod* method : FunctionMethodCreator::GetMethodList()) {
    const FunctionLabelLine* label = labels.GetNonEventLabel(method->Name());
    // Only a label with #FUNCTION replaces a built-in function in GetFunctionMethod, so others are
    // not listed.
    if (label && label->IsMethod) names.push_back(method->Name());
  }
  return names;
}

void IdentifierDictionary::ThrowException(TextView name, bool is_function) const {
  // The name may have been meant as either kind, so one of the two options is enough to ignore
  // case.
  const LookupName key(name, Config::ICFunction || Config::ICVariable);
  const Entry& entry = Find(key);
  if (!is_function && entry.is_private_somewhere) {
    throw IdentifierNotFoundCodeVE(Concat(u"変数\"", name, u"\"はこの関数中では定義されていません"));
  }
  const TextView misuse = is_function ? u"\"が関数のように使われています" : u"\"が変数のように使われています";
  // A case that breaks is a name used as its type allows, which still did not resolve. With RAND
  // registered as a function, "RAND" used as a variable is reported as misuse, but used as a
  // function it ends in the unknown-name message.
  switch (entry.type) {
    case DefinedNameType::Reserved:
      ThrowCodeVE(u"Vokunaの予約語\"", name, u"\"が不正な使われ方をしています");
    case DefinedNameType::SystemInstrument:
      ThrowCodeVE(u"命令名\"", name, misuse);
    case DefinedNameType::UserMacro:
      ThrowCodeVE(u"予期しないマクロ名\"", name, u"\"です");
    case DefinedNameType::SystemMethod:
    case DefinedNameType::UserRefMethod:
      if (!is_function) ThrowCodeVE(u"関数名\"", name, misuse);
      break;
    case DefinedNameType::SystemVariable:
    case DefinedNameType::UserGlobalVariable:
      if (is_function) ThrowCodeVE(u"変数名\"", name, misuse);
      break;
    case DefinedNameType::None:
      break;
  }
  throw IdentifierNotFoundCodeVE(UnknownIdentifierMessage(key));
}

// The kind is looked up exactly as given, without the case options. A known name that is no local
// family is reported like an unresolved variable.
VariableLocal& IdentifierDictionary::LocalFamily(TextView kind) const {
  VariableLocal* family = Find(kind).local;
  if (!family) ThrowException(kind, false);
  return *family;
}

void IdentifierDictionary::resizeLocalVars(TextView kind, TextView function, int size) {
  LocalFamily(kind).ResizeLocalVariableToken(function, size);
}

int IdentifierDictionary::getLocalDefaultSize(TextView kind) const { return LocalFamily(kind).GetDefaultSize(); }

bool IdentifierDictionary::getLocalIsForbid(TextView kind) const { return LocalFamily(kind).IsForbid(); }

bool IdentifierDictionary::getVarTokenIsForbid(TextView name) const {
  // Local families are asked first, and there the answer holds for the whole family, not for one
  // function's variable.
  const Entry& entry = Find(name);
  if (entry.local) return entry.local->IsForbid();
  return !entry.variable || entry.variable->IsForbid();
}

}  // namespace vokuna
