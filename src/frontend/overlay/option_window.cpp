/*
 * Runs the overlay: the menus of the chooser and of a running game, the boxes they open and the
 * notice of a game that has ended. The constructor connects the buttons and follows the game's
 * signals; from then on the code only reacts to them. Whatever leaves a game passes through Leave,
 * which asks first if progress could be lost, and the ways that need an idle script pass through
 * LeaveWhenIdle before that. The work itself is done by the services given at construction.
 */
#include "frontend/overlay/option_window.h"

#include <iterator>

#include "app/program.h"
#include "console/vokuna_console.h"
#include "frontend/device.h"
#include "frontend/headless/qt_values.h"
#include "frontend/multi_language.h"
#include "frontend/resolution_helper.h"
#include "frontend/view/vokuna_content.h"
#include "frontend/vokuna_main.h"
#include "frontend/vokuna_thread.h"
#include "platform/clock.h"

namespace vokuna {
namespace {

using GenericUtils::SetListenerOnClick;

// The names of the entries are those of the resources under "Lang/".
constexpr const char* kLanguages[] = {"zh_cn", "jp", "en_us"};

// The highest resolution has no entry, and shows as the next one.
constexpr int kFirstOfferedResolution = 1;

QString ResolutionEntry(int index) { return QString("resolution_%1p").arg(ResolutionHelper::kResolutions[index]); }

}  // namespace

OptionWindow::OptionWindow(QQuickItem& overlay, const Services& services, QString release_page)
    : overlay_(overlay),
      app_(services),
      release_page_(std::move(release_page)),
      toolbar_(overlay, app_.device, app_.thread, app_.vokuna_main, app_.view),
      message_box_(Object("MessageBox")),
      margin_box_(Object("IntentBox"), app_.preferences, app_.surface) {
  SetListenerOnClick(overlay, "option_button", [this] { OnShowMenu2(); });
  SetListenerOnClick(overlay, "MenuPad", [this] { HideMenu(); });
  FollowGame();
  SetUpNotice();
  SetUpChooserMenu();
  SetUpGameMenu();
  SetUpResolutionPad();
  SetUpLanguageBox();
}

void OptionWindow::FollowGame() {
  const VokunaMain* game = &app_.vokuna_main;
  // The overlay is the context of these connections, so they end when the scene is destroyed, and
  // no signal can reach a scene that is gone.
  QObject::connect(game, &VokunaMain::GameEntered, &overlay_, [this](const QString& folder) {
    GenericUtils::SetText(Object("game_name"), folder);
    toolbar_.ShowGameButton(true);
  });
  QObject::connect(game, &VokunaMain::GameLeft, &overlay_, [this] {
    toolbar_.ShowGameButton(false);
    // Takes down the notice of the game that was left, and lets the toolbar take input again.
    ShowEnding(VokunaMain::Ending::None, {});
  });
  QObject::connect(game, &VokunaMain::BusyChanged, &overlay_, [this](bool busy) { ShowInProgress(busy); });
  QObject::connect(game, &VokunaMain::EndingChanged, &overlay_,
                   [this](VokunaMain::Ending ending, const QString& log) { ShowEnding(ending, log); });
  QObject::connect(&app_.view, &VokunaContent::BecameReady, &overlay_, [this] { Ready(); });
}

// The notice takes the place of the input aids, which would only invite input that is dropped. Its buttons are the
// menu's ways out, which a game that has ended takes at once.
void OptionWindow::SetUpNotice() {
  SetListenerOnClick(overlay_, "notice_restart", [this] { RestartGame(); });
  SetListenerOnClick(overlay_, "notice_back", [this] { LeaveGame(); });
}

void OptionWindow::ShowEnding(VokunaMain::Ending ending, const QString& log) {
  // The scene's names for the endings, in their order.
  static constexpr const char* kKinds[] = {"",     "start", "data_folder_outside", "script_folder_outside",
                                           "quit", "error"};
  // Catches an ending added after Error, or a name added or dropped, at compile time. It does not
  // check the order, which must follow the enum because the ending is the index.
  static_assert(std::size(kKinds) == static_cast<size_t>(VokunaMain::Ending::Error) + 1);
  QQuickItem& notice = Object("Notice");
  notice.setProperty("kind", kKinds[static_cast<int>(ending)]);
  notice.setProperty("log", log);
  notice.setProperty("tries", app_.vokuna_main.FailedStarts());
  toolbar_.TakeInput(ending == VokunaMain::Ending::None);
  // A game that has ended is no longer working, so its busy indicator must not stay on.
  if (ending != VokunaMain::Ending::None) ShowInProgress(false);
}

void OptionWindow::Ready() { overlay_.setProperty("fontColor", GenericUtils::ToToolkitColor(app_.view.FontColor())); }

void OptionWindow::SetUpChooserMenu() {
  AddEntry("Menu1", "resolution", [this] { Object("ResolutionPad").setVisible(true); });
  AddEntry("Menu1", "language", [this] { ShowLanguageBox(); });
  AddEntry("Menu1", "release", [this] { OpenReleasePage(); });
  AddEntry("Menu1", "exit", [this] { Exit(); });
}

void OptionWindow::SetUpGameMenu() {
  AddEntry("Menu2", "back", [this] { LeaveGame(); });
  AddEntry("Menu2", "restart", [this] { RestartGame(); });
  AddEntry("Menu2", "gototitle", [this] { GoToTitle(); });
  AddEntry("Menu2", "savelog", [this] { SaveLog(); });
  AddEntry("Menu2", "intent", [this] { margin_box_.Show(); });
  AddEntry("Menu2", "exit", [this] { Exit(); });
}

void OptionWindow::SetUpResolutionPad() {
  // A click on the pad itself closes it; a click on an entry applies that resolution.
  SetListenerOnClick(overlay_, "ResolutionPad", [this] { Object("ResolutionPad").setVisible(false); });
  for (int index = kFirstOfferedResolution; index < std::ssize(ResolutionHelper::kResolutions); ++index) {
    // The index is captured by value, since the loop's variable is gone by the time of a click.
    SetListenerOnClick(overlay_, ResolutionEntry(index), [this, index] {
      app_.resolution.SetResolutionIndex(index);
      app_.resolution.Apply();
      ShowResolutionIcons();
    });
  }
  ShowResolutionIcons();
}

void OptionWindow::ShowResolutionIcons() {
  // A stored index of 0 gives max(1, 0) = 1, so an entry is checked even for the resolution that
  // has none.
  const int chosen = std::max(kFirstOfferedResolution, app_.resolution.ResolutionIndex());
  for (int index = kFirstOfferedResolution; index < std::ssize(ResolutionHelper::kResolutions); ++index) {
    GenericUtils::Require(overlay_, ResolutionEntry(index)).setProperty("checked", index == chosen);
  }
}

void OptionWindow::SetUpLanguageBox() {
  for (const char* name : kLanguages) {
    // Capturing the bare pointer is enough, because it points to a string literal, which lives as
    // long as the program.
    SetListenerOnClick(Object("LanguageBox"), name, [this, name] {
      app_.language.SetLanguage(name);
      Object("LanguageBox").setVisible(false);
    });
  }
}

void OptionWindow::ShowLanguageBox() {
  HideMenu();
  Object("LanguageBox").setVisible(true);
}

void OptionWindow::AddEntry(const char* menu, const char* entry, Action action) {
  // The menu is hidden before the action runs, so that a box or pad opened by the action does not
  // share the screen with it.
  SetListenerOnClick(Object(menu), entry, [this, action = std::move(action)] {
    HideMenu();
    action();
  });
}

// An empty name hides the pad and both menus. Otherwise the pad shows with the one menu of that
// name, so the two are never open together.
void OptionWindow::SwitchMenu(const QString& menu) {
  Object("MenuPad").setVisible(!menu.isEmpty());
  for (const char* name : {"Menu1", "Menu2"}) Object(name).setVisible(menu == name);
}

void OptionWindow::OpenReleasePage() {
  if (!release_page_.isEmpty()) return app_.device.OpenUrl(release_page_);
  // The name of the notes' resource is itself a message, so each language can point to its own. If
  // it cannot be loaded, the box opens with an empty text.
  const Bytes notes = LoadResource(Message("ReleaseNotesFile")).value_or(Bytes());
  message_box_.ShowMessageBox(Message("ReleaseNotes"), QString::fromStdString(notes).trimmed());
}

void OptionWindow::SaveLog() {
  Text file;
  bool saved = false;
  const bool ran = app_.thread.RunIfIdle([&](VokunaConsole& console) {
    file = Program::ExeDir + LocalTime::Now().ToFileName() + u".log";
    saved = console.OutputLog(file);
  });
  // Not having run while there is a console means that a script is busy, and the player is asked
  // to wait. Without a console the code goes on, and since nothing was saved it reports a failure.
  if (!ran && app_.thread.Console()) return ShowWaitBox();
  message_box_.ShowMessageBox(Message("SaveLog"),
                              saved ? Message("SavePath") + "：\n" + ToQString(file) : Message("Failure"));
}

// Ending the app ends the worker too, so it may leave a running script.
void OptionWindow::Exit() {
  Leave("Exit", [this] { app_.device.Quit(); });
}

void OptionWindow::LeaveGame() {
  // Needs an idle script, unlike Exit, because the app lives on after the game is cleared.
  LeaveWhenIdle("BackMenu", [this] { app_.vokuna_main.Clear(); });
}

void OptionWindow::RestartGame() {
  LeaveWhenIdle("ReloadGame", [this] { app_.vokuna_main.Restart(); });
}

// A time limit may start a script between the choice of the entry and its confirmation.
void OptionWindow::GoToTitle() {
  LeaveWhenIdle("BackTitle", [this] {
    // The idle check is repeated here, within the confirmed action, as the one in LeaveWhenIdle
    // may be out of date by then. Without a console there is no title to go to, and nothing
    // happens.
    if (!app_.thread.RunIfIdle(&VokunaConsole::GotoTitle) && app_.thread.Console()) ShowWaitBox();
  });
}

// Leaving something that cannot be lost is not worth a question, as in any desktop program: the list, and a game that
// has ended, are left at once.
void OptionWindow::Leave(const QString& box, Action leave) {
  if (!app_.vokuna_main.CanLoseProgress()) return leave();
  // The empty cancel callback is needed: ConfirmBox shows the cancel button only when it has one.
  // The box "Exit" takes its title from the message "[Exit]" and its text from "[ExitContent]".
  message_box_.ShowMessageBox(Message(box), Message(box + "Content"), std::move(leave), /*cancel=*/[] {});
}

void OptionWindow::LeaveWhenIdle(const QString& box, Action leave) {
  // Checked before the question, so that the player is not asked to confirm something that cannot
  // be done yet.
  if (app_.thread.Running()) return ShowWaitBox();
  Leave(box, std::move(leave));
}

// Without callbacks the box has just its confirm button, which closes it.
void OptionWindow::ShowWaitBox() { message_box_.ShowMessageBox(Message("Wait"), Message("WaitContent")); }

// The language map keeps the brackets in its keys, so they are added here. A message that the
// language lacks shows as its bracketed name.
QString OptionWindow::Message(const QString& name) const { return app_.language.GetText('[' + name + ']'); }

}  // namespace vokuna
