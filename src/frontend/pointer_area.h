#pragma once

#include <QQuickItem>
#include <deque>

namespace vokuna {

inline constexpr int kFramesPerSecond = 24;

// An item of the scene that listens to the pointer, be it a mouse or a finger. A press becomes a drag only where
// someone listens for drags, and a drag is no tap. Positions are those of the screen.
class PointerArea : public QQuickItem {
  Q_OBJECT
  Q_PROPERTY(bool down MEMBER down_ NOTIFY LookChanged)
  Q_PROPERTY(bool hovered MEMBER hovered_ NOTIFY LookChanged)

 public:
  explicit PointerArea(QQuickItem* parent = nullptr);

 signals:
  void PointerDown(QPointF position);
  void PointerUp(QPointF position);
  void Clicked(QPointF position);
  void BeginDrag(QPointF position);
  void Drag(QPointF position);

  // The last Drag before this one gives where the pointer was a frame earlier, so the two tell the speed of a flick.
  void EndDrag(QPointF position);

  // The travel of the drag that the wheel stands for.
  void Wheel(QPointF travel);

  void LookChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void wheelEvent(QWheelEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

 private:
  struct Sample {
    quint64 milliseconds;
    QPointF position;
  };

  void Track(const QMouseEvent& event);
  void SetLook(bool& flag, bool value);

  bool down_ = false;
  bool hovered_ = false;
  bool dragging_ = false;
  QPointF press_position_;
  std::deque<Sample> trail_;  // The pointer's way during the last frame.
};

}  // namespace vokuna
