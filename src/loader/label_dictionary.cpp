/*
 * Collects the labels of a game while its files are read and settles which definitions a call
 * reaches. AddFilename sets the file number that AddLabel then stamps on each label, so it has to
 * run before the labels of its file are added. SortLabels orders the definitions of each name and
 * stores what GetNonEventLabel and GetEventLabels later return. Adding or removing the labels of
 * one file does not change those stored results until the next sort.
 */
#include "loader/label_dictionary.h"

#include <algorithm>
#include <functional>

#include "app/config.h"
#include "app/global_static.h"
#include "platform/unicode.h"
#include "script/identifier_dictionary.h"

namespace vokuna {
namespace {

using Definitions = std::vector<FunctionLabelLine*>;

// Each group keeps the order of the definitions, so they must be sorted before. A label with both
// IsPri and IsLater lands in groups 1 and 3 but not in 2; one with only IsOnly lands in 0 and 2.
EventLabels GroupEventDefinitions(const Definitions& definitions) {
  EventLabels groups;
  for (FunctionLabelLine* label : definitions) {
    if (label->IsOnly) groups[0].push_back(label);
    if (label->IsPri) groups[1].push_back(label);
    if (!label->IsPri && !label->IsLater) groups[2].push_back(label);
    if (label->IsLater) groups[3].push_back(label);
  }
  return groups;
}

// Local variables are kept by function name, so all definitions of an event use the same arrays.
void ShareLocalLength(const Definitions& definitions, int FunctionLabelLine::*length, TextView family) {
  // With a default of 100 and definitions that ask for 50 and 300, all of them get 300, so the
  // shared array is long enough for each.
  int longest = GlobalStatic::IdentifierDictionary->getLocalDefaultSize(family);
  for (const FunctionLabelLine* label : definitions) longest = std::max(longest, label->*length);
  for (FunctionLabelLine* label : definitions) label->*length = longest;
}

}  // namespace

size_t LabelDictionary::GotoKeyHash::operator()(const GotoKey& key) const {
  return std::hash<TextView>()(key.name) ^ std::hash<const void*>()(key.function);
}

void LabelDictionary::AddFilename(TextView filename) {
  // The first file gets 1. A file seen before keeps its number, so its functions sort into the
  // same place after a reload.
  const auto [entry, is_new] = file_numbers_.try_emplace(Text(filename), static_cast<int>(file_numbers_.size()) + 1);
  current_file_ = entry->second;
  if (!is_new) RemoveLabelWithPath(filename);
}

void LabelDictionary::AddLabel(FunctionLabelLine& label) {
  // Unique until RemoveAll, which lets CompareTo separate labels with the same file and line.
  label.Index = count_++;
  label.FileIndex = current_file_;
  // The size before the insertion is the index of the entry appended below. The key is a view of
  // the first label's name and outlives that label's removal, which works because the line store
  // frees no lines.
  const auto [entry, is_new] = function_numbers_.try_emplace(label.LabelName(), functions_.size());
  if (is_new) functions_.emplace_back();
  functions_[entry->second].definitions.push_back(&label);
}

bool LabelDictionary::AddLabelDollar(GotoLabelLine& label) {
  return goto_labels_.try_emplace(GotoKey{label.ParentLabelLine, label.LabelName()}, &label).second;
}

void LabelDictionary::RemoveAll() {
  Initialized = false;
  // The two containers must be cleared together, since the numbers in one are indexes into the
  // other. The lines and event groups are kept for those who still point at them.
  functions_.clear();
  function_numbers_.clear();
  invalid_labels_.clear();
  goto_labels_.clear();
  file_numbers_.clear();
  current_file_ = 0;
  count_ = 0;
}

void LabelDictionary::RemoveLabelWithPath(TextView filename) {
  const auto is_of_file = [&](const FunctionLabelLine* label) { return EqualsIgnoreCase(label->Filename(), filename); };
  // Entries that become empty stay in place, because erasing one would shift the indexes in
  // function_numbers_.
  for (Function& function : functions_) std::erase_if(function.definitions, is_of_file);
  std::erase_if(invalid_labels_, is_of_file);
}

void LabelDictionary::SortLabels() {
  IdentifierDictionary& identifiers = *GlobalStatic::IdentifierDictionary;
  for (Function& function : functions_) {
    Definitions& definitions = function.definitions;
    // Reset before the test for emptiness, so that a name that lost all its definitions no longer
    // reaches a removed label.
    function.callable = nullptr;
    function.event_groups = nullptr;
    if (definitions.empty()) continue;

    std::sort(definitions.begin(), definitions.end(), [](auto* a, auto* b) { return std::is_lt(a->CompareTo(*b)); });
    FunctionLabelLine* first = definitions.front();
    // The first definition decides whether the name is an event. An event can be called like a
    // plain function only under CompatiCallEvent.
    if (!first->IsEvent || Config::CompatiCallEvent) function.callable = first;
    if (first->IsEvent) {
      ShareLocalLength(definitions, &FunctionLabelLine::LocalLength, u"LOCAL");
      ShareLocalLength(definitions, &FunctionLabelLine::LocalsLength, u"LOCALS");
      // Each sort appends new groups. Appending to a deque moves no element, so pointers from
      // earlier sorts stay good.
      function.event_groups = &event_groups_.emplace_back(GroupEventDefinitions(definitions));
    } else {
      identifiers.resizeLocalVars(u"ARG", first->LabelName(), first->ArgLength);
      identifiers.resizeLocalVars(u"ARGS", first->LabelName(), first->ArgsLength);
    }
  }
}

const LabelDictionary::Function* LabelDictionary::Find(TextView name) const {
  const auto found = function_numbers_.find(name);
  return found == function_numbers_.end() ? nullptr : &functions_[found->second];
}

const FunctionLabelLine* LabelDictionary::GetSameNameLabel(const FunctionLabelLine& label) const {
  const Function* function = Find(label.LabelName());
  // When the label is itself the front definition, it gets itself back.
  return function && !label.IsError() && function->definitions.size() > 1 ? function->definitions.front() : nullptr;
}

FunctionLabelLine* LabelDictionary::GetNonEventLabel(TextView name) const {
  const Function* function = Find(name);
  return function ? function->callable : nullptr;
}

const EventLabels* LabelDictionary::GetEventLabels(TextView name) const {
  const Function* function = Find(name);
  return function ? function->event_groups : nullptr;
}

GotoLabelLine* LabelDictionary::GetLabelDollar(TextView name, const FunctionLabelLine* function) const {
  const auto found = goto_labels_.find({function, name});
  return found == goto_labels_.end() ? nullptr : found->second;
}

std::vector<FunctionLabelLine*> LabelDictionary::GetAllLabels(bool include_invalid) const {
  Definitions labels;
  labels.reserve(functions_.size());
  for (const Function& function : functions_) {
    labels.insert(labels.end(), function.definitions.begin(), function.definitions.end());
  }
  if (include_invalid) labels.insert(labels.end(), invalid_labels_.begin(), invalid_labels_.end());
  return labels;
}

}  // namespace vokuna
