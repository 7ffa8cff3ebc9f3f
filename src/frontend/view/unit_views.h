#pragma once

#include <QGlyphRun>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/headless/sprite_manager.h"
#include "frontend/headless/sprite_pixels.h"
#include "frontend/view/line_desc.h"

class QPainter;

namespace vokuna {

class FontUtils;

// What a unit needs of the view in order to fill itself.
struct UnitContext {
  FontUtils& fonts;
  SpriteManager& textures;
  int font_size;
  int button_generation;
  std::function<void()> picture_arrived;
};

// Shows one unit of one line for as long as it can be seen. All coordinates are those of the view's content.
class VokunaBehaviour {
 public:
  virtual ~VokunaBehaviour() = default;

  // The line must stay where it is until Clear.
  void Bind(const LineDesc& line, int unit_index, const UnitContext& context);
  virtual void Clear() { unit_desc_ = nullptr; }

  // The painter's origin is the top-left corner of Bounds.
  virtual void Paint(QPainter& painter) = 0;

  const UnitDesc& unit_desc() const { return *unit_desc_; }
  const QRectF& Bounds() const { return bounds_; }

  // A tap on a unit that takes none reaches the view's background.
  bool TakesTap(QPointF point) const { return clickable_ && bounds_.contains(point); }

 private:
  // Returns the bounds.
  virtual QRectF UpdateContent(const LineDesc& line, const UnitContext& context) = 0;

  const UnitDesc* unit_desc_ = nullptr;
  QRectF bounds_;
  bool clickable_ = false;
};

// The text of a unit, with its underline and strike-out bars.
class VokunaLine final : public VokunaBehaviour {
 public:
  // Below the top of its row. An underline may lie below its line, and is drawn at least a pixel high.
  static double UnderlineTop(int font_size) { return font_size + 1; }

  void Clear() override;
  void Paint(QPainter& painter) override;

 private:
  struct Ink {
    QGlyphRun glyphs;
    QColor color;
  };

  struct Bar {
    QRectF place;  // Drawn at least a pixel high.
    QColor color;
  };

  QRectF UpdateContent(const LineDesc& line, const UnitContext& context) override;

  std::vector<Ink> ink_;
  std::vector<Bar> bars_;
};

// The pictures of a unit. Each is transparent until the texture cache has answered.
class VokunaImage final : public VokunaBehaviour {
 public:
  // The room that the pictures take, which need not lie within their line.
  static QRectF Extent(const LineDesc& line, const UnitDesc& unit);

  void Clear() override;
  void Paint(QPainter& painter) override;

  // Adds what painting through this transform needs of each sprite's picture, which is nothing where copies will do.
  void AddNeeds(const QTransform& device, std::vector<SpritePixels::Need>& needs) const;

 private:
  struct ImageInfo {
    void Paint(QPainter& painter);

    QRectF place;  // A negative side mirrors the picture.
    SpriteManager::SpritePtr spriteinfo;
  };

  QRectF UpdateContent(const LineDesc& line, const UnitContext& context) override;

  // The cache's callback holds these weakly, so a sprite that comes too late is given back at once.
  std::vector<std::shared_ptr<ImageInfo>> image_infos_;
};

}  // namespace vokuna
