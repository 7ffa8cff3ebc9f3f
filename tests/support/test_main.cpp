#include <gmock/gmock.h>

#include "platform/thread.h"

// Tests run script code, which needs the interpreter's stack.
int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  int result = 0;
  vokuna::RunOnLargeStack([&] { result = RUN_ALL_TESTS(); });
  return result;
}
