/*
 * Exercises the functions that reach outside the script: console, configuration, input, files,
 * graphics buffers, sprites and image loading. Each test prepares its folder, starts the engine
 * with StartAfter and then evaluates a list of expressions in order. Buffers, sprites and saved
 * files live on from one entry to the next, so entries cannot be reordered freely. Several results
 * are often added or multiplied into one number, which makes a single failed call visible in the
 * total.
 */
#include <filesystem>

#include "platform/file_reading.h"
#include "support/expression_test.h"

namespace vokuna {
namespace {

using HostFunctionsTest = ExpressionTest;

// HTML_GETPRINTEDSTR counts back from the newest line: 1 is "first" and no argument means "a<b".
// The line comes back escaped, so HTML_TOPLAINTEXT is needed to restore the "<". Color names are
// case sensitive, but the refusal of Transparent is not.
TEST_F(HostFunctionsTest, ConsoleState) {
  StartAfter("PRINTL first\nPRINTL a<b\nSETCOLOR 0xFF0001\nFONTSTYLE 9\nALIGNMENT CENTER\nREDRAW 0\nSETFONT \"Serif\"");
  Expect({
      {"GETCOLOR() == 0xFF0001 && GETDEFCOLOR() == GETCONFIG(\"ForeColor\")", "1"},
      {"GETSTYLE()", "9"},
      {"GETFONT() + CURRENTALIGN()", "SerifCENTER"},
      {"CURRENTREDRAW() | ISSKIP() | MESSKIP()", "0"},
      {R"(COLOR_FROMNAME("Red") == COLOR_FROMRGB(255, 0, 0))", "1"},
      {R"(COLOR_FROMNAME("red"))", "-1"},
      {R"(COLOR_FROMNAME("TRANSPARENT"))", "error: 無色透明(Transparent)は色として指定できません"},
      {"COLOR_FROMRGB(0, 0, -1)", "error: 第３引数が0から255の範囲外です"},
      {R"(HTML_TOPLAINTEXT("<b>" + HTML_ESCAPE("<&>") + "</b>"))", "<&>"},
      {"HTML_TOPLAINTEXT(HTML_GETPRINTEDSTR(1) + HTML_GETPRINTEDSTR())", "firsta<b"},
      {"HTML_GETPRINTEDSTR(9999)", ""},
      {"HTML_GETPRINTEDSTR(-1)", "error: 引数を0未満にできません"},
  });
}

// GETCONFIG serves numbers and GETCONFIGS text, and asking the wrong one is an error. Clock values
// differ on each run, so only their joined length of 36 is compared.
TEST_F(HostFunctionsTest, ConfigurationAndDevice) {
  StartAfter("");
  Expect({
      {R"(GETCONFIGS("MoneyLabel"))", "$"},
      {R"(GETCONFIG("MoneyLabel"))", "error: GETCONFIG関数:型が違います（GETCONFIGS関数を使用してください）"},
      {R"(GETCONFIGS(""))", "error: GETCONFIGS関数に空文字列が渡されました"},
      {R"(GETCONFIG("x"))", "error: GETCONFIG関数:文字列\"x\"は適切なコンフィグ名ではありません"},
      {"GETKEY(65) | GETKEYTRIGGERED(300) | MOUSEX()", "0"},
      {"ISACTIVE() * CLIENTWIDTH() + CLIENTHEIGHT()", "2000"},
      {"STRLENS(TOSTR(GETTIME()) + GETTIMES())", "36"},
  });
}

TEST_F(HostFunctionsTest, Files) {
  // UTF-16 text with its byte order mark, which LOADTEXT(7) must decode to "hi". The length is
  // given because the text contains zero bytes that would otherwise end it early.
  folder.Write("txt07.txt", BytesView("\xFF\xFEh\0i\0", 6));
  // Writing a file below txt08.txt turns that name into a folder, so SAVETEXT to slot 8 cannot
  // open it and returns 0.
  folder.Write("txt08.txt/in_the_way", "");
  StartAfter("ADDVOIDCHARA\nSAVECHARA \"ann\", \"note\", 0\nSAVECHARA \"bob\", \"\", 0");
  Expect({
      {R"(SAVETEXT("a\nb", 3))", "1"},
      {"LOADTEXT(3) + LOADTEXT(4) + LOADTEXT(-1) + LOADTEXT(7)", "a\nbhi"},
      {R"(SAVETEXT("a", -1) | SAVETEXT("a", 8))", "0"},
      {R"(SAVETEXT("forced", 3, 1))", "1"},
      {"LOADTEXT(3, 1)", "forced"},
      {"TOSTR(CHKDATA(0)) + RESULTS", "1----"},
      {"CHKDATA(-1)", "error: CHKDATAの引数に負の値(-1)が指定されました"},
      {R"(TOSTR(CHKCHARADATA("ann")) + RESULTS)", "0note"},
      {R"(CHKCHARADATA("x/../chara_ann"))", "1"},
      {"FIND_CHARADATA()", "2"},
      {R"(TOSTR(FIND_CHARADATA("b*")) + RESULTS)", "1bob"},
  });
  // The forced save went to the sav folder, so the file beside the game must still hold the first
  // text, stored as UTF-8 with a byte order mark.
  EXPECT_EQ(folder.Read("txt03.txt"), Bytes(kUtf8ByteOrderMark) + "a\nb");
  EXPECT_TRUE(FileExists(folder.Path("sav/txt03.txt")));
}

// The order of checks shows in the results: GCLEAR refuses a bad color even though buffer 1 does
// not exist yet, while GSETBRUSH returns 0 for the missing buffer first. A second GCREATE on a
// used ID returns 0 before its zero size is looked at. The 10 by 10 mask at 5, 5 just fits a width
// of 15, and an offset of 2147483647 must not wrap around when 10 is added. A 5x5 matrix from
// index 95 ends at 99 and is accepted; from 96 it is too short.
TEST_F(HostFunctionsTest, GraphicsBuffers) {
  StartAfter("");
  Expect({
      {"GCREATE(-1, 1, 1)", "error: GCREATE関数:GraphicsIDに負の値(-1)が指定されました"},
      {"GCREATED(1p31)", "error: GCREATED関数:GraphicsIDの値(2147483648)が大きすぎます"},
      {"GCREATE(1, 8193, 0)", "error: GCREATE関数:GraphicsのWidthに8192以上の値(8193)が指定されました"},
      {"GCLEAR(1, 1p32)", "error: GCLEAR関数:ColorARGB引数に不適切な値(0x100000000)が指定されました"},
      {"GSETBRUSH(1, 1p32)", "0"},
      {"GGETCOLOR(1, 0, 0)", "-1"},
      {"GCREATE(1, 15, 8192) + GCREATE(1, 0, 0) + GCREATE(2, 10, 10)", "2"},
      {"GWIDTH(1) + GHEIGHT(1)", "8207"},
      {"GSETCOLOR(1, 0xFFFFFFFF, 14, 0)", "1"},
      {"GGETCOLOR(1, 14, 0)", "0"},
      {"GGETCOLOR(1, 15, 0)", "-1"},
      {"GFILLRECTANGLE(1, 0, 0, -3, 0)", "error: GFILLRECTANGLE関数:第5引数に不適切な値(0)が指定されました"},
      {"GDRAWGWITHMASK(1, 2, 2, 5, 5)", "1"},
      {"GDRAWGWITHMASK(1, 2, 2, 2147483647, 0)", "0"},
      {"GDRAWG(1, 2, 0, 0, 1, 1, 0, 0, 1, 1, TA:99:95:95)", "1"},
      {"GDRAWG(1, 2, 0, 0, 1, 1, 0, 0, 1, 1, DA:0:96)",
       "error: GDRAWG関数:ColorMatrixの指定された要素(0, 96)が不適切であるか5x5に足りていません"},
      {"GSAVE(1, 0)", "0"},
      {"GDISPOSE(1) + GDISPOSE(1) + GWIDTH(1)", "1"},
  });
}

TEST_F(HostFunctionsTest, SlotsFailQuietlyWhenTheSaveFolderCannotBeMade) {
  folder.Write("vokuna.config", "UseSaveFolder:YES\n");
  StartAfter("");
  // remove() deletes a folder only when it is empty and throws otherwise, so this relies on
  // nothing having been saved yet. The file written next takes the name, and the folder cannot be
  // created again.
  std::filesystem::remove(ToUtf8(folder.Path("sav")));
  folder.Write("sav", "a file in the way");
  Expect({{R"(GCREATE(1, 1, 1) + GSAVE(1, 0) + SAVETEXT("a", 0))", "1"}});
}

// Sprite names ignore case, so creating "A" after "a" returns 0. SPRITEMOVE is relative: two moves
// by 3, 4 give 6 * 8 = 48. Disposing of buffer 1 makes SPRITECREATED return 0 but keeps the
// sprite's entry, and once the buffer exists again the sprite still reports its own width of 64,
// not the buffer's 1.
TEST_F(HostFunctionsTest, SpritesAndLayers) {
  StartAfter("");
  Expect({
      {R"(GCREATE(1, 64, 64) + SPRITECREATE("a", 1) + SPRITECREATE("A", 1))", "2"},
      {R"(SPRITECREATE("b", 1, 32, 32, 40, 40))", "error: SPRITECREATE関数:画像の範囲外が指定されています"},
      {R"(SPRITEMOVE("A", 3, 4) && SPRITEMOVE("A", 3, 4) ? SPRITEPOSX("a") * SPRITEPOSY("a") # 0)", "48"},
      {R"(SPRITEGETCOLOR("a", 63, 0))", "0"},
      {R"(SPRITEGETCOLOR("a", 64, 0))", "-1"},
      {R"(SPRITEANIMECREATE("m", 8, 9) * SPRITEHEIGHT("m"))", "9"},
      {R"(SPRITEANIMEADDFRAME("m", 1, 0, 0, 64, 64, 0, 0, 100))", "1"},
      {R"(SPRITEANIMEADDFRAME("m", 1, 0, 0, 64, 64, 0, 0, 0))", "0"},
      {R"(SPRITEANIMEADDFRAME("a", 1, 0, 0, 64, 64, 0, 0, 100))", "0"},
      {R"(SPRITEGETCOLOR("m", 0, 0))", "error: この機能は現バージョンでは使えません"},
      {"SETANIMETIMER(32768)", "error: SETANIMETIMER関数:第1引数に不適切な値(32768)が指定されました"},
      {"CBGSETG(1, 0, 0, 0)", "error: CBGSETG関数:第4引数に不適切な値(0)が指定されました"},
      {"CBGSETG(2, 0, 0, 0)", "0"},
      {R"(CBGSETSPRITE("a", 0, 0, 1) + CBGSETSPRITE("none", 0, 0, 1))", "1"},
      {R"(CBGSETBUTTONSPRITE(0x1000000, "a", "a", 0, 0, 1))", "0"},
      {R"(GDISPOSE(1) + SPRITECREATED("a"))", "1"},
      {R"(GCREATE(1, 1, 1) * SPRITEWIDTH("a"))", "64"},
      {R"(SPRITEDISPOSE("a") + SPRITEDISPOSE("a"))", "1"},
  });
}

TEST_F(HostFunctionsTest, ImagesAreLoadedFromInsideTheGameOnly) {
  // A PNG file of two pixels by one.
  const BytesView image(
      "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
      "\x08\x00\x00\x00\x00\xD1\x49\x20\x56\x00\x00\x00\x0B\x49\x44\x41\x54\x78\x9C\x63\x60\x60\x00\x00"
      "\x00\x03\x00\x01\xB8\xAD\x3A\x63\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
      68);
  // A valid image outside the game folder shows that the refusal comes from its location and not
  // from its content. The same bytes load through "../img0005.png", since that path climbs out of
  // resources but stays inside the game.
  const TemporaryFolder elsewhere;
  elsewhere.Write("outside.png", image);
  folder.Write("img0005.png", image);
  folder.Write("resources/damaged.png", "no image");
  StartAfter("");
  Expect({
      {"GCREATEFROMFILE(1, \"" + ToUtf8(elsewhere.Path("outside.png")) + "\")", "0"},
      {R"(GCREATEFROMFILE(1, "missing.png") | GCREATEFROMFILE(1, "damaged.png") | GCREATED(1))", "0"},
      {R"(GCREATEFROMFILE(1, "../img0005.png") * GWIDTH(1))", "2"},
      {"GLOAD(2, 5) * GHEIGHT(2)", "1"},
  });
}

}  // namespace
}  // namespace vokuna
