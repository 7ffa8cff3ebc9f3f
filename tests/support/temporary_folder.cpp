/*
 * Makes a uniquely named folder under the system's temporary folder and reaches its files through
 * the standard library.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/encoding.h"
#include "platform/paths.h"

namespace vokuna {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "vokuna-XXXXXX") {
  // mkdtemp replaces the X characters in place, so path_ then holds the real name.
  if (!mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), path_);
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Text TemporaryFolder::Path(BytesView name) const { return JoinPath(FromUtf8(path_), FromUtf8(name)); }

void TemporaryFolder::Write(BytesView name, BytesView content) const {
  std::filesystem::create_directories(ToUtf8(FolderOf(Path(name))));
  std::ofstream(ToUtf8(Path(name)), std::ios::binary) << content;
}

Bytes TemporaryFolder::Read(BytesView name) const {
  std::ifstream file(ToUtf8(Path(name)), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace vokuna
