/*
 * Fills the fields of GameBase from a CSV file and answers questions about the game's version.
 * Each line with at least two cells goes through ApplyLine, which picks a field by the first cell
 * and stores the second. A demand for a newer interpreter ends the load with false, while a file
 * that breaks halfway gives a warning, keeps what was stored so far and counts as loaded. The
 * window title is derived last, because it needs the title and the version in whatever order their
 * lines came.
 */
#include "loader/game_base.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "app/front_end.h"
#include "app/parser_mediator.h"
#include "loader/csv_file.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "script/vyr_stream_reader.h"

namespace vokuna {
namespace {

// Takes the whole text as a number, or else the digits that it begins with. A failure stores 0.
bool ParseLeniently(TextView text, Int& value) {
  std::optional<Int> number = ParseInteger<Int>(text);
  // "1005b" is refused as a whole and then read as 1005.
  if (!number) number = ParseInteger<Int>(TextView(text.begin(), std::find_if_not(text.begin(), text.end(), IsNumber)));
  value = number.value_or(0);
  return number.has_value();
}

// "1.2.3" and "1..2.3" both fail. MeetsRequiredVersion asks this first, because ParseVersion
// throws on an empty part.
bool IsFourPartVersion(TextView text) {
  const std::vector<TextView> parts = Split(text, u'.');
  return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](TextView part) {
           return !part.empty() && std::all_of(part.begin(), part.end(), IsDigit);
         });
}

// Throws when a part is no number.
std::vector<int32_t> ParseVersion(TextView text) {
  std::vector<int32_t> numbers;
  for (const TextView part : Split(text, u'.')) numbers.push_back(ParseInteger<int32_t>(part).value());
  return numbers;
}

// An interpreter that does not know its own version runs every game.
bool MeetsRequiredVersion(TextView running, TextView required, const CsvLine& line) {
  if (!IsFourPartVersion(required)) {
    line.Warn(u"バージョン指定を読み取れなかったので処理を省略します", 0);
    return true;
  }
  if (running.empty() || ParseVersion(running) >= ParseVersion(required)) return true;
  line.Warn(Concat(u"このバリアント動作させるにはVer. ", required, u"以降のバージョンのVokunaが必要です"), 2);
  return false;
}

// Returns false when the line asks for a newer interpreter.
bool ApplyLine(GameBase& game, const CsvLine& line) {
  const TextView key = line[0];
  const TextView value = Trim(line[1]);
  if (key == u"コード") {
    // An unreadable code also stores 0, but only a 0 that was really written gets the warning.
    if (ParseLeniently(value, game.ScriptUniqueCode) && game.ScriptUniqueCode == 0) {
      line.Warn(u"コード:0のセーブデータはいかなるコードのスクリプトからも読めるデータとして扱われます", 0);
    }
  } else if (key == u"バージョン") {
    game.ScriptVersionDefined = ParseLeniently(value, game.ScriptVersion);
  } else if (key == u"バージョン違い認める") {
    // An unreadable value replaces the default of -1 with 0.
    ParseLeniently(value, game.ScriptCompatibleMinVersion);
  } else if (key == u"最初からいるキャラ") {
    ParseLeniently(value, game.DefaultCharacter);
  } else if (key == u"アイテムなし") {
    ParseLeniently(value, game.DefaultNoItem);
  } else if (key == u"作者") {
    game.ScriptAutherName = value;
  } else if (key == u"追加情報") {
    game.ScriptDetail = value;
  } else if (key == u"製作年") {
    game.ScriptYear = value;
  } else if (key == u"タイトル") {
    game.ScriptTitle = value;
  } else if (key == u"ウィンドウタイトル") {
    game.ScriptWindowTitle = value;
  } else if (key == u"動作に必要なVokunaのバージョン") {
    game.Compatible_VokunaVer = value;
    return MeetsRequiredVersion(FrontEnd::InternalVokunaVer, value, line);
  }
  return true;
}

}  // namespace

bool GameBase::LoadGameBaseCsv(TextView path) {
  VyrStreamReader reader(false);
  if (!reader.Open(path)) return true;
  try {
    while (const auto text = reader.ReadEnabledLine()) {
      const CsvLine line(reader, *text);
      if (line.size() >= 2 && !ApplyLine(*this, line)) return false;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory must not be reported as a broken file.
    throw;
  } catch (const std::exception&) {
    const ScriptPosition position(reader.Filename(), reader.LineNo(), std::nullopt);
    ParserMediator::Warn(u"GAMEBASE.CSVの読み込み中にエラーが発生したため、読みこみを中断します", &position, 1);
    return true;
  }
  // A title line with an empty value still sets the optional and so prevents the derived title.
  if (!ScriptWindowTitle) {
    ScriptWindowTitle = ScriptTitle.empty() ? u"Vokuna" : Concat(ScriptTitle, u' ', ScriptVersionText());
  }
  return true;
}

Text GameBase::ScriptVersionText() const {
  const Int fraction = ScriptVersion % 1000;
  // 1230 has the fraction 230, which ends in 0 and becomes "1.23"; 1050 becomes "1.05", where the
  // padding keeps the zero.
  return Concat(ScriptVersion / 1000, u'.',
                fraction % 10 != 0 ? ZeroPadded(fraction, 3) : ZeroPadded(fraction / 10, 2));
}

bool GameBase::CheckVersion(Int version) const {
  // With the version 1200 and the minimum 1100, a save of 1150 passes and one of 1050 does not.
  // While the minimum is still -1, any version from -1 up passes.
  return (!ScriptVersionDefined && version != 1000) || version >= ScriptCompatibleMinVersion ||
         version == ScriptVersion;
}

}  // namespace vokuna
