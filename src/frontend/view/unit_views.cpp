/*
 * Turns the units of a line into what can be painted: coloured glyph runs and bars for text,
 * placed sprites for pictures. Bind selects the unit and has UpdateContent build the content and
 * return its bounds, and Paint draws only from what was built. UpdateContent appends to its lists,
 * so Clear must come before a view is bound again. Sprites are handed over through a callback, and
 * a picture is passed over until its sprite is there.
 */
#include "frontend/view/unit_views.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "console/content/sprite.h"
#include "console/image_part.h"
#include "frontend/headless/kept_pixels.h"
#include "frontend/headless/sprite_pixels.h"
#include "frontend/view/font_utils.h"
#include "frontend/view/monospaced.h"

namespace vokuna {
namespace {

// From the top-left corner of the unit in its line.
QRectF PlaceOf(const ConsoleImagePart& part, const UnitDesc& unit) {
  const Rectangle& place = part.dest_rect;
  return QRectF(static_cast<double>(part.PointX) - unit.posx + place.X, place.Y, place.Width, place.Height);
}

// A sprite's own offset is given in the pixels of its source.
QPointF OffsetOf(const ASprite& sprite, QSizeF drawn) {
  // Scales the offset as the picture is scaled: an offset of 10 in a source 100 wide, drawn 200
  // wide, becomes 20. A source without extent gives no offset instead of a division by zero.
  const auto scaled = [](double extent, int offset, int source) { return source == 0 ? 0 : extent * offset / source; };
  const Point base = sprite.DestBasePosition();
  return {scaled(drawn.width(), base.X, sprite.DestBaseSize.Width),
          scaled(drawn.height(), base.Y, sprite.DestBaseSize.Height)};
}

}  // namespace

void VokunaBehaviour::Bind(const LineDesc& line, int unit_index, const UnitContext& context) {
  // Points into the line's own units, so the line must stay in place for as long as the view is
  // bound to it.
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
    // A QGlyphRun has one font and an Ink one colour, so a change of either starts a new run. Red,
    // red and blue glyphs of one font give two.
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

  // Only a lone unit that is neither a button nor anchored takes the width measured in its
  // description; the others take the width as laid out.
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
  // At a vertical scale of 0.5, `pixel` is 2, so a bar 1 high is filled 2 high.
  for (const Bar& bar : bars_) {
    const QRectF& place = bar.place;
    painter.fillRect(QRectF(place.x(), place.y(), place.width(), std::max(place.height(), pixel)), bar.color);
  }
}

QRectF VokunaImage::Extent(const LineDesc& line, const UnitDesc& unit) {
  QRectF extent;
  // A mirrored picture has a negative width or height, so its rectangle is normalized before it is
  // united with the rest.
  for (const ConsoleImagePart* part : unit.images) extent |= PlaceOf(*part, unit).normalized();
  return extent.translated(unit.posx, line.position_y);
}

QRectF VokunaImage::UpdateContent(const LineDesc& line, const UnitContext& context) {
  const UnitDesc& unit = unit_desc();
  const QRectF extent = Extent(line, unit);
  // Places are stored relative to the extent's top-left corner, which can differ from the unit's.
  // A picture 20 to the left of a unit at x 100 makes the extent start at 80; the unit's corner is
  // then at 20 and the picture's place at 0, before the sprite's own offset.
  const QPointF unit_corner = QPointF(unit.posx, line.position_y) - extent.topLeft();
  for (const ConsoleImagePart* part : unit.images) {
    const auto info = image_infos_.emplace_back(std::make_shared<ImageInfo>());
    const QRectF place = PlaceOf(*part, unit);
    info->place = place.translated(unit_corner + OffsetOf(*part->Image, place.size()));
    // The callback holds only a weak pointer. Once Clear has dropped the entry, a late sprite
    // finds no target and neither changes the view nor reports an arrival.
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

void VokunaImage::AddNeeds(const QTransform& device, std::vector<SpritePixels::Need>& needs) const {
  for (const auto& info : image_infos_) {
    if (!info->spriteinfo || info->spriteinfo->rectangle.isEmpty()) continue;
    // Worked out as in ImageInfo::Paint, from the size alone, so that under the same transform the
    // need matches what is drawn.
    const QSizeF on_screen = device.mapRect(QRectF(QPointF(), info->place.normalized().size())).size();
    if (SpritePixels::Need need = info->spriteinfo->pixels->NeedFor(on_screen); need.picture) {
      needs.push_back(std::move(need));
    }
  }
}

void VokunaImage::Paint(QPainter& painter) {
  for (const auto& info : image_infos_) info->Paint(painter);
}

// The painter samples only the nearest pixels, which frays a picture that is shown much smaller than it is, so such a
// picture is drawn from a copy averaged down. A picture whose pixels do not fit into memory is not drawn.
void VokunaImage::ImageInfo::Paint(QPainter& painter) {
  if (!spriteinfo || spriteinfo->rectangle.isEmpty()) return;
  const QRectF target(QPointF(), place.normalized().size());
  SpritePixels::Source source;
  try {
    // Asked for before the painter's state is saved, so the early return leaves nothing to
    // restore.
    source = spriteinfo->pixels->For(painter.deviceTransform().mapRect(target).size());
  } catch (const std::bad_alloc&) {
    return;
  }
  KeptPixels::Frame::DrawsFrom(source.pixels);
  painter.save();
  // With a negative width, topLeft() is the right edge, and the scale of -1 makes the picture run
  // leftwards from it: x 50 and width -30 cover 20 to 50. Height works alike.
  painter.translate(place.topLeft());
  painter.scale(std::copysign(1.0, place.width()), std::copysign(1.0, place.height()));
  painter.drawImage(target, source.pixels, source.rectangle);
  painter.restore();
}

}  // namespace vokuna
