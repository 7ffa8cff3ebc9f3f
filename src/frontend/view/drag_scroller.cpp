/*
 * Moves a scroll position by drags, direct jumps and frames of inertia, clamping it to the limits
 * after each change. While a drag runs, `position` stays as it was and only the two pointer points
 * change; EndDrag adds the whole travel once. The last pointer step then becomes the velocity,
 * which Step wears down and applies frame by frame.
 */
#include "frontend/view/drag_scroller.h"

#include <algorithm>
#include <cmath>

namespace vokuna {
namespace {

double UnlessBlocked(double speed, double position, double lowest, double highest) {
  const bool blocked = speed < 0 ? position <= lowest : position >= highest;
  return blocked ? 0 : speed;
}

}  // namespace

QPointF ScrollLimits::Clamp(QPointF position) const {
  return {std::clamp(position.x(), lowest.x(), highest.x()), std::clamp(position.y(), lowest.y(), highest.y())};
}

void DragScroller::BeginDrag(QPointF pointer) {
  begin_ = pointer;
  Drag(pointer);
}

void DragScroller::Drag(QPointF pointer) {
  current_ = pointer;
  velocity = {};
}

void DragScroller::EndDrag(QPointF pointer, const ScrollLimits& limits) {
  position = limits.Clamp(position + Travel(begin_, pointer));
  velocity = Travel(current_, pointer);
  begin_ = current_ = {};
}

void DragScroller::ScrollBy(QPointF travel, const ScrollLimits& limits) {
  position = limits.Clamp(position + Travel({}, travel));
  velocity = {};
}

// A glide from speed v loses `loss` each frame and so travels about v * v / (2 * loss) - v / 2. Adding one frame's
// loss to the root covers the second term.
double DragScroller::SpeedToTravel(double distance, double frame_seconds) {
  // With frames of 1/60 s the loss is 5, so a distance of 1000 gives sqrt(10000) + 5 = 105. The
  // glide then moves 100, 95 and so on down to 5, which adds up to 1050.
  const double loss = kDeceleration * frame_seconds;
  return distance > 0 ? std::sqrt(2 * loss * distance) + loss : 0;
}

void DragScroller::Step(double frame_seconds, const ScrollLimits& limits) {
  if (IsMoving()) {
    const double speed = std::hypot(velocity.x(), velocity.y());
    // Scaling both components by one factor keeps the direction. IsMoving has ruled out a speed of
    // zero, which would divide by zero here.
    velocity *= std::max(0.0, speed - kDeceleration * frame_seconds) / speed;
    position += velocity;
  }
  position = limits.Clamp(position);
  velocity = {UnlessBlocked(velocity.x(), position.x(), limits.lowest.x(), limits.highest.x()),
              UnlessBlocked(velocity.y(), position.y(), limits.lowest.y(), limits.highest.y())};
}

}  // namespace vokuna
