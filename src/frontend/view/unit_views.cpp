#include "frontend/view/unit_views.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "console/content/sprite.h"
#include "console/image_part.h"
#include "frontend/view/font_utils.h"
#include "frontend/view/monospaced.h"
#include "platform/memory.h"

namespace vokuna {
namespace {

// The pixels of a rectangle of the image, in place: a copy would be as large as the rectangle. The pixels are kept in
// 32 bits.
QImage Within(const QImage& image, QRect rectangle) {
  rectangle &= image.rect();
  if (rectangle.isEmpty()) return {};
  const uchar* corner = image.constScanLine(rectangle.y()) + rectangle.x() * (image.depth() / 8);
  return {corner, rectangle.width(), rectangle.height(), image.bytesPerLine(), image.format()};
}

// The toolkit averages only pixels whose colours are premultiplied by their opacity, or opaque ones, and first converts
// others, at the rectangle's size and with memory that nothing counts.
void ClaimAveraging(const QImage& image, QRect rectangle) {
  const QImage::Format format = image.format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) return;
  rectangle &= image.rect();
  MemoryBudget::NoteUncountedAllocation(static_cast<size_t>(rectangle.width()) * rectangle.height() * 4);
}

// From the top-left corner of the unit in its line.
QRectF PlaceOf(const ConsoleImagePart& part, const UnitDesc& unit) {
  const Rectangle& place = part.dest_rect;
  return QRectF(static_cast<double>(part.PointX) - unit.posx + place.X, place.Y, place.Width, place.Height);
}

// A sprite's own offset is given in the pixels of its source.
QPointF OffsetOf(const ASprite& sprite, QSizeF drawn) {
  const auto scaled = [](double extent, int offset, int source) { return source == 0 ? 0 : extent * offset / source; };
  const Point base = sprite.DestBasePosition();
  return {scaled(drawn.width(), base.X, sprite.DestBaseSize.Width),
          scaled(drawn.height(), base.Y, sprite.DestBaseSize.Height)};
}

}  // namespace

void VokunaBehaviour::Bind(const LineDesc& line, int unit_index, const UnitContext& context) {
  unit_desc_ = &line.units[unit_index];
  clickable_ = unit_desc_->isbutton && unit_desc_->generation >= context.button_generation;
  bounds_ = UpdateContent(line, context);
}

QRectF VokunaLine::UpdateContent(const LineDesc& line, const UnitContext& context) {
  const UnitDesc& unit = unit_desc();
  const TextLayout layout = LayOutText(unit, *context.fonts.GetFont(unit.fontname), context.font_size);

  for (auto first = layout.glyphs.begin(); first != layout.glyphs.end();) {
    QList<quint32> indexes;
    QList<QPointF> positions;
    auto next = first;
    for (; next != layout.glyphs.end() && next->color == first->color && next->glyph->font == first->glyph->font;
         ++next) {
      indexes.append(next->glyph->index);
      positions.append(next->baseline);
    }
    Ink& ink = ink_.emplace_back(Ink{QGlyphRun(), first->color});
    ink.glyphs.setRawFont(first->glyph->font);
    ink.glyphs.setGlyphIndexes(indexes);
    ink.glyphs.setPositions(positions);
    first = next;
  }

  for (const BarredRun& run : layout.barred) {
    const auto bar_at = [&](double y) {
      return Bar{QRectF(run.left, run.top + y, run.right - run.left, 1), run.color};
    };
    if (run.underline) bars_.push_back(bar_at(UnderlineTop(context.font_size)));
    if (run.strikeout) bars_.push_back(bar_at(context.font_size * 0.5));
  }

  const bool fits_text = unit.isbutton || line.units.size() > 1 || !unit.anchors.empty();
  return QRectF(unit.posx, line.position_y, fits_text ? layout.size.width() : unit.width,
                std::max(line.height, layout.size.height()));
}

void VokunaLine::Clear() {
  VokunaBehaviour::Clear();
  ink_.clear();
  bars_.clear();
}

void VokunaLine::Paint(QPainter& painter) {
  for (const Ink& ink : ink_) {
    painter.setPen(ink.color);
    painter.drawGlyphRun({}, ink.glyphs);
  }
  // A bar thinner than a pixel could fall between two rows of them and vanish.
  const double pixel = 1 / painter.deviceTransform().m22();
  for (const Bar& bar : bars_) {
    const QRectF& place = bar.place;
    painter.fillRect(QRectF(place.x(), place.y(), place.width(), std::max(place.height(), pixel)), bar.color);
  }
}

QRectF VokunaImage::Extent(const LineDesc& line, const UnitDesc& unit) {
  QRectF extent;
  for (const ConsoleImagePart* part : unit.images) extent |= PlaceOf(*part, unit).normalized();
  return extent.translated(unit.posx, line.position_y);
}

QRectF VokunaImage::UpdateContent(const LineDesc& line, const UnitContext& context) {
  const UnitDesc& unit = unit_desc();
  const QRectF extent = Extent(line, unit);
  const QPointF unit_corner = QPointF(unit.posx, line.position_y) - extent.topLeft();
  for (const ConsoleImagePart* part : unit.images) {
    const auto info = image_infos_.emplace_back(std::make_shared<ImageInfo>());
    const QRectF place = PlaceOf(*part, unit);
    info->place = place.translated(unit_corner + OffsetOf(*part->Image, place.size()));
    context.textures.GetSprite(part->Image, [target = std::weak_ptr(info),
                                             arrived = context.picture_arrived](SpriteManager::SpritePtr sprite) {
      if (const auto shown = target.lock(); shown && sprite) {
        shown->spriteinfo = std::move(sprite);
        arrived();
      }
    });
  }
  return extent;
}

void VokunaImage::Clear() {
  VokunaBehaviour::Clear();
  image_infos_.clear();
}

void VokunaImage::Paint(QPainter& painter) {
  for (const auto& info : image_infos_) info->Paint(painter);
}

// The painter samples only the nearest pixels, which frays a picture that is shown much smaller than it is. Such a
// picture is averaged down once and then drawn from that copy, which is all that is kept of it. A picture whose pixels
// do not fit into memory is not drawn.
void VokunaImage::ImageInfo::Paint(QPainter& painter) {
  if (!spriteinfo || spriteinfo->rectangle.isEmpty()) return;
  const QRect source = spriteinfo->rectangle;
  const QSizeF pixels = painter.deviceTransform().mapRect(place.normalized()).size();
  const QRectF target(QPointF(), place.normalized().size());
  const bool reduces = pixels.width() < source.width() && pixels.height() < source.height();
  const QSize size = reduces ? pixels.toSize().expandedTo({1, 1}) : QSize();

  QImage whole;
  try {
    if (!reduces || reduced.size() != size) whole = spriteinfo->parent->Pixels();
    if (reduces && reduced.size() != size) ClaimAveraging(whole, source);
  } catch (const std::bad_alloc&) {
    return;
  }
  painter.save();
  painter.translate(place.topLeft());
  painter.scale(std::copysign(1.0, place.width()), std::copysign(1.0, place.height()));
  if (reduces) {
    if (reduced.size() != size) {
      reduced = {};
      reduced = Within(whole, source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(target, reduced);
  } else {
    reduced = {};
    painter.drawImage(target, whole, source);
  }
  painter.restore();
}

}  // namespace vokuna
