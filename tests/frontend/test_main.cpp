#include <gmock/gmock.h>

#include <QGuiApplication>

// The toolkit is not built for the sanitizers: they see neither its own locks nor why it keeps its font caches, nor,
// on a display, the message bus's buffers that it keeps to the end.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus-1\n"; }

// The windows are real, but drawn into memory, so the tests need no display; where a platform is named, such as a
// display's, they are drawn there.
int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QML_DISABLE_DISK_CACHE", "1");
  const QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
