// The clock, the configuration, the keys and the window.

#include <array>
#include <cstdint>
#include <utility>

#include "app/config.h"
#include "app/config_data.h"
#include "app/desktop_services.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "functions/function_table.h"
#include "platform/arithmetic.h"
#include "platform/clock.h"

namespace vokuna::BuiltIns {
namespace {

Int GettimeMethod(const Call& /*call*/) { return LocalTime::Now().ToNumber(); }

Text GettimesMethod(const Call& /*call*/) { return LocalTime::Now().ToText(); }

Int GetmsMethod(const Call& /*call*/) { return LocalTime::Now().MillisecondsSinceYearOne(); }

Int GetSecondMethod(const Call& call) { return GetmsMethod(call) / 1000; }

// `other_function` is the one that reads the items of the other type.
CountedPtr<SingleTerm> ReadConfigItem(const Call& call, OperandType type, TextView other_function) {
  const Text key = call.String(0);
  if (key.empty()) ThrowCodeVE(call.Name(), u"関数に空文字列が渡されました");
  Text error;
  CountedPtr<SingleTerm> value = ConfigData::Instance().GetConfigValueInQSB(key, error);
  if (!value) ThrowCodeVE(call.Name(), u"関数:", error);
  if (value->GetOperandType() != type) {
    ThrowCodeVE(call.Name(), u"関数:型が違います（", other_function, u"関数を使用してください）");
  }
  return value;
}

Int GetConfigMethod(const Call& call) { return ReadConfigItem(call, kInt, u"GETCONFIGS")->Int(); }

Text GetConfigsMethod(const Call& call) { return ReadConfigItem(call, kStr, u"GETCONFIG")->Str(); }

Int GetSaveNosMethod(const Call& /*call*/) { return Config::SaveDataNos; }

// For each virtual key, one more than its toggle bit when a script last asked, and 0 before that. The bit flips with
// every press, so a change tells a new press from a key that is being held.
std::array<int16_t, 256> keytoggle;

template <bool kOnlyNewPress>
bool GetKeyStateMethod(const Call& call) {
  if (!call.Console().IsActive()) return false;
  const Int key = call.Integer(0);
  if (!IsIndexOf(key, keytoggle.size())) return false;
  const int16_t state = WinInput::GetKeyState(Low32(key));
  const int16_t previous = std::exchange(keytoggle[key], (state & 1) + 1);
  return state < 0 && (!kOnlyNewPress || keytoggle[key] != previous);
}

// A finger has no position between taps.
Int MousePosMethod(const Call& /*call*/) { return 0; }

bool IsActiveMethod(const Call& call) { return call.Console().IsActive(); }

template <auto Side>
Int ClientSizeMethod(const Call& call) {
  return (call.Console().*Side)();
}

}  // namespace

void AddSystemFunctions(FunctionTable& table) {
  table.Add<GettimeMethod>(u"GETTIME", kNeverFolds, Exactly({}));
  table.Add<GettimesMethod>(u"GETTIMES", kNeverFolds, Exactly({}));
  table.Add<GetmsMethod>(u"GETMILLISECOND", kNeverFolds, Exactly({}));
  table.Add<GetSecondMethod>(u"GETSECOND", kNeverFolds, Exactly({}));

  table.Add<GetConfigMethod>(u"GETCONFIG", kFolds, Exactly({kStr}));
  table.Add<GetConfigsMethod>(u"GETCONFIGS", kFolds, Exactly({kStr}));
  table.Add<GetSaveNosMethod>(u"SAVENOS", kFolds, Exactly({}));

  table.Add<GetKeyStateMethod<false>>(u"GETKEY", kNeverFolds, Exactly({kInt}));
  table.Add<GetKeyStateMethod<true>>(u"GETKEYTRIGGERED", kNeverFolds, Exactly({kInt}));
  table.Add<MousePosMethod>(u"MOUSEX", kNeverFolds, Exactly({}));
  table.Add<MousePosMethod>(u"MOUSEY", kNeverFolds, Exactly({}));
  table.Add<IsActiveMethod>(u"ISACTIVE", kNeverFolds, Exactly({}));
  table.Add<ClientSizeMethod<&VokunaConsole::ClientWidth>>(u"CLIENTWIDTH", kNeverFolds, Exactly({}));
  table.Add<ClientSizeMethod<&VokunaConsole::ClientHeight>>(u"CLIENTHEIGHT", kNeverFolds, Exactly({}));
}

}  // namespace vokuna::BuiltIns
