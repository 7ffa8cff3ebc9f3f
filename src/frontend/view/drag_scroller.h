#pragma once

#include <QPointF>

namespace vokuna {

// The positions that a scrolling surface may take.
struct ScrollLimits {
  QPointF Clamp(QPointF position) const;

  QPointF lowest;
  QPointF highest;
};

// Scrolling by drag, with inertia. Dragging right makes the position's x grow, and dragging up its y.
class DragScroller {
 public:
  // How much of its speed, which is in units a frame, a flick loses each second.
  static constexpr double kDeceleration = 300;

  void BeginDrag(QPointF pointer);
  void Drag(QPointF pointer);

  // The last movement becomes the velocity.
  void EndDrag(QPointF pointer, const ScrollLimits& limits);

  // As a drag by this much would, without the inertia.
  void ScrollBy(QPointF travel, const ScrollLimits& limits);

  // The speed from which a glide, slowing down over frames of this length, travels at least the distance.
  static double SpeedToTravel(double distance, double frame_seconds);

  bool IsMoving() const { return QPointF::dotProduct(velocity, velocity) >= 1e-10; }

  // One frame of inertia. A velocity that pushes against a limit dies.
  void Step(double frame_seconds, const ScrollLimits& limits);

  // The position with the drag in progress added.
  QPointF Shown(const ScrollLimits& limits) const { return limits.Clamp(position + Travel(begin_, current_)); }

  QPointF position;
  QPointF velocity;

 private:
  static QPointF Travel(QPointF from, QPointF to) { return {to.x() - from.x(), from.y() - to.y()}; }

  QPointF begin_;
  QPointF current_;
};

}  // namespace vokuna
