/*
 * Answers the player's questions about its device from a desktop window and the operating system.
 * Changes of resolution and of rotation lock both end in Resize, which sets the window's limits
 * together with its size.
 */
#include "frontend/desktop_device.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vokuna {
namespace {

constexpr QSize kFirstSize(1280, 720);

// The menus fit a window of this size.
constexpr QSize kSmallestSize(360, 360);
constexpr QSize kLargestSize(16384, 16384);

}  // namespace

DesktopDevice::DesktopDevice(QWindow& window) : window_(window) { SetResolution(kFirstSize); }

QSize DesktopDevice::ScreenSize() const { return window_.size(); }

void DesktopDevice::SetResolution(QSize resolution) {
  const QSize room = window_.screen()->availableSize();
  // The bounded size equals the request only if both sides fit. Otherwise 1920x1080 in a room of
  // 1280x1000 becomes 1280x720.
  const bool fits = resolution.boundedTo(room) == resolution;
  Resize(fits ? resolution : resolution.scaled(room, Qt::KeepAspectRatio));
}

DeviceOrientation DesktopDevice::Orientation() const {
  const bool wide = window_.width() > window_.height();
  return locked_.value_or(wide ? DeviceOrientation::Landscape : DeviceOrientation::Portrait);
}

void DesktopDevice::SetAutoRotation(bool allowed) {
  // Orientation answers with an existing lock first, so locking again keeps the earlier
  // orientation.
  locked_ = allowed ? std::nullopt : std::optional(Orientation());
  Resize(window_.size());
}

void DesktopDevice::Resize(QSize size) {
  // Equal limits hold a locked window at its size, and a new resolution moves them along.
  window_.setMinimumSize(locked_ ? size : kSmallestSize);
  window_.setMaximumSize(locked_ ? size : kLargestSize);
  window_.resize(size);
}

QString DesktopDevice::PrivateDataFolder() const {
  // Unset and empty count alike, and a relative path is resolved against the current directory.
  const QString chosen = qEnvironmentVariable("VOKUNA_DATA_DIR");
  return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                          : QDir(chosen).absolutePath();
}

QString DesktopDevice::ApplicationVersion() const { return VOKUNA_VERSION; }

int DesktopDevice::SystemMemoryMegabytes() const {
  // Widened before multiplying, so the byte count does not overflow: 2097152 pages of 4096 bytes
  // give 8192.
  return static_cast<int>(int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20);
}

void DesktopDevice::ReclaimMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void DesktopDevice::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void DesktopDevice::Quit() { QCoreApplication::quit(); }

}  // namespace vokuna
