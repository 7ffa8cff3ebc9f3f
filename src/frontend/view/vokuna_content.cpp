#include "frontend/view/vokuna_content.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/config.h"
#include "app/timer.h"
#include "console/display_line.h"
#include "frontend/headless/kept_pixels.h"
#include "frontend/headless/sprite_pixels.h"

namespace vokuna {
namespace {

// What each new line adds to the velocity, in line heights.
constexpr double kGlidePerLine = 1.5;

// An answer's glide starts at most this many screens above the newest line, so that it ends within a moment even after
// the player has read back through thousands of lines.
constexpr double kAnswerGlideScreens = 2;

bool Beside(const QRectF& bounds, const QRectF& sight) {
  return bounds.left() > sight.right() || bounds.right() < sight.left();
}

// Each view is painted at whole pixels, so that its text looks the same wherever it has scrolled to.
template <typename View>
void PaintViews(const UnitPool<View>& pool, QPainter& painter, const QRectF& sight) {
  const QTransform base = painter.transform();
  const double pixels = painter.deviceTransform().m11();
  const auto snap = [pixels](double length) { return std::round(length * pixels) / pixels; };
  for (const auto& [key, view] : pool.Visible()) {
    const QRectF& bounds = view->Bounds();
    if (Beside(bounds, sight)) continue;
    const QPointF corner(snap(bounds.x()) - snap(sight.x()), snap(bounds.y()) - snap(sight.y()));
    painter.setTransform(QTransform(base).translate(corner.x(), corner.y()));
    view->Paint(painter);
  }
  painter.setTransform(base);
}

template <typename View>
const UnitDesc* ButtonAt(const UnitPool<View>& pool, QPointF point) {
  const UnitDesc* topmost = nullptr;
  for (const auto& [key, view] : pool.Visible()) {
    if (view->TakesTap(point)) topmost = &view->unit_desc();
  }
  return topmost;
}

}  // namespace

VokunaContent::VokunaContent(SpriteManager& textures, InputSink input, TextView default_fontname)
    : textures_(textures), input_(std::move(input)) {
  fonts_.SetDefaultFont(default_fontname);
}

void VokunaContent::Ready() {
  if (std::exchange(ready_, true)) return;
  Clear();
  fonts_.SetDefaultFont(Config::FontName);
  defaults_ = {Config::FontSize, Config::ForeColor, fonts_.default_fontname};
  max_log_ = Config::MaxLog;
  line_height_ = Config::LineHeight;
  console_width_ = Config::WindowX;
  SetBackgroundColor(Config::BackColor);
  emit BecameReady();
}

void VokunaContent::AddLine(std::shared_ptr<const ConsoleDisplayLine> line, bool roll_to_bottom) {
  if (!line) return;
  Ready();
  following_ |= IsAtBottom();

  // The console has been cleared, or has dropped lines that never got here: the ring takes up its numbering afresh.
  if (line->LineNo != EndIndex()) {
    DropAllLines();
    begin_index_ = line->LineNo;
  }
  const LineDesc& added = lines_.emplace_back(std::move(line), content_height_, line_height_, defaults_);
  // The resident size shows the line's form from now on, and only its share of a snapshot is still to come.
  added.console_line->WindowMemory().SettleDownTo(LineDesc::kShareOfASnapshot);
  NoteOverhang(added);
  NoteWidth(added.reach);
  content_height_ += line_height_;
  if (GetLineCount() > max_log_) {
    RecycleLines(begin_index_, begin_index_ + 1);
    NoteWidthsLeaving(0, 1);
    lines_.pop_front();
    ++begin_index_;
  }

  if (roll_to_bottom) {
    scroller_.position.setY(Limits().highest.y());
    scroller_.velocity.setY(0);
  } else {
    scroller_.velocity.ry() += kGlidePerLine * line_height_;
  }
  dirty_ = true;
}

void VokunaContent::RemoveLine(int count) {
  Ready();
  count = std::min(count, GetLineCount());
  if (count <= 0) return;
  RecycleLines(EndIndex() - count, EndIndex());
  NoteWidthsLeaving(lines_.size() - static_cast<size_t>(count), lines_.size());
  lines_.erase(lines_.end() - count, lines_.end());
  content_height_ -= count * line_height_;
  if (lines_.empty()) DropAllLines();
  dirty_ = true;
}

void VokunaContent::Clear() {
  DropAllLines();
  text_views_.Clear();
  image_views_.Clear();
  scroller_ = {};
  answered_ = false;
  pressed_.reset();
  SetLastButtonGeneration(-1);
}

void VokunaContent::RecycleLines(int first, int end) {
  text_views_.RecycleLines(first, end);
  image_views_.RecycleLines(first, end);
}

void VokunaContent::DropAllLines() {
  RecycleLines(begin_index_, EndIndex());
  lines_.clear();
  begin_index_ = 0;
  content_height_ = overhang_ = widest_ = 0;
  widest_count_ = 0;
  following_ = dirty_ = true;
}

void VokunaContent::NoteWidth(double reach) {
  if (reach > widest_) {
    widest_ = reach;
    widest_count_ = 0;
  }
  if (reach == widest_) ++widest_count_;
}

// The ring is searched again only when the last of the widest lines leaves it, which is seldom: lines that the console
// broke all reach about as far. The positions are the ring's own.
void VokunaContent::NoteWidthsLeaving(size_t first, size_t end) {
  for (size_t i = first; i < end; ++i) widest_count_ -= lines_[i].reach == widest_ ? 1 : 0;
  if (widest_count_ > 0) return;
  widest_ = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i < first || i >= end) NoteWidth(lines_[i].reach);
  }
}

