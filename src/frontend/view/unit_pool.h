#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/view/unit_views.h"

namespace vokuna {

// The unit views of one kind that are in sight, and those that wait to be used again.
template <typename View>
class UnitPool {
 public:
  // A view index and a unit index.
  using Key = std::pair<int, int>;

  const std::map<Key, std::unique_ptr<View>>& Visible() const { return visible_; }

  // Does nothing for a unit that is shown already.
  void Show(Key key, const LineDesc& line, const UnitContext& context) {
    std::unique_ptr<View>& view = visible_[key];
    if (view) return;
    if (unused_.empty()) unused_.push_back(std::make_unique<View>());
    view = std::move(unused_.back());
    unused_.pop_back();
    view->Bind(line, key.second, context);
  }

  // Recycles the views of the lines from `first` up to, but not including, `end`.
  void RecycleLines(int first, int end) {
    for (auto it = visible_.lower_bound({first, 0}); it != visible_.end() && it->first.first < end;) it = Recycle(it);
  }

  void RecycleOutside(double top, double bottom) {
    for (auto it = visible_.begin(); it != visible_.end();) {
      const QRectF& bounds = it->second->Bounds();
      it = bounds.top() > bottom || bounds.bottom() < top ? Recycle(it) : std::next(it);
    }
  }

  void Clear() {
    visible_.clear();
    unused_.clear();
  }

 private:
  using Iterator = typename std::map<Key, std::unique_ptr<View>>::iterator;

  Iterator Recycle(Iterator it) {
    it->second->Clear();
    unused_.push_back(std::move(it->second));
    return visible_.erase(it);
  }

  std::map<Key, std::unique_ptr<View>> visible_;
  std::vector<std::unique_ptr<View>> unused_;
};

}  // namespace vokuna
