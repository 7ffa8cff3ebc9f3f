/*
 * Connects a console view to the scene: pointer signals go in, and colour, measure and repaint
 * signals come out. Show attaches the view and has to come first, as the connections and FitView
 * work through view_. Size and scale changes both end in FitView, which tells the view its room in
 * content units.
 */
#include "frontend/view/console_surface.h"

#include <QPainter>

#include "frontend/headless/qt_values.h"
#include "frontend/pointer_area.h"
#include "frontend/view/vokuna_content.h"

namespace vokuna {

void ConsoleSurface::Show(VokunaContent& view, const PointerArea* pointer) {
  view_ = &view;
  setOpaquePainting(true);
  const auto take_background = [this] { setFillColor(GenericUtils::ToToolkitColor(view_->BackgroundColor())); };
  take_background();
  connect(view_, &VokunaContent::BackgroundColorChanged, this, take_background);
  connect(view_, &VokunaContent::BecameReady, this, &ConsoleSurface::MeasuresChanged);
  // A repaint is requested here when the view reports a new look, not on every frame.
  connect(view_, &VokunaContent::LookChanged, this, [this] { update(); });

  // The press is converted to content units, so at scale 2 a point 300 pixels into the item
  // becomes 150. Clicks and drags are passed on in scene positions.
  connect(pointer, &PointerArea::PointerDown, this,
          [this](QPointF at) { view_->PointerDown(mapFromScene(at) / scale_); });
  connect(pointer, &PointerArea::Clicked, view_, &VokunaContent::Tap);
  ScrollFrom(*pointer);
  FitView();
}

void ConsoleSurface::ScrollFrom(const PointerArea& area) {
  connect(&area, &PointerArea::BeginDrag, view_, &VokunaContent::BeginDrag);
  connect(&area, &PointerArea::Drag, view_, &VokunaContent::Drag);
  connect(&area, &PointerArea::EndDrag, view_, &VokunaContent::EndDrag);
  connect(&area, &PointerArea::Wheel, view_, &VokunaContent::ScrollBy);
}

void ConsoleSurface::SetContentScale(double scale) {
  if (std::exchange(scale_, scale) == scale) return;
  emit MeasuresChanged();
  FitView();
}

// Margins are kept in content units and scaled when read: 10 units at scale 1.5 are 15 pixels. The
// view's display size does not depend on them, so FitView is not needed.
void ConsoleSurface::SetIntentBox(int left, int right) {
  left_ = left;
  right_ = right;
  setClip(left != 0 || right != 0);
  emit MeasuresChanged();
}

qreal ConsoleSurface::LinesWidth() const { return view_ ? view_->ConsoleWidth() * scale_ : 0; }

void ConsoleSurface::paint(QPainter* painter) {
  if (!view_) return;
  // The view paints in content units, and the painter's scale turns them into pixels.
  painter->scale(scale_, scale_);
  view_->Paint(*painter);
}

void ConsoleSurface::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickPaintedItem::geometryChange(now, before);
  FitView();
}

// The toolkit repaints a resized item at once, so the view cannot wait for its own frame.
void ConsoleSurface::FitView() {
  // The item can be resized or scaled before Show has given it a view.
  if (!view_) return;
  // 800 by 600 pixels at scale 2 are 400 by 300 units, with 0.5 units to a pixel. A negative size
  // counts as 0.
  view_->SetDisplaySize(size().expandedTo({0, 0}) / scale_, 1 / scale_);
  view_->Update(0);
}

}  // namespace vokuna
