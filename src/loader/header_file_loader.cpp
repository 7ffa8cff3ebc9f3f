/*
 * Reads the "#" lines of header files and declares the macros and global variables in them. Macros
 * enter the dictionary as soon as their line is read, while variable lines are only lexed and
 * queued, and analyzeSharpDimLines creates them after the reading has ended. Reading stops at the
 * first file that fails, but the lines queued until then are still declared, so that their errors
 * are reported too. Script errors inside a file or a declaration become warnings and a false
 * result, and LoadHeaderFiles flushes the warnings however the load ends.
 */
#include "loader/header_file_loader.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "console/vokuna_console.h"
#include "loader/user_defined_variable_data.h"
#include "platform/text_map.h"
#include "script/define_macro.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"
#include "script/vyr_stream_reader.h"
#include "variables/chara_token.h"
#include "variables/user_defined_token.h"
#include "variables/variable_data.h"

namespace vokuna::HeaderFileLoader {
namespace {

// A #DIM or #DIMS line. These wait until every header has been read, because a size may name a later constant.
struct DimLineWC {
  WordCollection WC;
  bool Dims;
  // Kept with the line because its warning may come long after its file was closed.
  ScriptPosition SC;
};

WordCollection ReadWords(StringStream& stream) {
  return LexicalAnalyzer::Analyse(stream, LexEndWith::EoL, LexAnalyzeFlag::AllowAssignment);
}

// Macros cannot have parameters, but a mistake in the list is reported first. The cursor stands on the "(".
[[noreturn]] void RefuseFunctionLikeMacro(WordCollection words) {
  constexpr TextView kBadList = u"置換元の引数指定の書式が間違っています";
  words.ShiftNext();
  if (words.Current().Type() == u')') ThrowCodeVE(u"関数型マクロの引数を0個にすることはできません");
  TextSet parameters;
  do {
    // Tested in each round, because the line can end after the "(" as well as after a comma.
    if (words.EOL()) ThrowCodeVE(u"')'が閉じられていません");
    const auto* parameter = words.Current().As<IdentifierWord>();
    if (!parameter) ThrowCodeVE(kBadList);
    if (!parameters.insert(parameter->Code).second) ThrowCodeVE(u"置換元の引数に同じ文字が2回以上使われています");
    words.ShiftNext();
  } while (words.Consume(u','));
  if (!words.Consume(u')')) ThrowCodeVE(kBadList);
  // "F(A)" with nothing behind it lacks a replacement; "F(A) A" is well formed and is refused for
  // having parameters at all.
  ThrowCodeVE(words.EOL() ? u"置換先の式がありません" : u"関数型マクロは宣言できません");
}

void analyzeSharpDefine(StringStream& stream, IdentifierDictionary& identifiers) {
  Text name = Config::VariableKey(LexicalAnalyzer::ReadSingleIdentifier(stream));
  if (name.empty()) ThrowCodeVE(u"置換元の識別子がありません");
  if (const auto problem = identifiers.CheckUserMacroName(name)) throw CodeVE(problem->Message);
  // Looked at before ReadWords takes the rest of the line. No white space is skipped first, so
  // only a bracket directly at the cursor opens a parameter list.
  const bool has_parameters = stream.Current() == u'(';
  WordCollection words = ReadWords(stream);
  if (has_parameters) RefuseFunctionLikeMacro(std::move(words));
  identifiers.AddMacro(DefineMacro(std::move(name), std::move(words)));
}

// Returns false for a line that fails the file without being a script error.
bool ReadHeaderLine(StringStream& stream, const ScriptPosition& position, IdentifierDictionary& identifiers,
                    std::vector<DimLineWC>& dim_lines) {
  if (!stream.Consume(u'#')) ThrowCodeVE(u"ヘッダーの中に#で始まらない行があります");
  const Text keyword = Config::FunctionKey(LexicalAnalyzer::ReadSingleIdentifier(stream));
  if (keyword.empty()) {
    // This gives its own warning at level 1 and returns, since throwing would make loadHeaderFile
    // report the line at level 2.
    ParserMediator::Warn(kUnreadableSharpLine, &position, 1);
    return false;
  }
  LexicalAnalyzer::SkipWhiteSpace(stream);
  if (keyword == u"DEFINE") {
    analyzeSharpDefine(stream, identifiers);
  } else if (keyword == u"DIM" || keyword == u"DIMS") {
    dim_lines.push_back({ReadWords(stream), keyword == u"DIMS", position});
  } else if (keyword == u"FUNCTION" || keyword == u"FUNCTIONS") {
    throw NotImplCodeVE();
  } else {
    ThrowCodeVE(u"#", keyword, u"は解釈できないプリプロセッサです");
  }
  return true;
}

bool loadHeaderFile(const Config::ListedFile& file, IdentifierDictionary& identifiers,
                    std::vector<DimLineWC>& dim_lines) {
  VyrStreamReader reader(true);
  // Thrown outside the try block, so it is not turned into a warning here. It leaves
  // LoadHeaderFiles as well, and the variable lines queued so far are not declared.
  if (!reader.Open(file.path, file.name)) ThrowCodeVE(CannotOpenMessage(file.name));
  const auto filename = std::make_shared<const Text>(file.name);
  // Empty until the first line has been read. An error before that is reported without a position,
  // unless it carries its own.
  std::optional<ScriptPosition> position;
  try {
    while (auto stream = reader.ReadEnabledLine()) {
      position.emplace(filename, reader.LineNo(), Text(stream->RowString()));
      if (!ReadHeaderLine(*stream, *position, identifiers, dim_lines)) return false;
    }
    return true;
  } catch (const CodeVE& error) {
    ParserMediator::Warn(error.Message(), error.Position() ? error.Position() : position ? &*position : nullptr, 2);
    return false;
  }
}

void CreateVariable(DimLineWC& line, IdentifierDictionary& identifiers) {
  // An earlier attempt may have stopped in the middle of the words, so each attempt starts again
  // from the first.
  line.WC.Pointer = 0;
  const auto data = UserDefinedVariableData::Create(line.WC, line.Dims, false);
  // Refused before the store is touched, so such a line creates no variable.
  if (data.Reference) throw NotImplCodeVE();
  VariableData& store = *GlobalStatic::VariableData;
  if (data.CharaData) {
    identifiers.AddUseDefinedVariable(store.CreateUserDefCharaVariable(data));
  } else {
    identifiers.AddUseDefinedVariable(store.CreateUserDefVariable(data));
  }
}

// A line that names something unknown is tried again after the others, for as long as each round settles some line.
// The order of creation is the order in save files.
bool analyzeSharpDimLines(std::vector<DimLineWC> lines, IdentifierDictionary& identifiers) {
  bool all_created = true;
  // Starts as true so that the first round may postpone lines. Suppose A needs B and B is declared
  // after it: A waits, B is created, 1 line of 2 is left, and the second round creates A. If B is
  // declared nowhere, A alone waits, 1 of 1 is no progress, and the second round reports it. A
  // round without progress postpones nothing, so the loop ends.
  bool making_progress = true;
  const auto fail = [&](const DimLineWC& line, const CodeVE& error) {
    ParserMediator::Warn(error.Message(), &line.SC, 2);
    all_created = false;
  };
  while (!lines.empty()) {
    std::vector<DimLineWC> waiting;
    for (DimLineWC& line : lines) {
      try {
        CreateVariable(line, identifiers);
      } catch (const IdentifierNotFoundCodeVE& error) {
        if (making_progress) {
          waiting.push_back(std::move(line));
        } else {
          fail(line, error);
        }
      } catch (const CodeVE& error) {
        fail(line, error);
      }
    }
    // Lines moved to the waiting list still count in the old vector's size, so this compares the
    // rounds correctly.
    making_progress = waiting.size() < lines.size();
    lines = std::move(waiting);
  }
  return all_created;
}

bool LoadAll(TextView folder, bool report, VokunaConsole& console, IdentifierDictionary& identifiers) {
  std::vector<DimLineWC> dim_lines;
  bool all_read = true;
  for (const Config::ListedFile& file : Config::GetFiles(folder, u"*.QSH", u"*.qsh")) {
    if (report) console.PrintSystemLine(LoadingMessage(file.name));
    all_read = loadHeaderFile(file, identifiers, dim_lines);
    if (!all_read) break;
  }
  // The declarations stand on the left of the && so that they are made even when a file failed.
  return analyzeSharpDimLines(std::move(dim_lines), identifiers) && all_read;
}

}  // namespace

bool LoadHeaderFiles(TextView folder, bool report, VokunaConsole& console, IdentifierDictionary& identifiers) {
  try {
    const bool loaded = LoadAll(folder, report, console, identifiers);
    ParserMediator::FlushWarningList();
    return loaded;
  } catch (...) {
    ParserMediator::FlushWarningList();
    throw;
  }
}

}  // namespace vokuna::HeaderFileLoader
