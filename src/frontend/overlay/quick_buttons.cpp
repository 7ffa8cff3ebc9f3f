/*
 * Turns the view's current buttons into rows of reusable items inside a scrolling panel. Refill
 * empties the panel with Clear, then feeds it through AddButton and ShiftLine, which record a
 * column and a line for a button but do not place it. Update does the placing, once dirty_, a new
 * screen size or a moving scroller calls for it. Drags and the wheel go to the scroller, while a
 * click goes to Tap, which looks up the item under the pointer and sends its code to the input
 * sink.
 */
#include "frontend/overlay/quick_buttons.h"

#include <algorithm>

#include "frontend/headless/qt_values.h"
#include "frontend/pointer_area.h"
#include "frontend/view/rich_text.h"
#include "frontend/view/vokuna_content.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// The gap counts towards pitch_ in both directions, so it separates columns as well as rows.
constexpr double kInterval = 5;

// The panel leaves this much of the screen's height to the toolbar.
constexpr double kToolbarHeight = 70;

// Inverts the text colour and lightens it by 0.1, so white text gets a ground of 0.1 per channel.
// Black text would give 1.1, which the clamp brings back into the range that fromRgbF accepts.
QColor BackgroundFor(const QColor& text) {
  const auto inverse = [](float channel) { return std::clamp(1 - channel + 0.1F, 0.0F, 1.0F); };
  return QColor::fromRgbF(inverse(text.redF()), inverse(text.greenF()), inverse(text.blueF()), 0.6F);
}

}  // namespace

// The buttons take no events themselves: a countdown refills the panel ten times a second, which would cancel a press.
QuickButtons::QuickButtons(QQuickItem& panel, const VokunaContent& view, InputSink input)
    : Pad(panel), view_(view), input_(std::move(input)) {
  auto* pointer = &GenericUtils::Require<PointerArea>(panel, "buttons");
  QObject::connect(pointer, &PointerArea::Clicked, [this](QPointF position) { Tap(position); });
  QObject::connect(pointer, &PointerArea::BeginDrag, [this](QPointF position) { scroller_.BeginDrag(position); });
  // The scroller moves no items itself; dirty_ makes the next Update place them.
  QObject::connect(pointer, &PointerArea::Drag, [this](QPointF position) {
    scroller_.Drag(position);
    dirty_ = true;
  });
  QObject::connect(pointer, &PointerArea::EndDrag, [this](QPointF position) {
    scroller_.EndDrag(position, Limits());
    dirty_ = true;
  });
  QObject::connect(pointer, &PointerArea::Wheel, [this](QPointF travel) {
    scroller_.ScrollBy(travel, Limits());
    dirty_ = true;
  });
}

// The panel has to be shown first, because Refill returns at once while it is hidden and so leaves
// the buttons out of date until now.
void QuickButtons::Show() {
  Pad::Show();
  Refill();
}

void QuickButtons::Refill() {
  if (!IsShow()) return;
  Clear();
  for (const auto& row : view_.CurrentButtons()) {
    for (const UnitDesc* unit : row) {
      AddButton(unit->richedit ? WithoutTags(unit->content) : unit->content, unit->color, unit->code);
    }
    // A row without buttons takes up no line, as ShiftLine advances only after at least one
    // AddButton.
    ShiftLine();
  }
  // Places the new items at once with no time passing for the scroller; reused items would
  // otherwise appear at their old positions until the next frame.
  Update(0);
}

void QuickButtons::Clear() {
  // Items are hidden and kept for reuse. Taking them from the back leaves the first button's item
  // on top of the cache, so refilling with the same buttons gives each its former item.
  for (; !display_buttons_.empty(); display_buttons_.pop_back()) {
    QQuickItem* item = display_buttons_.back().item;
    item->setObjectName("unused");
    item->setVisible(false);
    cache_buttons_.push_back(item);
  }
  // Only x starts afresh; y stays, so a refill does not throw away how far the player has scrolled
  // up.
  scroller_.position.setX(0);
  lineidx_ = curr_line_count_ = max_line_count_ = 0;
  dirty_ = true;
}

void QuickButtons::AddButton(TextView text, const QColor& color, Text code) {
  QQuickItem& item = TakeItem();
  item.setObjectName("Code:" + ToQString(code));
  item.setVisible(true);
  GenericUtils::SetText(item, ToQString(Trim(text)));
  item.setProperty("textColor", color);
  item.setProperty("color", BackgroundFor(color));
  display_buttons_.push_back({&item, curr_line_count_++, lineidx_, std::move(code)});

  max_line_count_ = std::max(max_line_count_, curr_line_count_);
  // TakeItem has set pitch_ by now, so the full width is known. The highest x is where the first
  // column meets the panel's left edge.
  scroller_.position.setX(FullSize().width());
  dirty_ = true;
}

void QuickButtons::ShiftLine() {
  if (std::exchange(curr_line_count_, 0) > 0) ++lineidx_;
}

QQuickItem& QuickButtons::TakeItem() {
  if (cache_buttons_.empty()) {
    cache_buttons_.push_back(
        &GenericUtils::Instantiate(panel_, "buttonTemplate", GenericUtils::Require(panel_, "buttons")));
    // Sizes and positions all derive from this pitch, which is 0 until the first item exists.
    pitch_ = cache_buttons_.back()->size() + QSizeF(kInterval, kInterval);
  }
  QQuickItem& item = *cache_buttons_.back();
  cache_buttons_.pop_back();
  return item;
}

// With a pitch of 105 by 45, six columns and 20 rows fill 630 by 900. On a 1280 by 720 screen 420
// by 650 of that is shown, which leaves x from 0 to 210 and y from -250 to 0 in Limits.
QSizeF QuickButtons::ShownSize() const {
  const QSizeF screen = panel_.parentItem()->size();
  const double width = std::min(pitch_.width() * kMaxContentButtonCountShow, screen.width());
  return FullSize().boundedTo({width, std::max(0.0, screen.height() - kToolbarHeight)});
}

// At x = 0 the widest row ends at the panel's right edge, and at y = 0 the newest row lies at its bottom.
ScrollLimits QuickButtons::Limits() const {
  const QSizeF hidden = FullSize() - ShownSize();
  return {{0, -hidden.height()}, {hidden.width(), 0}};
}

void QuickButtons::Update(double frame_seconds) {
  const QSizeF screen = panel_.parentItem()->size();
  dirty_ |= std::exchange(last_screen_, screen) != screen;
  if (!std::exchange(dirty_, false) && !scroller_.IsMoving()) return;

  const ScrollLimits limits = Limits();
  scroller_.Step(frame_seconds, limits);
  const QPointF shown = scroller_.Shown(limits);
  panel_.setSize(ShownSize());
  const QPointF corner(shown.x() - limits.highest.x(), panel_.height() - shown.y());
  for (const QuickButton& button : display_buttons_) {
    button.item->setPosition(corner + QPointF(pitch_.width() * button.column, -pitch_.height() * (button.line + 1)));
  }
}

void QuickButtons::Tap(QPointF position) {
  const auto tapped = std::find_if(display_buttons_.begin(), display_buttons_.end(), [&](const QuickButton& button) {
    return button.item->contains(button.item->mapFromScene(position));
  });
  // A tap in a gap or beside a short row still sends an input, a default one without a button's
  // code.
  input_(tapped == display_buttons_.end() ? PlayerInput{} : PlayerInput{tapped->code, /*from_button=*/true});
}

}  // namespace vokuna
