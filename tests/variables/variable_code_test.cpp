/*
 * Pins how a name becomes the code of a variable, how the case setting and a scope after @ affect
 * that, and which variables the keyed lists of a save hold. The lookups are static functions that
 * need no running game, but they do read Config.
 */
#include "variables/variable_code.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/config.h"
#include "platform/scope_guard.h"
#include "support/outcome.h"

namespace vokuna {
namespace {

using enum VariableCode;
using testing::ElementsAre;

// The result is dereferenced unchecked, so the name must not be empty. NOTHING still gives an
// identifier, with code 0.
uint32_t CodeNamed(TextView name) { return static_cast<uint32_t>(VariableIdentifier::GetVariableId(name)->Code()); }

Bytes ScopeError(TextView name) {
  return ErrorOf([&] { VariableIdentifier::GetVariableId(name, u"F"); });
}

TEST(VariableCode, NamesGiveTheirCodes) {
  const std::pair<TextView, uint32_t> cases[] = {
      {u"FLAG", 0x000B0003},
      {u"TARGET", 0x000A000C},
      {u"ITEMPRICE", 0x014B003C},
      {u"GLOBALS", 0x050D0005},
      {u"RANDDATA", 0x110A0040},
      {u"STAIN", 0x001A000E},
      {u"TCVAR", 0x111B0014},
      {u"NICKNAME", 0x11140002},
      {u"CDFLAG", 0x19130000},
      {u"TB", 0x31030001},
      {u"RAND", 0x00CA0000},
      {u"ITEMNAME", 0x404D0006},
      {u"GLOBALSNAME", 0x414D0019},
      {u"__LINE__", 0x01C20007},
      {u"REFS3D", 0x210400FD},
      {u"WINDOW_TITLE", 0x01840005},
      {u"__INT_MAX__", 0},
      {u"__DUMMY_STR__", 0},
      {u"NOTHING", 0},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(CodeNamed(name), code) << code;
  EXPECT_FALSE(VariableIdentifier::GetVariableId(u""));
}

TEST(VariableCode, LookupFollowsTheCaseRule) {
  ScopedValue ignore_case(Config::ICVariable, true);
  EXPECT_EQ(CodeNamed(u"flag"), 0x000B0003u);
  // The setting is read at each lookup, so the change takes effect at once.
  Config::ICVariable = false;
  EXPECT_EQ(CodeNamed(u"flag"), 0u);
}

TEST(VariableCode, OnlyLocalFamiliesTakeAScope) {
  const auto local = VariableIdentifier::GetVariableId(u"LOCAL", u"F");
  EXPECT_EQ(local->Code(), LOCAL);
  EXPECT_EQ(local->Scope(), u"F");
  EXPECT_EQ(ScopeError(u"FLAG"), "ローカル変数でない変数FLAGに対して@が使われました");
  // A name with code 0 gets a different message from a known variable that is not local.
  EXPECT_EQ(ScopeError(u"NOTHING"), "@の使い方が不正です");
}

TEST(VariableCode, KeyedSaveListsGoByKind) {
  // ElementsAre checks the order as well as the members.
  EXPECT_THAT(VariableIdentifier::GetExtSaveList(KindOf(MARK)), ElementsAre(DOWNBASE, CUP, CDOWN, TCVAR));
  EXPECT_THAT(VariableIdentifier::GetExtSaveList(KindOf(DA)), ElementsAre(DITEMTYPE, DA, DB, DC, DD, DE));
  EXPECT_THAT(VariableIdentifier::GetExtSaveList(VariableFlag::kString), ElementsAre());
}

}  // namespace
}  // namespace vokuna
