#pragma once

#include <array>
#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

#include "loader/line_store.h"
#include "loader/logical_line.h"
#include "platform/types.h"

namespace vokuna {

// The definitions of one event function in the order in which they run: #ONLY, #PRI, plain, #LATER. A definition can
// stand in two groups.
struct EventLabels : std::array<std::vector<FunctionLabelLine*>, 4> {};

// Every function and "$" label of a game, and the owner of its lines. Names are looked up exactly as they are passed.
class LabelDictionary {
 public:
  LineStore& Lines() { return lines_; }

  // Labels are numbered by the file last added. A file that was loaded before gives up its old labels.
  void AddFilename(TextView filename);
  void AddLabel(FunctionLabelLine& label);
  void AddInvalidLabel(FunctionLabelLine& label) { invalid_labels_.push_back(&label); }
  // Returns false, and adds nothing, when the label's function already has a "$" label of that name.
  bool AddLabelDollar(GotoLabelLine& label);

  void RemoveAll();
  void RemoveLabelWithPath(TextView filename);

  // Decides what each name calls. Until then calls find nothing.
  void SortLabels();

  // The first registered definition of the label's name when there are several, else null.
  const FunctionLabelLine* GetSameNameLabel(const FunctionLabelLine& label) const;

  // Every definition of the name, whether or not the labels have been sorted.
  std::span<FunctionLabelLine* const> GetDefinitions(TextView name) const {
    const Function* function = Find(name);
    return function ? function->definitions : std::span<FunctionLabelLine* const>();
  }

  // These give null for an unknown name. Event groups stay valid as long as the dictionary, across reloads too.
  FunctionLabelLine* GetNonEventLabel(TextView name) const;
  const EventLabels* GetEventLabels(TextView name) const;
  GotoLabelLine* GetLabelDollar(TextView name, const FunctionLabelLine* function) const;

  // Name by name, in the order in which the names were first seen.
  std::vector<FunctionLabelLine*> GetAllLabels(bool include_invalid) const;

  // The number of labels added since RemoveAll.
  int Count() const { return count_; }

  // Expressions can call script functions only once a load has sorted its labels.
  bool Initialized = false;

 private:
  // The definitions of one name, and what calls of that name reach.
  struct Function {
    std::vector<FunctionLabelLine*> definitions;
    FunctionLabelLine* callable = nullptr;
    const EventLabels* event_groups = nullptr;
  };

  struct GotoKey {
    const FunctionLabelLine* function;
    TextView name;

    bool operator==(const GotoKey&) const = default;
  };

  struct GotoKeyHash {
    size_t operator()(const GotoKey& key) const;
  };

  const Function* Find(TextView name) const;

  LineStore lines_;
  std::vector<Function> functions_;
  std::unordered_map<TextView, size_t> function_numbers_;
  std::deque<EventLabels> event_groups_;
  std::vector<FunctionLabelLine*> invalid_labels_;
  std::unordered_map<GotoKey, GotoLabelLine*, GotoKeyHash> goto_labels_;
  std::unordered_map<Text, int> file_numbers_;
  int current_file_ = 0;
  int count_ = 0;
};

}  // namespace vokuna
