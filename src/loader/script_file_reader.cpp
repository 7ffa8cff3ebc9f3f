/*
 * Turns the enabled lines of one script into a linked chain and registers the function and goto
 * labels among them. Directives go to the preprocessor, which decides whether the lines after them
 * are read at all. The latest function label is the shared state: later lines take it as their
 * parent, and # lines add to it. A line that fails to parse is warned of but stays in the chain,
 * and reading goes on.
 */
#include "loader/script_file_reader.h"

#include "app/config.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/label_dictionary.h"
#include "loader/logical_line_parser.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "process/process.h"
#include "script/vyr_stream_reader.h"

namespace vokuna {
namespace {

constexpr TextView kRowIndent = u"\u3000";

Text DescribePlace(const LogicalLine& line) { return Concat(u'(', line.Filename(), u"の", line.LineNo(), u"行目)"); }

}  // namespace

void ScriptFileReader::Read(VyrStreamReader& reader) {
  LineStore& store = labels_.Lines();
  const Text& filename = store.KeepFilename(reader.Filename());

  // Lines go in between the sentinels, so that the chain has its end even when an error cuts the reading short.
  const LineSource whole_file(filename, -1, {});
  last_line_ = store.Make<NullLine>(whole_file);
  last_line_->NextLine = store.Make<NullLine>(whole_file);
  line_count_ = 2;

  if (Program::AnalysisMode) console_.PrintSystemLine(kRowIndent);
  while (auto stream = reader.ReadEnabledLine()) {
    const LineSource source(filename, reader.LineNo(), stream->RowString());
    // Directives are read even while lines are disabled, or nothing could enable them again.
    if (PPState::IsDirective(*stream)) {
      preprocessor_.ReadDirective(*stream, source);
    } else if (!preprocessor_.Disabled()) {
      ReadLine(*stream, source);
    }
  }
  preprocessor_.FileEnd(filename);
}

void ScriptFileReader::ReadLine(StringStream& stream, const LineSource& source) {
  const Char first = stream.Current();
  if (first == u'#') return ReadAttribute(stream, source);
  LogicalLine* line = first == u'@' || first == u'$'
                          ? LogicalLineParser::ParseLabelLine(labels_.Lines(), stream, source, console_)
                          : LogicalLineParser::ParseLine(labels_.Lines(), stream, source);
  if (!line) return;

  if (line->IsError()) {
    clean_ = false;
    source.Warn(line->ErrMes(), 2);
  }
  // Registration comes before the parent is set, so a function label becomes its own parent and
  // never counts as a line before the first function.
  if (FunctionLabelLine* label = line->AsFunctionLabel()) RegisterFunction(*label, source);
  line->ParentLabelLine = function_;
  if (!function_) {
    source.Warn(u"関数が定義されるより前に行があります");
  } else if (GotoLabelLine* label = line->AsGotoLabel()) {
    RegisterGotoLabel(*label, source);
  }
  addLine(*line);
}

void ScriptFileReader::ReadAttribute(StringStream& stream, const LineSource& source) {
  // Lines with # are not chained, so several in a row all still find the label last. Before the
  // first function, the sentinel differs from null and the warning is given.
  if (last_line_ != function_) return source.Warn(u"関数宣言の直後以外で#行が使われています");
  // A size may name one of the function's own constants.
  const ScopedValue scanning(process_.scaningLine, function_);
  if (!LogicalLineParser::ParseSharpLine(*function_, stream, source, only_names_)) clean_ = false;
}

void ScriptFileReader::RegisterFunction(FunctionLabelLine& label, const LineSource& source) {
  // Set even for an invalid label, so that the lines below it do not fall to the function before.
  function_ = &label;
  if (label.IsError()) return labels_.AddInvalidLabel(label);
  labels_.AddLabel(label);

  const bool warns = !label.IsEvent && (Config::WarnNormalFunctionOverloading || Program::AnalysisMode);
  const FunctionLabelLine* earlier = warns ? labels_.GetSameNameLabel(label) : nullptr;
  if (earlier) {
    source.Warn(Concat(u"関数@", label.LabelName(), u"は既に定義", DescribePlace(*earlier), u"されています"));
  }

  // A repeated name ends the row at once. Otherwise, with a setting of 3, the third name ends it
  // and the count restarts at 0.
  if (Program::AnalysisMode && Config::PrintCPerLine > 0 && (earlier || ++names_in_row_ == Config::PrintCPerLine)) {
    names_in_row_ = 0;
    console_.NewLine();
    console_.PrintSystemLine(kRowIndent);
  }
}

void ScriptFileReader::RegisterGotoLabel(GotoLabelLine& label, const LineSource& source) {
  if (labels_.AddLabelDollar(label)) return;
  const GotoLabelLine& earlier = *labels_.GetLabelDollar(label.LabelName(), function_);
  source.Warn(
      Concat(u"ラベル名$", label.LabelName(), u"は既に同じ関数内", DescribePlace(earlier), u"で使用されています"), 2);
}

void ScriptFileReader::addLine(LogicalLine& line) {
  // The closing sentinel is reachable only through the last line, so the new line must take over
  // that link first.
  line.NextLine = last_line_->NextLine;
  last_line_->NextLine = &line;
  last_line_ = &line;
  ++line_count_;
}

}  // namespace vokuna
