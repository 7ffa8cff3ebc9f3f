/*
 * Checks which names a script may give to its functions, macros and variables, and how the
 * dictionary looks names up. The fixture starts a game that defines a macro, a shared variable and
 * a function with a reference parameter, and the tests query the dictionary which that start
 * leaves in GlobalStatic. A refusal is shown as its level and message, and an accepted name as an
 * empty text. Settings are changed through ScopedValue, so they do not leak into other tests.
 */
#include "script/identifier_dictionary.h"

#include "app/config.h"
#include "app/global_static.h"
#include "loader/label_dictionary.h"
#include "platform/scope_guard.h"
#include "script/user_defined_ref_method.h"
#include "support/game_test.h"
#include "support/outcome.h"

namespace vokuna {
namespace {

Text Show(const std::optional<NameProblem>& problem) {
  return problem ? Concat(problem->Level, u' ', problem->Message) : Text();
}

class IdentifierDictionaryTest : public GameTest {
 protected:
  // SUM takes an integer and, through #DIMS REF, a reference to a one-dimensional text array. The
  // signature test below depends on that shape.
  IdentifierDictionaryTest() {
    folder.Write("qsb/names.QSH", "#DEFINE MACRO 1\n#DIM SHARED\n");
    Start("@SYSTEM_TITLE\nINPUT\n@SUM(ARG, WORDS)\n#FUNCTION\n#DIMS REF WORDS\nRETURNF ARG + 1\n");
  }

  // Looks the pointer up on each call, and is valid only after Start has filled it.
  static IdentifierDictionary& Names() { return *GlobalStatic::IdentifierDictionary; }
};

TEST_F(IdentifierDictionaryTest, ChecksLabelNames) {
  const ScopedValue warn(Config::WarnFunctionOverloading, true);
  const ScopedValue allow(Config::AllowFunctionOverloading, false);
  const auto check = [](TextView name) { return Show(Names().CheckUserLabelName(true, name)); };
  // The digit check looks at half-width digits, so a full-width １ passes. A function may share its
  // name with the variable SHARED but not with the macro.
  ExpectRows(check, {
                        {"", "2 ラベル名がありません"},
                        {"A-B", "1 ラベル名A-Bに\"_\"以外の記号が含まれています"},
                        {"1ST", "0 ラベル名1STが半角数字から始まっています"},
                        {"１ST", ""},
                        {"STR", "2 関数名STRはVokunaの予約語です"},
                        {"RAND", "2 関数名RANDはVokunaの式中関数名として使われています"},
                        {"FLAG", "1 関数名FLAGはVokunaの変数で使われています"},
                        {"PRINT", "1 関数名PRINTはVokunaの変数もしくは命令で使われています"},
                        {"MACRO", "2 関数名MACROはマクロに使用されています"},
                        {"SHARED", ""},
                    });
  // A plain assignment is enough here, since the ScopedValue above still restores the setting when
  // the test ends.
  Config::AllowFunctionOverloading = true;
  ExpectRows(check, {{"ABS", "1 関数名ABSはVokunaの式中関数を上書きします"}});
  // With false as the first argument the same name that drew a level 1 problem above draws none.
  EXPECT_FALSE(Names().CheckUserLabelName(false, u"FLAG"));
}

TEST_F(IdentifierDictionaryTest, ChecksVariableAndMacroNames) {
  ExpectRows([](TextView name) { return Show(Names().CheckUserMacroName(name)); },
             {{"1ST", ""},
              {"MACRO", "2 マクロ名MACROは既にマクロ名に使用されています"},
              {"SHARED", "2 マクロ名SHAREDはユーザー定義の広域変数名に使用されています"}});
  ExpectRows([](TextView name) { return Show(Names().CheckUserPrivateVarName(name)); },
             {{"1ST", "2 変数名1STが半角数字から始まっています"},
              {"ABS", "2 変数名ABSはVokunaの命令名として使われています"},
              {"LOCAL", "2 変数名LOCALはVokunaの変数名として使われています"},
              {"MACRO", "2 変数名MACROはマクロに使用されています"}});

  // Only the second of the two refused names is remembered as a private one.
  ExpectRows([](TextView name) -> Text { Names().ThrowException(name, false); },
             {{"ABS", "関数名\"ABS\"が変数のように使われています"},
              {"MACRO", "変数\"MACRO\"はこの関数中では定義されていません"}});
}

TEST_F(IdentifierDictionaryTest, IgnoresCaseOnlyWhenAsked) {
  EXPECT_TRUE(Names().GetVariableToken(u"local", std::nullopt, true));
  const ScopedValue ignore_case(Config::ICVariable, false);
  // With ICVariable off, "local" no longer finds LOCAL, while the instruction "print" is still
  // found, so that setting does not govern instructions.
  EXPECT_FALSE(Names().GetVariableToken(u"local", std::nullopt, true));
  EXPECT_TRUE(Names().GetFunctionIdentifier(u"print"));
}

TEST_F(IdentifierDictionaryTest, MatchesAReferenceWithASignature) {
  using enum OperandType;
  const auto call =
      CalledFunction::CreateCalledFunctionMethod(*GlobalStatic::LabelDictionary->GetNonEventLabel(u"SUM"));
  // The number after String is the count of dimensions. MatchType needs the return type and the
  // dimensions to agree, as the two refusals below show.
  const UserDefinedRefMethod reference(u"R", Integer, {{Integer}, {String, 1}});
  EXPECT_TRUE(reference.MatchType(call));
  EXPECT_FALSE(UserDefinedRefMethod(u"R", Integer, {{Integer}, {String, 2}}).MatchType(call));
  EXPECT_FALSE(UserDefinedRefMethod(u"R", String, reference.ArgTypeList).MatchType(call));

  const auto evaluate = [](const IOperandTerm& term) {
    return Outcome([&] { return term.GetStrValue(*GlobalStatic::EMediator); });
  };
  // The reference is bound to no function, so evaluating either kind of term must fail, each with
  // its own message.
  EXPECT_EQ(evaluate(UserDefinedRefMethodNoArgTerm(reference)), "引数のない関数参照Rを呼び出しました");
  EXPECT_EQ(evaluate(UserDefinedRefMethodTerm(reference, {})), "何も参照していない関数参照Rを呼び出しました");
}

TEST(IdentifierDictionary, KnowsTheFunctionsThatTheSystemCalls) {
  for (const TextView name : {u"EVENTLOAD", u"USERSHOP", u"COM12", u"COM_ABLE3", u"ABLUP0"}) {
    EXPECT_TRUE(IdentifierDictionary::IsSystemLabelName(name)) << ToUtf8(name);
  }
  // COM must be followed directly by half-width digits, and case counts.
  for (const TextView name : {u"COM", u"COMX1", u"com1", u"COM１"}) {
    EXPECT_FALSE(IdentifierDictionary::IsSystemLabelName(name)) << ToUtf8(name);
  }
}

}  // namespace
}  // namespace vokuna
