/*
 * Switches between execution states and passes input answers to the result variables. Saving
 * pushes the current state and goes on with a clone; loadPrevState then returns to the interrupted
 * state, while deletePrevState drops that one and keeps the clone. The evaluator has to exist
 * before an answer arrives or the title is begun.
 */
#include "process/process.h"

#include <array>

#include "loader/constant_data.h"
#include "loader/game_base.h"
#include "loader/label_dictionary.h"
#include "process/flow/game_flow.h"
#include "script/expression_mediator.h"
#include "script/identifier_dictionary.h"
#include "variables/variable_evaluator.h"

namespace vokuna {

Process::Process(VokunaConsole& console)
    : console_(console), original_state_(std::make_shared<ProcessState>(console)), state_(original_state_) {}

// Defined here, where the owned classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
Process::~Process() = default;

void Process::BeginTitle() {
  evaluator_->ResetData();
  state_->ClearFunctionList();
  state_ = original_state_;
  state_->Begin(BeginType::TITLE);
}

void Process::InputInteger(Int value) { evaluator_->SetRESULT(value); }

void Process::InputString(TextView value) { evaluator_->SetRESULTS(Text(value)); }

void Process::InputResult5(int32_t r0, int32_t r1, int32_t r2, int32_t r3, int32_t r4) {
  evaluator_->SetResultX(std::array<Int, 5>{r0, r1, r2, r3, r4});
}

void Process::saveCurrentState() {
  saved_states_.push_back(state_);
  state_ = state_->Clone();
}

void Process::loadPrevState() {
  // This happens even when nothing is saved: the current state then stays, with its function list
  // emptied.
  state_->ClearFunctionList();
  if (saved_states_.empty()) return;
  state_ = std::move(saved_states_.back());
  saved_states_.pop_back();
}

void Process::deletePrevState() {
  if (saved_states_.empty()) return;
  saved_states_.back()->ClearFunctionList();
  saved_states_.pop_back();
}

void Process::deleteAllPrevState() {
  while (!saved_states_.empty()) deletePrevState();
}

}  // namespace vokuna
