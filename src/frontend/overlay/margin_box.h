#pragma once

class QQuickItem;

namespace vokuna {

class ConsoleSurface;
class Preferences;

// Sets the margins at both sides of the console, which keep it clear of a screen's rounded corners and cut-outs.
// Each arrow moves the edge of its margin the way it points.
class MarginBox {
 public:
  static constexpr int kLargestMargin = 99;

  // Applies the stored margins.
  MarginBox(QQuickItem& box, Preferences& preferences, ConsoleSurface& surface);
  MarginBox(const MarginBox&) = delete;
  MarginBox& operator=(const MarginBox&) = delete;

  void Show();

 private:
  int Margin(const char* key) const;
  void Change(const char* key, int by);
  void Apply();

  QQuickItem& box_;
  Preferences& preferences_;
  ConsoleSurface& surface_;
};

}  // namespace vokuna
