#pragma once

#include <QObject>
#include <QSizeF>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "frontend/headless/pictures_ahead.h"
#include "frontend/input_sink.h"
#include "frontend/view/drag_scroller.h"
#include "frontend/view/font_utils.h"
#include "frontend/view/line_desc.h"
#include "frontend/view/unit_pool.h"

namespace vokuna {

// The scrolling console. It holds a bounded ring of lines at a fixed pitch and keeps unit views only for what is in
// sight. It needs no window: whoever shows it gives it a size, pointer events and a painter.
//
// A line's view index is always its LineNo in the console. Lengths are in content units, with y growing downwards.
class VokunaContent : public QObject {
  Q_OBJECT

 public:
  // Two taps on the background within this time skip messages.
  static constexpr uint32_t kDoubleTapMilliseconds = 200;

  VokunaContent(SpriteManager& textures, InputSink input, TextView default_fontname = {});

  // --- Lines ---

  // The next change applies the game's configuration first.
  void SetNoReady() { ready_ = false; }

  // A line that replaces another rolls the view to the bottom at once; a new one makes it glide there.
  void AddLine(std::shared_ptr<const ConsoleDisplayLine> line, bool roll_to_bottom);

  // Removes the newest lines.
  void RemoveLine(int count);
  void ClearText() { RemoveLine(GetLineCount()); }

  // Forgets the game and frees the pools.
  void Clear();

  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  int GetMinLineNo() const { return begin_index_; }

  // One past the newest view index, or -1 when no line is held.
  int GetMaxLineNo() const { return lines_.empty() ? -1 : EndIndex(); }

  // Null outside the ring.
  const ConsoleDisplayLine* GetLine(int index) const;

  // --- Buttons and colours ---

  // Older buttons stop reacting; -1 lets all of them react.
  void SetLastButtonGeneration(int generation);

  // The visible buttons of the current generation, a row for each line that has some, the newest first.
  std::vector<std::vector<const UnitDesc*>> CurrentButtons() const;

  void SetBackgroundColor(Color color);
  Color BackgroundColor() const { return background_color_; }
  Color FontColor() const { return defaults_.FontColor; }

  // --- Scrolling ---

  // The width that the game lays its lines out in.
  double ConsoleWidth() const { return console_width_; }

  // What can be scrolled across: the console's width, or further where a line that the console did not break, such as
  // one that names a file, reaches past it.
  double ContentWidth() const { return std::max(console_width_, widest_); }

  // The bottom edge keeps its place in the content. A pixel is the length of one pixel of the screen.
  void SetDisplaySize(QSizeF size, double pixel = 1);
  void SetDirty() { dirty_ = true; }
  void ToBottom();

  // The player has answered. The view glides to the newest line, quickly however far back it was read, and the glide
  // takes in what the answer prints meanwhile. Scrolling again ends it.
  void FollowAnswer();

  void BeginDrag(QPointF pointer);
  void Drag(QPointF pointer);
  void EndDrag(QPointF pointer);
  void ScrollBy(QPointF travel);

  // Does nothing while the view is neither dirty nor moving.
  void Update(double frame_seconds);

  // The content coordinates of the view's top-left corner, as of the last update.
  QPointF Origin() const { return origin_; }
  bool IsMoving() const { return scroller_.IsMoving(); }

  // --- Taps and drawing, in coordinates of the view ---

  // A tap belongs to what was under the pointer when it went down, though the lines may have moved since.
  void PointerDown(QPointF point);
  void Tap();

  void Paint(QPainter& painter) const;

  const UnitPool<VokunaLine>& TextViews() const { return text_views_; }
  const UnitPool<VokunaImage>& ImageViews() const { return image_views_; }

 signals:
  // The game's configuration has been applied.
  void BecameReady();
  void ButtonGenerationSet();
  void BackgroundColorChanged();
  void LookChanged();

 private:
  struct PressedButton {
    Text code;
    int generation;
  };

  void Ready();
  int EndIndex() const { return begin_index_ + GetLineCount(); }
  void RecycleLines(int first, int end);
  void DropAllLines();
  void NoteOverhang(const LineDesc& line);
  void NoteWidth(double reach);
  void NoteWidthsLeaving(size_t first, size_t end);

  double Foot() const;
  ScrollLimits Limits() const;
  bool IsAtBottom() const { return scroller_.position.y() >= Limits().highest.y(); }
  void GlideToEnd(const ScrollLimits& limits, double frame_seconds);
  void StopFollowing() { following_ = answered_ = false; }
  void ShowVisibleUnits();

  SpriteManager& textures_;
  InputSink input_;
  FontUtils fonts_;

  bool ready_ = false;
  TextDefaults defaults_;
  int max_log_ = 0;
  double line_height_ = 0;
  double console_width_ = 0;
  Color background_color_ = Color::Black;
  int last_button_generation_ = -1;

  // The ring. It grows as lines come, since a game may allow more than memory holds.
  std::deque<LineDesc> lines_;
  int begin_index_ = 0;
  double content_height_ = 0;
  double overhang_ = 0;   // The furthest that any picture has reached from the top of its line.
  double widest_ = 0;     // The furthest reach of a line in the ring,
  int widest_count_ = 0;  // and how many lines there reach it.

  QSizeF display_size_{0, 0};
  double pixel_ = 1;
  DragScroller scroller_;
  QPointF origin_;
  bool dirty_ = false;
  bool following_ = false;  // The glide began at the bottom, so it must end there.
  bool answered_ = false;   // The glide follows an answer, so it must reach the bottom however far away it is.

  UnitPool<VokunaLine> text_views_;
  UnitPool<VokunaImage> image_views_;
  // Pictures that frames need again, decoded while frames draw from copies. Painting asks for them and lets them go.
  mutable PicturesAhead ahead_;

  std::optional<PressedButton> pressed_;
  std::optional<uint32_t> last_click_tic_;
};

}  // namespace vokuna
