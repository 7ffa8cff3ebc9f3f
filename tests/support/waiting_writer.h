#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/types.h"

namespace vokuna {

// A process of its own that opens a named pipe to write into it, and so waits until something opens it to read.
class WaitingWriter {
 public:
  explicit WaitingWriter(const Bytes& pipe) : pipe_(pipe), process_(fork()) {
    if (process_ == 0) {
      const int file = open(pipe.c_str(), O_WRONLY);
      _exit(file >= 0 && write(file, "w", 1) == 1 ? 0 : 1);
    }
  }
  WaitingWriter(const WaitingWriter&) = delete;
  WaitingWriter& operator=(const WaitingWriter&) = delete;
  ~WaitingWriter() {
    if (process_ <= 0 || ended_) return;
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }

  // Whether it came to wait in its open within a few seconds, as far as the system shows.
  bool Waits() const {
    const Bytes path = "/proc/" + std::to_string(process_) + "/syscall";
    for (int tries = 0; tries < 5000; ++tries) {
      std::ifstream file(path);
      Bytes call;
      if (!(file >> call)) return false;
      if (call == std::to_string(SYS_openat) || call == std::to_string(SYS_open)) return true;
      usleep(1000);
    }
    return false;
  }

  // Opens the pipe to read at last, and gives what the writer wrote: "w" when it was still waiting, and nothing
  // when something had released it before, so that it wrote into nothing or was ended by that.
  Bytes ReadAtLast() {
    const int file = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    pollfd ready{file, POLLIN, 0};
    char byte = 0;
    const bool read_one = file >= 0 && poll(&ready, 1, 10'000) == 1 && read(file, &byte, 1) == 1;
    if (file >= 0) close(file);
    int status = 0;
    if (!read_one) kill(process_, SIGKILL);
    waitpid(process_, &status, 0);
    ended_ = true;
    return read_one && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Bytes(1, byte) : Bytes();
  }

 private:
  Bytes pipe_;
  pid_t process_;
  bool ended_ = false;
};

}  // namespace vokuna
