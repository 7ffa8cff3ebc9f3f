#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

namespace vokuna {

enum class DeviceOrientation { Unknown, Portrait, Landscape, FaceUp, FaceDown };

// All that the app asks of the machine it runs on. Only the main thread calls it.
class Device {
 public:
  virtual ~Device() = default;

  virtual int GetAndroidSDKVersion() const = 0;
  virtual bool HasAndroidAllFilesAccess() const = 0;
  virtual QString PackageName() const = 0;

  // Opens a page of the system's settings and returns at once.
  virtual void StartActivity(const QString& action, const QString& data_uri) = 0;

  virtual QSize ScreenSize() const = 0;
  virtual void SetResolution(QSize resolution) = 0;
  virtual DeviceOrientation Orientation() const = 0;
  virtual bool AutoRotation() const = 0;
  virtual void SetAutoRotation(bool allowed) = 0;

  virtual QString PrivateDataFolder() const = 0;
  virtual QString ApplicationVersion() const = 0;
  virtual int SystemMemoryMegabytes() const = 0;

  // Gives memory that nothing refers to back to the system.
  virtual void ReclaimMemory() = 0;

  virtual void OpenUrl(const QUrl& url) = 0;
  virtual void Quit() = 0;
};

namespace Utils {

// From SDK level 30 on, games in shared storage can be read only once the player has allowed it in the settings.
inline void RequestAndroidAllFilesAccess(Device& device) {
  if (device.GetAndroidSDKVersion() < 30 || device.HasAndroidAllFilesAccess()) return;
  device.StartActivity("android.settings.MANAGE_APP_ALL_FILES_ACCESS_PERMISSION", "package:" + device.PackageName());
}

}  // namespace Utils

}  // namespace vokuna
