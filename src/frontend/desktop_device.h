#pragma once

#include <optional>

#include "frontend/device.h"

class QWindow;

namespace vokuna {

// On a desktop the window is the screen: its size is the resolution, and its shape the orientation.
class DesktopDevice final : public Device {
 public:
  // Gives the window its first size.
  explicit DesktopDevice(QWindow& window);

  int GetAndroidSDKVersion() const override { return 0; }
  bool HasAndroidAllFilesAccess() const override { return true; }
  QString PackageName() const override { return "org.vokuna.player"; }
  void StartActivity(const QString& /*action*/, const QString& /*data_uri*/) override {}

  QSize ScreenSize() const override;

  // The window keeps the shape but never outgrows its monitor.
  void SetResolution(QSize resolution) override;

  DeviceOrientation Orientation() const override;
  bool AutoRotation() const override { return !locked_; }

  // Locking the orientation fixes the window's size.
  void SetAutoRotation(bool allowed) override;

  // VOKUNA_DATA_DIR when that is set.
  QString PrivateDataFolder() const override;

  QString ApplicationVersion() const override;
  int SystemMemoryMegabytes() const override;
  void ReclaimMemory() override;
  void OpenUrl(const QUrl& url) override;
  void Quit() override;

 private:
  void Resize(QSize size);

  QWindow& window_;
  std::optional<DeviceOrientation> locked_;
};

}  // namespace vokuna
