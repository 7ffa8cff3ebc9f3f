/*
 * Reads a game's csv definition files, adds the whole picture's size to lines without a usable
 * rectangle, and keeps the result by path for GetResourceCSVLines. For each file, ResourcePrepare
 * first tries the lines stored in the preferences, which count only while the file's write time is
 * the stored one. Otherwise it reads the file, measures the pictures, and stores the lines if one
 * was rewritten.
 */
#include "frontend/headless/resource_preparation.h"

#include <initializer_list>
#include <new>

#include "app/desktop_services.h"
#include "app/messages.h"
#include "app/program.h"
#include "console/content/app_contents.h"
#include "frontend/headless/preferences.h"
#include "frontend/headless/qt_values.h"
#include "frontend/headless/texture_info.h"
#include "platform/exception.h"
#include "platform/file_reading.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vokuna {
namespace {

using Lines = ResourcePreparation::Lines;

// Only the lower-case folder is prepared.
std::vector<Text> ListResources(std::initializer_list<TextView> patterns) {
  // The folder is appended as it is, so Sys::ExeDir has to end with a separator.
  const Text folder = Sys::ExeDir + u"resources/";
  std::vector<Text> paths;
  if (!FolderExists(folder)) return paths;
  for (const TextView pattern : patterns) {
    for (Text& path : ListFilesRecursively(folder, pattern)) paths.push_back(std::move(path));
  }
  return paths;
}

Lines WithSlashes(TextView text) {
  Lines lines;
  for (const TextView line : SplitLines(text)) lines.push_back(Replace(line, u"\\", u"/"));
  return lines;
}

Lines ReadLines(TextView path) {
  const std::optional<Text> text = ReadTextFile(path);
  if (!text) throw IOError(Concat(path, u"を読み込めません"));
  return WithSlashes(*text);
}

// The fields are name, file, x, y, width and height. "a,b.png,0,0,32,32" has a rectangle;
// "a,b.png" and "a,b.png,0,0,0,32" have none, since an extent that is zero or no number does not
// count.
bool HasRectangle(const std::vector<TextView>& fields) {
  const auto is_extent = [](TextView field) { return ParseInteger<int32_t>(field).value_or(0) != 0; };
  return fields.size() >= 6 && !fields[2].empty() && !fields[3].empty() && is_extent(fields[4]) && is_extent(fields[5]);
}

QString WriteTimeOf(TextView path) { return QString::number(LastWriteTime(path)); }

// Enough for the headers of nearly every picture; a JPEG whose frame comes only after larger metadata is read whole.
constexpr size_t kHeaderBytes = 64 << 10;

// The size that a picture's header tells. Only what is needed of its file is read, and nothing of it is kept.
std::optional<Size> MeasureImage(TextView path) {
  std::optional<Bytes> start = ReadFile(path, kHeaderBytes);
  if (!start) return std::nullopt;
  // A start shorter than kHeaderBytes was already the whole file, so reading again would tell no
  // more.
  if (auto size = TextureInfo::SizeOf(path, *start); size || start->size() < kHeaderBytes) return size;
  // The start is freed first, so that it and the whole file are not in memory together.
  start.reset();
  const std::optional<Bytes> whole = ReadFile(path);
  return whole ? TextureInfo::SizeOf(path, *whole) : std::nullopt;
}

}  // namespace

// What cannot be read, or does not fit into memory, is left unprepared, and the interpreter reports it when it tries
// in its turn.
void ResourcePreparation::ResourcePrepare() {
  for (const Text& path : DefinitionFiles()) {
    try {
      if (!RestoreLines(path)) PrepareFile(path);
    } catch (const IOError& error) {
      Logger::Warn(error.Message());
    } catch (const std::bad_alloc&) {
      Logger::Warn(Concat(path, u": ", kNoMemory));
    }
  }
}

void ResourcePreparation::ResourcePrepareSimple() {
  // A file without valid stored lines is passed over; GetResourceCSVLines then reads it when
  // asked.
  for (const Text& path : DefinitionFiles()) RestoreLines(path);
}

void ResourcePreparation::ResourceClear() {
  content_files_.clear();
  resource_csv_lines_.clear();
}

