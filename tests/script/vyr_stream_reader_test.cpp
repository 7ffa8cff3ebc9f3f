/*
 * Writes small script texts to a temporary file, reads them back through a VyrStreamReader and
 * compares the result with fixed text. ReadAll flattens a whole read into one string, which
 * ExpectRows checks against its rows. Debug mode, the full-width space setting and the rename
 * table are shared static state, so the tests that depend on them set them first.
 */
#include "script/vyr_stream_reader.h"

#include "app/config.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "platform/scope_guard.h"
#include "support/outcome.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

// Each logical line as "number:text from the cursor|", and at an error its line and message.
Text ReadAll(TextView content) {
  TemporaryFolder folder;
  folder.Write("file", ToUtf8(content));
  VyrStreamReader reader(true);
  EXPECT_TRUE(reader.Open(folder.Path("file")));
  Text lines;
  // Caught here and not in Outcome, so that the lines read before the error stay in the result, as
  // in "1:a|2:" and the message.
  try {
    while (const auto line = reader.ReadEnabledLine()) lines += Concat(reader.LineNo(), u':', line->Substring(), u'|');
  } catch (const CodeVE& error) {
    lines += Concat(reader.LineNo(), u':', error.Message());
  }
  return lines;
}

TEST(VyrStreamReader, SkipsBlanksCommentsAndMarkers) {
  const ScopedValue debug(Program::debugMode, false);
  const ScopedValue full_space(Config::SystemAllowFullSpace, true);
  ExpectRows(ReadAll, {
                          {"\n \t\n; note\n;#;debug\n;!;\n", ""},
                          {"a\rb\r\n\n  ;!;c ; note", "1:a|2:b|4:c ; note|"},
                          {"　a", "1:a|"},
                      });
  Program::debugMode = true;
  Config::SystemAllowFullSpace = false;
  ExpectRows(ReadAll, {{"\t;#;debug", "1:debug|"}, {"　a", "1:　a|"}});
}

TEST(VyrStreamReader, JoinsBlocks) {
  // Each joined line is followed by one space and keeps its indentation: A, an empty line and "
  // B" give four spaces between A and B. The block bears the number of its opening line.
  ExpectRows(ReadAll, {
                          {"{\nA\n\n  B\n } \nC", "1:A    B |6:C|"},
                          {"{\n}", "1:|"},
                          {"a\n}", "1:a|2:予期しない行連結終端記号'}'が見つかりました"},
                          {"{ ; note\n}", "1:行連結始端記号'{'の行に'{'以外の文字を含めることはできません"},
                          {"\n{\nA", "2:行連結始端記号'{'が使われましたが終端記号'}'が見つかりません"},
                          {"{\n} A", "1:行連結終端記号'}'の行に'}'以外の文字を含めることはできません"},
                          {"{\n {A}\n}", "1:予期しない行連結始端記号'{'が見つかりました"},
                      });
}

TEST(VyrStreamReader, RenamesInTheOrderOfTheTable) {
  const ScopedValue table(ParserMediator::RenameDic, RenameTable());
  for (const auto& [name, text] : {std::pair(u"A", u"old"), {u"B", u"X"}, {u"C", u"[[A]]"}, {u"A", u"[[B]]"}}) {
    // Setting A again replaces its text but keeps its place before B and C. So [[A]] becomes [[B]]
    // and then X, while the [[A]] that C yields comes too late to be replaced.
    ParserMediator::RenameDic->Set(name, text);
  }
  ExpectRows(ReadAll,
             {{"[[C]] [[A]] [[A]] [[a]]", "1:[[A]] X X [[a]]|"}, {"[[[B]]]", "1:[X]|"}, {"{\n[[B]]\n}", "1:X |"}});
}

TEST(VyrStreamReader, RefusesRenamesThatMultiplyBeyondAnyMemory) {
  Text many;
  // Each text has 1,000,000 characters, so replacing the 200,000 [[B]] in A's text would need
  // 200,000,000,000.
  for (int i = 0; i < 200'000; ++i) many += u"[[B]]";
  const ScopedValue table(ParserMediator::RenameDic, RenameTable());
  ParserMediator::RenameDic->Set(u"A", many);
  ParserMediator::RenameDic->Set(u"B", many);
  ExpectRows(ReadAll, {{"[[A]]", "1:文字列の長さが上限(250000000)を超えています"}});
}

TEST(VyrStreamReader, ReadsPhysicalLinesAsStored) {
  TemporaryFolder folder;
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  folder.Write("table.csv", BytesView("\xFF\xFE;\0\n\0\n\0{\0", 10));
  VyrStreamReader reader(false);
  EXPECT_FALSE(reader.Open(folder.Path("missing")));
  ASSERT_TRUE(reader.Open(folder.Path("table.csv")));
  EXPECT_EQ(reader.Filename(), u"table.csv");
  for (const TextView line : {u";", u"", u"{"}) EXPECT_EQ(reader.ReadLine(), line);
  EXPECT_FALSE(reader.ReadLine());
  // The read that met the end is counted too.
  EXPECT_EQ(reader.LineNo(), 4);
}

}  // namespace
}  // namespace vokuna
