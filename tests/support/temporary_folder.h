#pragma once

#include "platform/types.h"

namespace vokuna {

// An empty folder that is removed with everything in it. Names and contents are UTF-8. It is written and read as
// another program would, whatever game folder bounds the platform's files.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  // The absolute path of a name in the folder; without a name, of the folder itself with a "/" at its end.
  Text Path(BytesView name = {}) const;

  // Creates the folders on the way.
  void Write(BytesView name, BytesView content) const;

  // Empty when there is no such file.
  Bytes Read(BytesView name) const;

 private:
  Bytes path_;
};

}  // namespace vokuna
