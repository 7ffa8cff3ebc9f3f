#pragma once

#include <memory>

class QCoreApplication;

namespace vokuna {

// The toolkit's application object, made on the process's own main thread before any other thread uses the toolkit
// and destroyed as main returns. Without it, the first thread to make an object of the toolkit becomes the toolkit's
// main thread, and when that is the game's thread, the toolkit's exit handlers free what belonged to it before the
// image plugins, whose objects were made there, are unloaded.
class Toolkit {
 public:
  Toolkit(int& argc, char** argv);
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;
  ~Toolkit();

 private:
  std::unique_ptr<QCoreApplication> application_;
};

}  // namespace vokuna
