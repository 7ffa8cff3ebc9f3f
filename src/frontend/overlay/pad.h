#pragma once

#include "frontend/generic_utils.h"

namespace vokuna {

// A panel that a button of the toolbar opens and closes.
class Pad {
 public:
  explicit Pad(QQuickItem& panel) : panel_(panel) {}
  Pad(const Pad&) = delete;
  Pad& operator=(const Pad&) = delete;
  virtual ~Pad() = default;

  virtual void Show() { GenericUtils::SetShown(panel_, true); }
  virtual void Hide() { GenericUtils::SetShown(panel_, false); }
  bool IsShow() const { return GenericUtils::IsShown(panel_); }

 protected:
  QQuickItem& panel_;
};

}  // namespace vokuna
