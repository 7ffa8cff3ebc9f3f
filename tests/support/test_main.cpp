#include <gmock/gmock.h>

#include "platform/thread.h"
#include "support/toolkit.h"

// Tests run script code, which needs the interpreter's stack.
int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const vokuna::Toolkit toolkit(argc, argv);
  int result = 0;
  vokuna::RunOnLargeStack([&] { result = RUN_ALL_TESTS(); });
  return result;
}
