/*
 * Checks the storage behind the variables: the order in which tokens are registered, names that
 * were never set, the buffers of texts, and arrays too large for memory. Most tests run a short
 * script and then look into GlobalStatic::VariableData, while the last one builds a token by
 * itself.
 */
#include "variables/variable_data.h"

#include "app/global_static.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

using VariableDataTest = GameTest;

TEST_F(VariableDataTest, NamesAreRegisteredInTheOrderOfBinarySaves) {
  Start();
  const auto& tokens = GlobalStatic::VariableData->GetVarTokenDic();
  EXPECT_EQ(tokens.size(), 149u);

  Text saved;
  for (const auto& [name, token] : tokens) {
    // A star marks the variables that are global as well as saved.
    if (token->IsSavedata()) saved += Concat(name, token->IsGlobal() ? u"* " : u" ");
  }
  EXPECT_EQ(ToUtf8(saved),
            "DAY MONEY ITEM FLAG TFLAG UP PALAMLV EXPLV EJAC DOWN RESULT COUNT TARGET ASSI MASTER NOITEM LOSEBASE "
            "SELECTCOM ASSIPLAY PREVCOM TIME ITEMSALES PLAYER NEXTCOM PBAND BOUGHT "
            "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z GLOBAL* RANDDATA SAVESTR TSTR GLOBALS* ISASSI NO "
            "BASE MAXBASE ABL TALENT EXP MARK PALAM SOURCE EX CFLAG JUEL RELATION EQUIP TEQUIP STAIN GOTJUEL NOWEX "
            "DOWNBASE CUP CDOWN TCVAR NAME CALLNAME NICKNAME MASTERNAME CSTR CDFLAG DITEMTYPE DA DB DC DD DE TA TB ");
}

TEST_F(VariableDataTest, AnEmptyNameDiffersFromOneNeverSet) {
  Start("@SYSTEM_TITLE\nADDVOIDCHARA\nNICKNAME:0 =\nADDCOPYCHARA 0\nINPUT\n");
  // The copy must carry over the difference: NICKNAME was assigned an empty text, MASTERNAME
  // nothing.
  const CharacterData& copy = *GlobalStatic::VariableData->CharacterList().at(1);
  EXPECT_TRUE(copy.HasName(VariableCode::NICKNAME));
  EXPECT_FALSE(copy.HasName(VariableCode::MASTERNAME));
}

TEST_F(VariableDataTest, AShortTextDoesNotInheritTheBufferOfALongOne) {
  Start("@SYSTEM_TITLE\nSTR:0 '= \"x\" * 9000\nSTR:0 '= \"y\"\nSTR:1 '= \"z\"\nINPUT\n");
  // The long text went through STR:0 before this cell was set.
  const Text& text = GlobalStatic::VariableData->StrArray(VariableCode::STR)[1];
  EXPECT_EQ(text, u"z");
  EXPECT_LT(text.capacity(), 9000u);
}

TEST(ArrayToken, ALackOfMemoryIsAScriptError) {
  ArrayPool pool;
  // The shape has 2^57 cells. Making the token must succeed, since the memory is first asked for
  // in GetArray.
  const ArrayToken token(VariableCode::TA, ArrayShape::Of(1 << 19, 1 << 19, 1 << 19), pool);
  EXPECT_THROW(token.GetArray(), CodeVE);
}

}  // namespace
}  // namespace vokuna
