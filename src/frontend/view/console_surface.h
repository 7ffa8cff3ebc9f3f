#pragma once

#include <QQuickPaintedItem>

namespace vokuna {

class PointerArea;
class VokunaContent;

// The item of the scene that shows the console view and passes it the pointer's events. It is painted at the pixels of
// the screen whatever the scale, and only when the view has changed.
class ConsoleSurface : public QQuickPaintedItem {
  Q_OBJECT
  Q_PROPERTY(qreal leftInset READ LeftInset NOTIFY MeasuresChanged)
  Q_PROPERTY(qreal rightInset READ RightInset NOTIFY MeasuresChanged)
  Q_PROPERTY(qreal linesWidth READ LinesWidth NOTIFY MeasuresChanged)

 public:
  using QQuickPaintedItem::QQuickPaintedItem;

  // The view must outlive the surface. The pointer area also covers the margins.
  void Show(VokunaContent& view, const PointerArea* pointer);

  // Drags and the wheel on another area scroll the view as well, though its taps stay its own. Only after Show.
  void ScrollFrom(const PointerArea& area);

  // The pixels that one content unit takes.
  void SetContentScale(double scale);
  double ContentScale() const { return scale_; }

  // The margins, in content units.
  void SetIntentBox(int left, int right);

  void paint(QPainter* painter) override;

 signals:
  void MeasuresChanged();

 protected:
  void geometryChange(const QRectF& now, const QRectF& before) override;

 private:
  qreal LeftInset() const { return qRound(left_ * scale_); }
  qreal RightInset() const { return qRound(right_ * scale_); }
  qreal LinesWidth() const;
  void FitView();

  VokunaContent* view_ = nullptr;
  double scale_ = 1;
  int left_ = 0;
  int right_ = 0;
};

}  // namespace vokuna