void VokunaContent::NoteOverhang(const LineDesc& line) {
  for (const UnitDesc& unit : line.units) {
    if (unit.images.empty()) continue;
    const QRectF extent = VokunaImage::Extent(line, unit);
    overhang_ = std::max({overhang_, line.position_y - extent.top(), extent.bottom() - line.position_y});
  }
}

const ConsoleDisplayLine* VokunaContent::GetLine(int index) const {
  return index < begin_index_ || index >= EndIndex() ? nullptr : lines_[index - begin_index_].console_line.get();
}

void VokunaContent::SetLastButtonGeneration(int generation) {
  last_button_generation_ = generation;
  emit ButtonGenerationSet();
}

std::vector<std::vector<const UnitDesc*>> VokunaContent::CurrentButtons() const {
  std::vector<std::vector<const UnitDesc*>> rows;
  bool reached_older = last_button_generation_ < 0;
  for (auto line = lines_.rbegin(); line != lines_.rend() && !reached_older; ++line) {
    std::vector<const UnitDesc*> row;
    for (const UnitDesc& unit : line->units) {
      reached_older |= unit.isbutton && unit.generation != last_button_generation_;
      if (unit.isbutton && !unit.empty && !reached_older) row.push_back(&unit);
    }
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

// The configured colour is applied first, or it would replace one that the game has set before its first line.
void VokunaContent::SetBackgroundColor(Color color) {
  Ready();
  if (color == background_color_) return;
  background_color_ = color;
  emit BackgroundColorChanged();
}

// The room below the newest line that its underline needs, so that it looks as it will once other lines follow it.
// A line may be placed a pixel off by rounding, and so the bar too.
double VokunaContent::Foot() const {
  const double bar_bottom = VokunaLine::UnderlineTop(defaults_.FontSize) + std::max(1.0, pixel_) + pixel_;
  return std::max(0.0, bar_bottom - line_height_);
}

// Short content sits at the bottom of the view, unless lines have left the ring: their room is out of reach.
ScrollLimits VokunaContent::Limits() const {
  const double left = std::min(0.0, display_size_.width() - ContentWidth());
  const double offset_height = lines_.empty() ? 0 : lines_.front().position_y;
  const double bottom = content_height_ + Foot() - display_size_.height();
  if (bottom >= offset_height) return {{left, offset_height}, {0, bottom}};
  const double only = offset_height > 0 ? offset_height : bottom;
  return {{left, only}, {0, only}};
}

void VokunaContent::SetDisplaySize(QSizeF size, double pixel) {
  following_ |= IsAtBottom();
  scroller_.position.ry() += display_size_.height() - size.height();
  display_size_ = size;
  pixel_ = pixel;
  dirty_ = true;
}

void VokunaContent::ToBottom() {
  scroller_.velocity = {};
  following_ = dirty_ = true;
  Update(0);
}

void VokunaContent::FollowAnswer() { following_ = answered_ = dirty_ = true; }

void VokunaContent::BeginDrag(QPointF pointer) {
  StopFollowing();
  scroller_.BeginDrag(pointer);
}

void VokunaContent::Drag(QPointF pointer) {
  scroller_.Drag(pointer);
  dirty_ = true;
}

void VokunaContent::EndDrag(QPointF pointer) {
  scroller_.EndDrag(pointer, Limits());
  StopFollowing();
  dirty_ = true;
}

void VokunaContent::ScrollBy(QPointF travel) {
  scroller_.ScrollBy(travel, Limits());
  StopFollowing();
  dirty_ = true;
}

void VokunaContent::Update(double frame_seconds) {
  if (ahead_.Arrived()) dirty_ = true;
  if (!std::exchange(dirty_, false) && !scroller_.IsMoving()) return;
  const ScrollLimits limits = Limits();
  if (answered_) GlideToEnd(limits, frame_seconds);
  scroller_.Step(frame_seconds, limits);
  if (!scroller_.IsMoving() && std::exchange(following_, false)) {
    scroller_.position.setY(limits.highest.y());
    answered_ = false;
  }

  const QPointF shown = scroller_.Shown(limits);
  origin_ = {-shown.x(), shown.y()};
  ShowVisibleUnits();
  emit LookChanged();
}

// The speed is found afresh each frame, since the lines that the answer prints move the bottom on.
void VokunaContent::GlideToEnd(const ScrollLimits& limits, double frame_seconds) {
  const double bottom = limits.highest.y();
  double& y = scroller_.position.ry();
  y = std::max(y, bottom - kAnswerGlideScreens * display_size_.height());
  double& speed = scroller_.velocity.ry();
  speed = std::max(speed, DragScroller::SpeedToTravel(bottom - y, frame_seconds));
}

void VokunaContent::ShowVisibleUnits() {
  const double top = origin_.y();
  const double bottom = top + display_size_.height();
  text_views_.RecycleOutside(top, bottom);
  image_views_.RecycleOutside(top, bottom);

  const UnitContext context{fonts_, textures_, defaults_.FontSize, last_button_generation_,
                            [this] { emit LookChanged(); }};
  auto line = std::partition_point(lines_.begin(), lines_.end(), [&](const LineDesc& candidate) {
    return candidate.position_y + std::max(candidate.height, overhang_) < top;
  });
  for (; line != lines_.end() && line->position_y - overhang_ <= bottom; ++line) {
    const int index = begin_index_ + static_cast<int>(line - lines_.begin());
    const bool in_band = line->position_y <= bottom && line->position_y + line->height >= top;
    for (int i = 0; i < std::ssize(line->units); ++i) {
      const UnitDesc& unit = line->units[i];
      if (in_band && !unit.empty) text_views_.Show({index, i}, *line, context);
      if (unit.images.empty()) continue;
      const QRectF extent = VokunaImage::Extent(*line, unit);
      if (extent.top() <= bottom && extent.bottom() >= top) image_views_.Show({index, i}, *line, context);
    }
  }
}

void VokunaContent::PointerDown(QPointF point) {
  const UnitDesc* button = ButtonAt(text_views_, origin_ + point);
  if (!button) button = ButtonAt(image_views_, origin_ + point);
  pressed_.reset();
  if (button) pressed_ = {button->code, button->generation};
}

void VokunaContent::Tap() {
  if (const auto button = std::exchange(pressed_, std::nullopt)) {
    return input_(button->generation >= last_button_generation_ ? PlayerInput{button->code, true} : PlayerInput{});
  }
  const uint32_t now = WinmmTimer::TickCount();
  const bool skip = last_click_tic_ && now - *last_click_tic_ < kDoubleTapMilliseconds;
  last_click_tic_ = now;
  input_({u"", false, skip});
}

void VokunaContent::Paint(QPainter& painter) const {
  const KeptPixels::Frame frame;
  painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  const QRectF sight(origin_, display_size_);
  std::vector<SpritePixels::Need> needs;
  for (const auto& [key, view] : image_views_.Visible()) {
    if (!Beside(view->Bounds(), sight)) view->AddNeeds(painter.deviceTransform(), needs);
  }
  SpritePixels::ReadyForFrame(needs, ahead_);
  PaintViews(image_views_, painter, sight);
  PaintViews(text_views_, painter, sight);
  ahead_.Drawn();
}

}  // namespace vokuna
