#pragma once

#include <regex>
#include <string>
#include <vector>

#include "support/game_test.h"

namespace vokuna {

// A game whose window is too wide for any message to wrap, and which shows warnings of every level.
class LoaderTest : public GameTest {
 protected:
  using Messages = std::vector<Bytes>;

  LoaderTest() { Configure(""); }

  void Configure(const Bytes& settings) {
    folder.Write("vokuna.config", "WindowX:9000\nDisplayWarningLevel:0\n" + settings);
  }

  // The warnings shown so far, each as its level, "@" and its line number if it has one, a blank and its message.
  Messages Warnings() const {
    static const std::regex kWarning(R"(警告Lv(\d):(?:[\w/]+\.\w+:(?:(\d+)行目:)?)?(.*))");
    Messages warnings;
    for (const Bytes& line : Lines()) {
      std::smatch match;
      if (!std::regex_match(line, match, kWarning)) continue;
      warnings.push_back(match.str(1) + (match[2].matched ? "@" + match.str(2) : "") + " " + match.str(3));
    }
    return warnings;
  }

  struct Row {
    Bytes text;
    Messages warnings;
  };

  // Starts the game once for each row, with `prefix` and the row's text in the named file.
  void ExpectWarnings(BytesView file, const Bytes& prefix, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      folder.Write(file, prefix + row.text + "\n");
      Start();
      EXPECT_EQ(Warnings(), row.warnings) << row.text;
    }
  }
};

}  // namespace vokuna
