#pragma once

#include <functional>

#include "frontend/overlay/confirm_box.h"
#include "frontend/overlay/margin_box.h"
#include "frontend/overlay/toolbar.h"
#include "frontend/vokuna_main.h"

namespace vokuna {

class MultiLanguage;
class ResolutionHelper;

// The overlay above the console and the chooser: the toolbar, the two menus with the boxes that they open, the busy
// indicator, and the notice of a game that takes no more input. What would disturb a running script is refused with the
// wait box.
class OptionWindow {
 public:
  struct Services {
    Device& device;
    Preferences& preferences;
    ResolutionHelper& resolution;
    MultiLanguage& language;
    VokunaThread& thread;
    VokunaMain& vokuna_main;
    VokunaContent& view;
    ConsoleSurface& surface;
  };

  // Without the address of a release page, that entry shows the release notes that come with the app.
  OptionWindow(QQuickItem& overlay, const Services& services, QString release_page);

  // The first menu is the chooser's, and the second the game's.
  void ShowMenu() { SwitchMenu("Menu1"); }
  void OnShowMenu2() { SwitchMenu("Menu2"); }
  void HideMenu() { SwitchMenu({}); }

  void ShowLanguageBox();

  // Ends the app: the menus' entry, and the window's close button.
  void Exit();
  void ShowInProgress(bool shown) { Object("InProgress").setVisible(shown); }

  // Gives all that belongs to the running game the colour of its text.
  void Ready();

  void Update(double frame_seconds) { toolbar_.Update(frame_seconds); }

 private:
  using Action = std::function<void()>;

  void FollowGame();
  void SetUpNotice();
  void ShowEnding(VokunaMain::Ending ending, const QString& log);
  void SetUpChooserMenu();
  void SetUpGameMenu();
  void SetUpResolutionPad();
  void SetUpLanguageBox();
  void AddEntry(const char* menu, const char* entry, Action action);

  // Shows one menu, or with an empty name none.
  void SwitchMenu(const QString& menu);

  void ShowResolutionIcons();
  void OpenReleasePage();
  void SaveLog();

  // The ways out of a game, which the menu and the notice of its ending share.
  void LeaveGame();
  void RestartGame();
  void GoToTitle();

  // Every way out of a game takes its action through one of these, which ask first with the box only where the game
  // could lose progress (VokunaMain::CanLoseProgress). A way out that cannot interrupt a running script is refused
  // meanwhile with the wait box. Boxes are named by their message key: "Exit" has the title "[Exit]" and the text
  // "[ExitContent]".
  void Leave(const QString& box, Action leave);
  void LeaveWhenIdle(const QString& box, Action leave);
  void ShowWaitBox();
  QString Message(const QString& name) const;

  QQuickItem& Object(const char* name) const { return GenericUtils::Require(overlay_, name); }

  QQuickItem& overlay_;
  Services app_;
  QString release_page_;
  Toolbar toolbar_;
  ConfirmBox message_box_;
  MarginBox margin_box_;
};

}  // namespace vokuna
