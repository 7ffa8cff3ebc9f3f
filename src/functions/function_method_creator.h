#pragma once

#include <span>

#include "platform/types.h"

namespace vokuna {

class FunctionMethod;

// The table of built-in expression functions. It is built on first use, never changes, and serves every game.
namespace FunctionMethodCreator {

// Every function, in the order in which lists of them are shown. A function's Name is its upper-case key.
std::span<const FunctionMethod* const> GetMethodList();

// The function of exactly that name, or null.
const FunctionMethod* Find(TextView name);

}  // namespace FunctionMethodCreator
}  // namespace vokuna
