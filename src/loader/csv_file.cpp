/*
 * Reads a comma-separated table line by line and passes the usable lines to a callback. Each line
 * becomes a CsvLine that carries its own source position, so the callback can warn about it
 * directly.
 */
#include "loader/csv_file.h"

#include <new>
#include <optional>

#include "app/desktop_services.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "console/vokuna_console.h"
#include "platform/text.h"
#include "script/vyr_stream_reader.h"

namespace vokuna {

CsvLine::CsvLine(const VyrStreamReader& reader, const StringStream& line)
    : source_(reader.Filename(), reader.LineNo(), line.RowString()), fields_(Split(line.Substring(), u',')) {}

bool ReadCsvFile(TextView path, TextView name, VokunaConsole& console, bool report,
                 const std::function<bool(const CsvLine&)>& take_line) {
  VyrStreamReader reader(false);
  if (!reader.Open(path, name)) {
    console.PrintError(CannotOpenMessage(name));
    return false;
  }
  if (report) console.PrintSystemLine(LoadingMessage(name));

  std::optional<ScriptPosition> last_line;
  try {
    while (const auto text = reader.ReadEnabledLine()) {
      const CsvLine line(reader, *text);
      // Noted before the callback runs, so that an exception thrown there is blamed on this line.
      last_line = line.Position();
      if (line.size() < 2) {
        line.Warn(u"\",\"が必要です");
      } else if (!take_line(line)) {
        // Stopping early at the callback's wish still counts as success.
        break;
      }
    }
    // Running out of memory is passed on below; other standard exceptions end this table only.
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    constexpr TextView kMessage = u"予期しないエラーが発生しました";
    Hand::Play();
    if (last_line) {
      ParserMediator::Warn(kMessage, &*last_line, 3);
    } else {
      console.PrintError(kMessage);
    }
    return false;
  }
}

}  // namespace vokuna
