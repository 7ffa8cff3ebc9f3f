// Checks of save files, and the numbered text slots. Trouble with a file shows in the result and is never an error.

#include <algorithm>
#include <new>

#include "app/config.h"
#include "functions/argument_readers.h"
#include "functions/function_table.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/sequences.h"
#include "variables/variable_evaluator.h"

namespace vokuna::BuiltIns {
namespace {

Int Report(const Call& call, VyrDataResult result) {
  call.Evaluator().SetRESULTS(std::move(result.DataMes));
  return static_cast<Int>(result.State);
}

Int CheckdataMethod(const Call& call) {
  const int slot = VariableEvaluator::ToSlot(call.Integer(0), call.Name());
  return Report(call, call.Evaluator().CheckData(slot, VyrSaveFileType::Normal));
}

Int CheckdataStrMethod(const Call& call) {
  return Report(call, call.Evaluator().CheckData(call.String(0), VyrSaveFileType::CharVar));
}

// The result counts also the names for which RESULTS has no room.
Int FindFilesMethod(const Call& call) {
  const std::vector<Text> names = call.Evaluator().GetDatFiles(true, call.StringOr(0, u"*"));
  CopyFitting(names, call.Evaluator().RESULTS_ARRAY());
  return std::ssize(names);
}

Text GetSaveDataPathText(int slot, TextView folder) { return Concat(folder, u"txt", ZeroPadded(slot, 2), u".txt"); }

struct TextSlot {
  Text path;
  // The file is in the game's "sav/" even when the save files are not.
  bool is_forced;
};

// Reads a slot number and the two flags behind it.
std::optional<TextSlot> ReadTextSlot(const Call& call, size_t position) {
  const std::optional<int> slot = ReadSlot(call, position);
  if (!slot) return std::nullopt;
  const bool is_forced = call.Flag(position + 1);
  // The last flag asks for UTF-8, which is the only encoding there is.
  call.Flag(position + 2);
  return TextSlot{GetSaveDataPathText(*slot, is_forced ? Config::ForceSavDir : Config::SavDir), is_forced};
}

bool SaveTextMethod(const Call& call) {
  const Text text = call.String(0);
  const std::optional<TextSlot> slot = ReadTextSlot(call, 1);
  if (!slot) return false;
  try {
    slot->is_forced ? Config::ForceCreateSavDir() : Config::CreateSavDir();
    ReplaceTextFile(slot->path, text);
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

Text LoadTextMethod(const Call& call) {
  const std::optional<TextSlot> slot = ReadTextSlot(call, 0);
  return slot ? ReadTextFile(slot->path).value_or(Text()) : Text();
}

}  // namespace

void AddFileFunctions(FunctionTable& table) {
  table.Add<CheckdataMethod>(u"CHKDATA", kNeverFolds, Exactly({kInt}));
  table.Add<CheckdataStrMethod>(u"CHKCHARADATA", kNeverFolds, Exactly({kStr}));
  table.Add<FindFilesMethod>(u"FIND_CHARADATA", kNeverFolds, Takes({Optional(kStringArgument)}));
  table.Add<SaveTextMethod>(u"SAVETEXT", kNeverFolds, AtLeast(2, {kStr, kInt, kInt, kInt}));
  table.Add<LoadTextMethod>(u"LOADTEXT", kNeverFolds, AtLeast(1, {kInt, kInt, kInt}));
}

}  // namespace vokuna::BuiltIns
