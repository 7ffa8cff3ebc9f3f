/*
 * Holds a whole file in memory and cuts lines off the front of `unread_`, a view into `content_`.
 * ReadEnabledLine builds on ReadLine: it skips lines without content and hands a "{" to JoinBlock,
 * which gathers the lines up to "}".
 */
#include "script/vyr_stream_reader.h"

#include "app/errors.h"
#include "app/parser_mediator.h"
#include "platform/file_reading.h"
#include "platform/paths.h"
#include "script/lexical_analyzer.h"

namespace vokuna {

bool VyrStreamReader::Open(TextView path) { return Open(path, FileNameOf(path)); }

bool VyrStreamReader::Open(TextView path, TextView name) {
  Close();
  line_no_ = lines_read_ = 0;
  std::optional<Text> content = ReadTextFile(path);
  if (!content) return false;
  filename_ = name;
  content_ = std::move(*content);
  // Set only after the move, because the view must point into the member's own buffer.
  unread_ = content_;
  return true;
}

void VyrStreamReader::Close() {
  filename_.clear();
  unread_ = {};
  Text().swap(content_);
}

std::optional<TextView> VyrStreamReader::ReadLine() {
  const std::optional<TextView> line = NextPhysicalLine();
  line_no_ = lines_read_;
  return line;
}

std::optional<StringStream> VyrStreamReader::ReadEnabledLine() {
  while (const std::optional<TextView> line = ReadLine()) {
    StringStream stream(Rename(*line));
    LexicalAnalyzer::SkipWhiteSpace(stream);
    if (stream.EOS()) continue;
    if (stream.Current() == u'}') ThrowCodeVE(u"予期しない行連結終端記号'}'が見つかりました");
    if (stream.Current() != u'{') return stream;
    if (Trim(stream.RowString()) != u"{") ThrowCodeVE(u"行連結始端記号'{'の行に'{'以外の文字を含めることはできません");
    return JoinBlock();
  }
  return std::nullopt;
}

std::optional<TextView> VyrStreamReader::NextPhysicalLine() {
  ++lines_read_;
  if (unread_.empty()) return std::nullopt;
  return TakeLine(unread_);
}

TextView VyrStreamReader::Rename(TextView line) {
  if (!use_rename_ || !ParserMediator::RenameDic || !Contains(line, u"[[")) return line;
  // The view points into `renamed_`, which the next replacement overwrites, so JoinBlock copies
  // each line before it reads on.
  return renamed_ = ParserMediator::RenameDic->Apply(line);
}

StringStream VyrStreamReader::JoinBlock() {
  joined_.clear();
  while (const std::optional<TextView> physical = NextPhysicalLine()) {
    const TextView line = Rename(*physical);
    const TextView probe = Trim(line);
    if (probe == u"}") {
      StringStream stream(joined_);
      LexicalAnalyzer::SkipWhiteSpace(stream);
      return stream;
    }
    if (probe.starts_with(u'}')) ThrowCodeVE(u"行連結終端記号'}'の行に'}'以外の文字を含めることはできません");
    if (probe.starts_with(u'{')) ThrowCodeVE(u"予期しない行連結始端記号'{'が見つかりました");
    // The space keeps words of neighbouring lines apart: "A" and "B" become "A B ".
    joined_ += line;
    joined_ += u' ';
  }
  ThrowCodeVE(u"行連結始端記号'{'が使われましたが終端記号'}'が見つかりません");
}

}  // namespace vokuna
