#include "fuzz_game.h"

#include <csignal>
#include <ctime>
#include <filesystem>
#include <new>

#include "app/bitmap.h"
#include "app/global_static.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/file_reading.h"
#include "platform/text.h"
#include "platform/thread.h"

namespace vokuna {
namespace {

constexpr int kMaxAnswers = 32;
constexpr size_t kLargestAllocation = size_t{1} << 20;

// What one input may take of the processor, where most take a few hundredths of it. A line may go through a text of
// half a million units, and under the sanitizers a thousand such lines, which is as often as the run loop asks whether
// to stop, take longer than the fuzzer waits before it reports an input as hanging. So the time is also looked at where
// a long text is made, and what is made then fails as memory that ran out. It is the processor's time, so that a busy
// machine stops no input earlier, and never the game's clock, which an input may move on.
constexpr std::clock_t kTimePerInput = CLOCKS_PER_SEC;
constexpr size_t kLongAllocation = size_t{64} << 10;
std::clock_t input_deadline = 0;

bool InputHadItsTime() { return std::clock() > input_deadline; }

// Stands for any image file.
class BlankTexture final : public Texture {
 public:
  vokuna::Size Size() const override { return {16, 16}; }
  Color GetPixel(int, int) const override { return {}; }
  void SetPixel(Color, int, int) override {}
  Bytes EncodeToPng() const override { return {}; }
};

}  // namespace

FuzzGame::FuzzGame() {
  input_deadline = std::clock() + kTimePerInput;
  std::filesystem::create_directory(ToUtf8(Folder.Path("qsb")));
  Folder.Write("vokuna.config", "");
  // Making and freeing these at their usual lengths would take most of the time of a short run.
  Folder.Write("csv/VariableSize.CSV",
               "STR,100\nSTRNAME,100\nFLAG,100\nITEM,100\nTALENT,100\nTFLAG,100\nCFLAG,100\n"
               "PALAM,100\nSOURCE,100\nSTAIN,100\nGLOBAL,100\nTRAINNAME,100\nDITEMTYPE,9,9\nDA,9,9\nDB,9,9\nDC,9,9\nDD,"
               "9,9\nDE,9,9\nTA,9,9,9\nTB,9,9,9\n");
  Folder.Write("csv/ABL.CSV", "0,skill\n");
  Folder.Write("csv/ITEM.CSV", "0,rope,10\n");
  Folder.Write("csv/TRAIN.CSV", "0,talk\n");
  Folder.Write("csv/CHARA0.CSV", "NO,0\nNAME,Mio\nABL,skill,2\n");
  Folder.Write("resources/A.PNG", "");
}

// The next run's folder lies outside this one's.
FuzzGame::~FuzzGame() {
  console_.reset();
  Sys::LeaveSourceFolder();
}

bool FuzzGame::Start(bool debug_mode) {
  console_.reset();
  polls_left_ = kPollsPerRun;
  Sys::SetWorkFolder(u"/");
  Sys::SetSourceFolder(Folder.Path());
  Program::debugMode = debug_mode;
  return Program::Main(*this) == Program::StartResult::Started;
}

void FuzzGame::Answer(BytesView lines) {
  const Text text = FromUtf8(lines);
  int answers = 0;
  for (const TextView line : SplitLines(text)) {
    if (!console_->IsWaitingInput() || ++answers > kMaxAnswers) return;
    polls_left_ = kPollsPerRun;
    if (line == u"<timeout>") {
      AdvanceMonotonicClock(60'000);
      Timer::Update();
    } else {
      console_->PressEnterKey(false, line, false);
    }
  }
}

bool FuzzGame::StopRequested() { return --polls_left_ < 0 || InputHadItsTime(); }

void FuzzGame::Init() {
  console_ = std::make_unique<VokunaConsole>(*this);
  console_->Initialize();
}

std::shared_ptr<Texture> FuzzGame::GetTexture(TextView path) {
  return FileExists(path) ? std::make_shared<BlankTexture>() : nullptr;
}

std::vector<Text> FuzzGame::GetResourceCSVLines(TextView path) {
  const Text content = ReadTextFile(path).value_or(Text());
  const std::vector<TextView> lines = SplitLines(content);
  return {lines.begin(), lines.end()};
}

std::optional<BytesView> Section(BytesView input, BytesView name) {
  const Bytes header = "-- " + Bytes(name) + " --\n";
  const size_t start = input.find(header);
  if (start == BytesView::npos) return std::nullopt;
  input.remove_prefix(start + header.size());
  return input.substr(0, input.find("\n-- "));
}

}  // namespace vokuna

extern "C" {

// A game may ask for more memory than there is, and must then end in an error. AddressSanitizer would end the process
// instead of throwing, so the linker sends operator new through here, where large requests fail as on a small device,
// and long ones once the input has had its time.
void* __real__Znwm(size_t size);
void* __wrap__Znwm(size_t size) {
  const vokuna::VokunaConsole* console = vokuna::GlobalStatic::Console;
  if (size > vokuna::kLongAllocation && console && console->IsRunning() &&
      (size > vokuna::kLargestAllocation || vokuna::InputHadItsTime())) {
    throw std::bad_alloc();
  }
  return __real__Znwm(size);
}

// The whole engine runs on the interpreter's stack, and its alarm for hanging inputs must ring on that thread.
int __real_main(int argc, char** argv);
int __wrap_main(int argc, char** argv) {
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
  int result = 0;
  vokuna::RunOnLargeStack([&] {
    pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
    result = __real_main(argc, argv);
  });
  return result;
}

// Each game frees all that it has, so a short quarantine is enough, and memory that is used again is much quicker.
const char* __asan_default_options() { return "quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1"; }

int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  vokuna::FuzzGame game;
  Fuzz(game, {data, size});
  return 0;
}

}  // extern "C"
