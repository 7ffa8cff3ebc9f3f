#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/file_writing.h"
#include "support/headless_game.h"
#include "support/temporary_folder.h"

namespace vokuna {

// A test that needs a running game: write its files into `folder`, start it, and reach it through `game` or
// GlobalStatic.
class GameTest : public testing::Test {
 protected:
  GameTest() {
    CreateFolder(folder.Path("csv"));
    CreateFolder(folder.Path("qsb"));
  }

  // Starts the game, or starts it anew, with this script as "qsb/main.QSB".
  void Start(BytesView script = "@SYSTEM_TITLE\nINPUT\nQUIT\n") {
    folder.Write("qsb/main.QSB", script);
    ASSERT_TRUE(game.Start(folder.Path()));
  }

  // The display lines, in UTF-8 so that a failure can be read.
  std::vector<Bytes> Lines() const { return game.Utf8Lines(); }

  TemporaryFolder folder;
  HeadlessGame game;
};

}  // namespace vokuna
