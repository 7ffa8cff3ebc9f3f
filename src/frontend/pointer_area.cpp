#include "frontend/pointer_area.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QStyleHints>

namespace vokuna {
namespace {

constexpr quint64 kFrameMilliseconds = 1000 / kFramesPerSecond;

// A notch of the wheel turns it by 120, which moves about three lines.
constexpr double kTravelPerWheelAngle = 0.5;

}  // namespace

PointerArea::PointerArea(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
}

void PointerArea::mousePressEvent(QMouseEvent* event) {
  press_position_ = event->scenePosition();
  trail_.clear();
  Track(*event);
  SetLook(down_, true);
  emit PointerDown(press_position_);
}

void PointerArea::mouseMoveEvent(QMouseEvent* event) {
  Track(*event);
  const QPointF position = event->scenePosition();
  const bool moved_far =
      (position - press_position_).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
  if (!dragging_ && moved_far && isSignalConnected(QMetaMethod::fromSignal(&PointerArea::BeginDrag))) {
    dragging_ = true;
    emit BeginDrag(press_position_);
  }
  if (dragging_) emit Drag(position);
}

void PointerArea::mouseReleaseEvent(QMouseEvent* event) {
  Track(*event);
  const QPointF position = event->scenePosition();
  SetLook(down_, false);
  emit PointerUp(position);
  if (std::exchange(dragging_, false)) {
    emit Drag(trail_.front().position);
    emit EndDrag(position);
  } else if (contains(event->position())) {
    emit Clicked(position);
  }
}

// The second press has been delivered already. Unless this is taken too, a finger's release never arrives.
void PointerArea::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void PointerArea::mouseUngrabEvent() {
  SetLook(down_, false);
  if (std::exchange(dragging_, false)) emit EndDrag(trail_.back().position);
}

void PointerArea::wheelEvent(QWheelEvent* event) {
  event->setAccepted(isSignalConnected(QMetaMethod::fromSignal(&PointerArea::Wheel)));
  if (!dragging_) emit Wheel(QPointF(event->angleDelta()) * kTravelPerWheelAngle);
}

void PointerArea::hoverEnterEvent(QHoverEvent* /*event*/) { SetLook(hovered_, true); }

void PointerArea::hoverLeaveEvent(QHoverEvent* /*event*/) { SetLook(hovered_, false); }

// The oldest sample that stays is the last one that is at least a frame old.
void PointerArea::Track(const QMouseEvent& event) {
  trail_.push_back({event.timestamp(), event.scenePosition()});
  while (trail_.size() > 1 && event.timestamp() - trail_[1].milliseconds >= kFrameMilliseconds) trail_.pop_front();
}

void PointerArea::SetLook(bool& flag, bool value) {
  if (std::exchange(flag, value) != value) emit LookChanged();
}

}  // namespace vokuna
