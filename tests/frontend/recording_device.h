/*
 * Stands in for the platform in tests: the public fields are what the app is told, and a test sets
 * them before it runs the code. Activities, opened links and quitting are only noted in
 * `requests`, in the order in which they come, and nothing is really started.
 */
#pragma once

#include <QStringList>

#include "frontend/device.h"

namespace vokuna {

// A device that is what a test says it is, and notes what the app asks of it.
class RecordingDevice final : public Device {
 public:
  int GetAndroidSDKVersion() const override { return sdk_level; }
  bool HasAndroidAllFilesAccess() const override { return has_access; }
  QString PackageName() const override { return "org.example.player"; }
  // Noted as the action, a space and the address, which tests compare as one string.
  void StartActivity(const QString& action, const QString& uri) override { requests << action + ' ' + uri; }

  QSize ScreenSize() const override { return screen; }
  // Overwrites the field that ScreenSize reads, so a test finds the outcome in `screen` and a
  // second change starts from the first.
  void SetResolution(QSize resolution) override { screen = resolution; }
  DeviceOrientation Orientation() const override { return DeviceOrientation::FaceUp; }
  bool AutoRotation() const override { return auto_rotation; }
  void SetAutoRotation(bool allowed) override { auto_rotation = allowed; }

  QString PrivateDataFolder() const override { return data_folder; }
  QString ApplicationVersion() const override { return "9.9"; }
  int SystemMemoryMegabytes() const override { return 4096; }
  void ReclaimMemory() override {}
  void OpenUrl(const QUrl& url) override { requests << "open " + url.toString(); }
  void Quit() override { requests << "quit"; }

  int sdk_level = 29;
  bool has_access = false;
  QSize screen{1280, 720};
  bool auto_rotation = true;
  QString data_folder;
  QStringList requests;
};

}  // namespace vokuna
