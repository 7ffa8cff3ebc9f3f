#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/text_map.h"
#include "script/define_macro.h"
#include "script/term.h"

namespace vokuna {

class FunctionIdentifier;
class FunctionMethod;
class LabelDictionary;
class UserDefinedRefMethod;
class VariableData;
class VariableLocal;
class VariableToken;

// What is wrong with a declared name. Level 0 is a note, 1 a warning, and 2 rejects the declaration.
struct NameProblem {
  int Level;
  Text Message;
};

// Every name of one loaded game: it checks the names that scripts declare, and resolves those that they use. Lookups
// upper-case a name as the options ask; the checks and registrations take it as it is given.
class IdentifierDictionary {
 public:
  enum class DefinedNameType {
    None,
    Reserved,
    SystemVariable,
    SystemMethod,
    SystemInstrument,
    UserGlobalVariable,
    UserMacro,
    UserRefMethod,
  };

  explicit IdentifierDictionary(VariableData& variables);
  ~IdentifierDictionary();

  // Whether the system calls a script function of this name: as an event, or in any way.
  static bool IsEventLabelName(TextView name);
  static bool IsSystemLabelName(TextView name);

  std::optional<NameProblem> CheckUserLabelName(bool is_function, TextView name) const;
  std::optional<NameProblem> CheckUserVarName(TextView name) const;
  std::optional<NameProblem> CheckUserMacroName(TextView name) const;

  // Also remembers the name, so that its use in another function gets a better message.
  std::optional<NameProblem> CheckUserPrivateVarName(TextView name);

  void AddUseDefinedVariable(VariableToken* token);
  void AddMacro(DefineMacro macro);
  bool UseMacro() const { return has_macros_; }

  // These give null for an unknown name.
  const DefineMacro* GetMacro(TextView name) const;
  const FunctionIdentifier* GetFunctionIdentifier(TextView name) const;
  UserDefinedRefMethod* GetRefMethod(TextView name) const;

  // The variable as the line being parsed or run sees it, or null. `function` is the F of "LOCAL@F". Throws CodeVE for
  // a disabled variable and for an "@" on anything but a local one.
  VariableToken* GetVariableToken(TextView name, std::optional<TextView> function, bool allow_private) const;

  // The call of a script function or a built-in one, or null when there is none of that name. A name written without
  // parentheses has no argument list. Throws CodeVE when the function cannot be called like this.
  TermPtr GetFunctionMethod(const LabelDictionary& labels, TextView name, std::optional<TermList> arguments,
                            bool user_defined_only) const;

  // The built-in functions that the scripts redefine, in the order of their table.
  std::vector<Text> GetOverloadedList(const LabelDictionary& labels) const;

  // Reports a name that resolves to nothing, saying what it is if it is known as something else.
  [[noreturn]] void ThrowException(TextView name, bool is_function) const;

  // `kind` is one of LOCAL, LOCALS, ARG and ARGS.
  void resizeLocalVars(TextView kind, TextView function, int size);
  int getLocalDefaultSize(TextView kind) const;
  bool getLocalIsForbid(TextView kind) const;

  // True also for a name that is no variable.
  bool getVarTokenIsForbid(TextView name) const;

 private:
  // All that one name stands for. It can be several things at once, as RAND is a function and a variable; `type` is
  // what it was registered as first, and only decides messages.
  struct Entry {
    DefinedNameType type = DefinedNameType::None;
    bool is_private_somewhere = false;
    VariableToken* variable = nullptr;
    VariableLocal* local = nullptr;
    const FunctionMethod* method = nullptr;
    const FunctionIdentifier* instruction = nullptr;
    UserDefinedRefMethod* ref_method = nullptr;
    std::unique_ptr<const DefineMacro> macro;
  };

  Entry& Register(TextView name, DefinedNameType type);

  // An unknown name gives an empty entry.
  const Entry& Find(TextView name) const;
  VariableLocal& LocalFamily(TextView kind) const;

  std::optional<NameProblem> CheckGlobalName(TextView what, TextView name) const;

  TextMap<Entry> names_;
  bool has_macros_ = false;
};

}  // namespace vokuna
