/*
 * Takes typed input and passes it to the script's thread. Confirming sends the field's text and
 * empties the field, and the sent text is kept for the repeat button. Changes of the text are
 * watched as well, because a request for a single character is answered as soon as one stands in
 * the field.
 */
#include "frontend/overlay/inputpad.h"

#include "console/vokuna_console.h"
#include "frontend/headless/qt_values.h"
#include "frontend/vokuna_thread.h"

namespace vokuna {

Inputpad::Inputpad(QQuickItem& panel, VokunaThread& thread)
    : Pad(panel), thread_(thread), inputfield_(GenericUtils::Require(panel, "inputfield")) {
  GenericUtils::SetListenerOnClick(panel, "confirm_btn", [this] { OnConfirm(); });
  GenericUtils::SetListenerOnClick(panel, "repeat_btn", [this] { OnRepeat(); });
  GenericUtils::SetListener(inputfield_, "accepted()", [this] { OnConfirm(); });
  GenericUtils::SetListener(inputfield_, "textChanged()", [this] { OnValueChanged(); });
}

void Inputpad::Show() {
  RefreshInputpad();
  Pad::Show();
  // Clearing may raise textChanged, but OnValueChanged returns at once on an empty field, so
  // nothing is sent.
  OnClear();
  lastinput_.reset();
  inputfield_.forceActiveFocus();
}

void Inputpad::Hide() {
  Pad::Hide();
  OnClear();
  lastinput_.reset();
  inputfield_.setFocus(false);
}

void Inputpad::RefreshInputpad() {
  if (const VokunaConsole* console = thread_.Console()) SetTextColor(GenericUtils::ToToolkitColor(console->bgColor()));
}

void Inputpad::OnConfirm() {
  // Remembered before OnClear empties the field. With the field hidden, confirming sends an empty
  // text and leaves the remembered one alone.
  if (inputfield_.isVisible()) lastinput_ = FieldText();
  Send(inputfield_.isVisible() ? FieldText() : QString());
  OnClear();
}

void Inputpad::OnRepeat() {
  if (inputfield_.isVisible()) {
    // A visible field is only filled, for the player to edit or confirm, though a request for one
    // character is then answered through OnValueChanged. With the field hidden, the text is sent
    // directly.
    GenericUtils::SetText(inputfield_, lastinput_.value_or(QString()));
  } else if (lastinput_) {
    Send(*lastinput_);
  }
}

// A request for one character needs no confirmation.
void Inputpad::OnValueChanged() {
  const VokunaConsole* console = thread_.Console();
  if (!console || FieldText().isEmpty()) return;
  RefreshInputpad();
  if (console->IsWaitingInputSomething() && console->IsWaintingOnePhrase()) OnConfirm();
}

// What an input method is still composing stands in the field like the rest, so the player means it too.
QString Inputpad::FieldText() const {
  QString text = inputfield_.property("text").toString();
  // With "12" in the field, the cursor after the 1 and "x" being composed, the result is "1x2".
  return text.insert(inputfield_.property("cursorPosition").toInt(), inputfield_.property("preeditText").toString());
}

void Inputpad::Send(const QString& text) { thread_.Input({Text(ViewOf(text)), /*from_button=*/true}); }

}  // namespace vokuna
