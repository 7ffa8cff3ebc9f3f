#pragma once

#include "app/script_position.h"
#include "platform/exception.h"
#include "platform/text.h"

namespace vokuna {

// The root of the interpreter's errors. A thrower that does not know the position leaves it to the catcher.
class VokunaException : public Exception {
 public:
  const ScriptPosition* Position() const { return position_.get(); }

 protected:
  VokunaException(TextView type_name, Text message, const ScriptPosition* position);

 private:
  std::shared_ptr<const ScriptPosition> position_;
};

// An error in the game's scripts, data or configuration.
class CodeVE : public VokunaException {
 public:
  explicit CodeVE(Text message, const ScriptPosition* position = nullptr);

 protected:
  using VokunaException::VokunaException;
};

// A statement that the tables accept but that is not available.
class NotImplCodeVE final : public CodeVE {
 public:
  explicit NotImplCodeVE(const ScriptPosition* position = nullptr);
};

// A name that resolves to nothing. The header loader retries a declaration that fails with it.
class IdentifierNotFoundCodeVE final : public CodeVE {
 public:
  explicit IdentifierNotFoundCodeVE(Text message, const ScriptPosition* position = nullptr);
};

// Memory that a script needed and the budget refused. It is no fault of the line that met it, so what marks a line or a
// function as faulty lets it pass, and the line can run again once memory has been given back.
class NoRoomCodeVE final : public CodeVE {
 public:
  explicit NoRoomCodeVE(Text message);
};

// A state that the interpreter's own checks should have ruled out.
class ExeVE final : public VokunaException {
 public:
  explicit ExeVE(Text message, const ScriptPosition* position = nullptr);
};

// A save or data file that is damaged, of another kind or of another game.
class FileVE final : public VokunaException {
 public:
  explicit FileVE(Text message);
};

// Why memory could not be had: the budget that it would have passed, or the system's refusal where there is none.
Text NoMemoryMessage();

// Throws a CodeVE whose message is the pieces joined. It stays out of line, so a hot caller pays only for the test
// before it.
template <typename... Pieces>
[[noreturn, gnu::cold, gnu::noinline]] void ThrowCodeVE(const Pieces&... pieces) {
  throw CodeVE(Concat(pieces...));
}

}  // namespace vokuna
