#pragma once

#include <QColor>
#include <vector>

#include "frontend/input_sink.h"
#include "frontend/overlay/pad.h"
#include "frontend/view/drag_scroller.h"

namespace vokuna {

class VokunaContent;

// Repeats the buttons of the current generation as large tap targets. The row of the newest console line lies lowest,
// and the panel, which grows from the bottom-right corner of the screen, scrolls when the rows do not fit.
class QuickButtons final : public Pad {
 public:
  // At most this many buttons of a row are seen side by side.
  static constexpr int kMaxContentButtonCountShow = 4;

  QuickButtons(QQuickItem& panel, const VokunaContent& view, InputSink input);

  void Show() override;

  // Takes the view's current buttons, if the panel is shown.
  void Refill();

  void Clear();
  void AddButton(TextView text, const QColor& color, Text code);
  void ShiftLine();

  void Update(double frame_seconds);

 private:
  struct QuickButton {
    QQuickItem* item;
    int column;
    int line;
    Text code;
  };

  QQuickItem& TakeItem();
  QSizeF FullSize() const { return {pitch_.width() * max_line_count_, pitch_.height() * lineidx_}; }
  QSizeF ShownSize() const;
  ScrollLimits Limits() const;
  void Tap(QPointF position);

  const VokunaContent& view_;
  InputSink input_;

  std::vector<QuickButton> display_buttons_;
  std::vector<QQuickItem*> cache_buttons_;
  QSizeF pitch_{0, 0};  // A button and the gap beside it.
  int lineidx_ = 0;
  int curr_line_count_ = 0;
  int max_line_count_ = 0;

  DragScroller scroller_;
  QSizeF last_screen_;
  bool dirty_ = false;
};

}  // namespace vokuna