Lines ResourcePreparation::GetResourceCSVLines(TextView path) const {
  const auto prepared = resource_csv_lines_.find(path);
  return prepared == resource_csv_lines_.end() ? ReadLines(path) : prepared->second;
}

const std::vector<Text>& ResourcePreparation::GetContentFiles() {
  // An empty list also stands for one not made yet, so a game without images is searched again at
  // each call.
  if (content_files_.empty()) {
    content_files_ = ListResources(
        {u"*.png", u"*.bmp", u"*.jpg", u"*.gif", u"*.webp", u"*.PNG", u"*.BMP", u"*.JPG", u"*.GIF", u"*.WEBP"});
  }
  return content_files_;
}

std::vector<Text> ResourcePreparation::DefinitionFiles() {
  try {
    // Without an image there is nothing to measure, so no definition files are listed.
    if (!GetContentFiles().empty()) return ListResources({u"*.csv", u"*.CSV"});
  } catch (const IOError& error) {
    Logger::Warn(error.Message());
  }
  return {};
}

void ResourcePreparation::PrepareFile(TextView path) {
  Lines prepared;
  bool rewritten = false;
  for (const Text& line : ReadLines(path)) {
    const TextView trimmed = Trim(line);
    const std::vector<TextView> fields = Split(trimmed, u',');
    // Comments and lines of fewer than two fields do not get into the prepared lines.
    if (trimmed.starts_with(u';') || fields.size() < 2) continue;
    if (HasRectangle(fields)) {
      prepared.push_back(line);
    } else if (auto measured = WithWholeImage(FolderOf(path), fields[0], fields[1])) {
      prepared.push_back(std::move(*measured));
      rewritten = true;
    }
  }
  // Stored before the lines are moved into the map below. A file that needed no measuring is not
  // stored, and is simply read again next time.
  if (rewritten) SetResourceCSVLine(path, prepared);
  resource_csv_lines_[Text(path)] = std::move(prepared);
}

std::optional<Text> ResourcePreparation::WithWholeImage(TextView folder, TextView name, TextView file) {
  const std::optional<Text> path = AppContents::FindImageFile(folder, file);
  const std::optional<Size> size = path ? MeasureImage(*path) : std::nullopt;
  if (!size) return std::nullopt;
  // For a picture of 640 by 480, "hero,hero.png" becomes "hero,hero.png,0,0,640,480"; fields after
  // the second are not carried over.
  return Concat(name, u',', file, u",0,0,", size->Width, u',', size->Height);
}

void ResourcePreparation::SetResourceCSVLine(TextView path, const Lines& lines) {
  const QString key = ToQString(path);
  const std::vector<TextView> views(lines.begin(), lines.end());
  // Three keys belong to a file: its path holds the lines, and the path with "_fixed" and "_time"
  // tells whether and for which write time they hold. RestoreLines and ClearResourceCSVLines must
  // use the same ones.
  preferences_.Set(key + "_fixed", 1);
  preferences_.Set(key + "_time", WriteTimeOf(path));
  preferences_.Set(key, ToQString(Join(views, u"\n")));
}

bool ResourcePreparation::RestoreLines(TextView path) {
  const QString key = ToQString(path);
  // A file that was never stored has no such key and gives the fallback 0, as a cleared one does.
  if (preferences_.GetInt(key + "_fixed") == 0) return false;
  // Compared for equality, so a file replaced by an older one is prepared anew too.
  if (preferences_.GetString(key + "_time") != WriteTimeOf(path)) return false;
  const QString stored = preferences_.GetString(key);
  if (stored.isEmpty()) return false;
  resource_csv_lines_[Text(path)] = WithSlashes(ViewOf(stored));
  return true;
}

void ResourcePreparation::ClearResourceCSVLines(TextView path) {
  const QString key = ToQString(path);
  // Only the preferences change: lines already in resource_csv_lines_ are still served until
  // ResourceClear or the next preparation of the file.
  preferences_.Set(key + "_fixed", 0);
  preferences_.Remove(key + "_time");
  preferences_.Remove(key);
}

}  // namespace vokuna
