/*
 * Keeps the function-key macros in one store for the whole process, and reads and writes them as
 * captioned lines of text. Loading and saving build their captions with the same two functions, so
 * the format stays the same in both directions. SetMacro marks the store as changed, and without
 * that mark saving writes nothing and reports success.
 */
#include "console/key_macro.h"

#include <array>

#include "app/program.h"
#include "platform/exception.h"
#include "platform/file_writing.h"
#include "platform/text.h"
#include "script/vyr_stream_reader.h"

namespace vokuna::KeyMacro {
namespace {

constexpr size_t kShortestGroupName = 2;

struct Group {
  Text name;
  std::array<Text, MaxFkey> macros;
};

struct Store {
  Store() {
    for (size_t group = 0; group < groups.size(); ++group)
      groups[group].name = Concat(u"マクログループ", group, u"に設定");
  }

  std::array<Group, MaxGroup> groups;
  bool changed = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

// A group out of range makes at() throw; a negative one does too, since the cast turns it into a
// huge index.
Group& GroupAt(int group) { return TheStore().groups.at(static_cast<size_t>(group)); }
Text& MacroAt(int key, int group) { return GroupAt(group).macros.at(static_cast<size_t>(key)); }

Text GroupCaption(int group) { return Concat(u"グループ", group, u':'); }

// Key 0 of group 0 gives "マクロキーF1:", and in group 2 "G2:マクロキーF1:". The closing colon keeps F1 from
// matching a line for F10.
Text MacroCaption(int key, int group) {
  return Concat(group == 0 ? Text() : Concat(u'G', group, u':'), u"マクロキーF", key + 1, u':');
}

// A line that begins with no caption, as a comment does, is ignored.
void ApplyLine(TextView line) {
  // Text shorter than the minimum leaves the target as it was. Macros have a minimum of 0, so an
  // empty one in the file clears the macro.
  const auto take = [line](const Text& caption, size_t shortest, Text& target) {
    if (line.starts_with(caption) && line.size() >= caption.size() + shortest) target = line.substr(caption.size());
  };
  for (int group = 0; group < MaxGroup; ++group) {
    take(GroupCaption(group), kShortestGroupName, GroupAt(group).name);
    for (int key = 0; key < MaxFkey; ++key) take(MacroCaption(key, group), 0, MacroAt(key, group));
  }
}

}  // namespace

void LoadMacroFile(TextView filename) {
  VyrStreamReader reader(false);
  if (!reader.Open(filename)) return;
  while (const std::optional<TextView> line = reader.ReadLine()) ApplyLine(*line);
}

bool SaveMacro() {
  if (!TheStore().changed) return true;
  Text content;
  for (int group = 0; group < MaxGroup; ++group) content += Concat(GroupCaption(group), GetGroupName(group), u'\n');
  for (int group = 0; group < MaxGroup; ++group) {
    for (int key = 0; key < MaxFkey; ++key) content += Concat(MacroCaption(key, group), GetMacro(key, group), u'\n');
  }
  try {
    ReplaceTextFile(Program::ExeDir + u"macro.txt", content);
    return true;
  } catch (const IOError&) {
    return false;
  }
}

void SetMacro(int key, int group, TextView macro) {
  MacroAt(key, group) = macro;
  TheStore().changed = true;
}

const Text& GetMacro(int key, int group) { return MacroAt(key, group); }

const Text& GetGroupName(int group) { return GroupAt(group).name; }

// The fresh store has its default group names back and is not marked as changed, so unsaved macros
// are dropped.
void Reset() { TheStore() = {}; }

}  // namespace vokuna::KeyMacro
