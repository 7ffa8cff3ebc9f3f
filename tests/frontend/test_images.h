#pragma once

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <cstdio>

#include "frontend/headless/qt_values.h"
#include "platform/file_reading.h"
#include "platform/types.h"

namespace vokuna {

// The file of an image whose left half is red and whose right half is blue.
inline Bytes ImageFile(int width, int height, const char* format = "png") {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, x < width / 2 ? Qt::red : Qt::blue);
  }
  QBuffer file;
  image.save(&file, format);
  return file.data().toStdString();
}

// The file of a white one-bit PNG, by default of 8192 x 8192: a few kilobytes, whose pixels take 8 MiB as they are
// decoded and 256 MiB in the 32 bits in which they are kept.
inline Bytes LargeImageFile(int side = 8192) {
  QImage image(side, side, QImage::Format_Mono);
  image.fill(1);
  QBuffer file;
  image.save(&file, "png");
  return file.data().toStdString();
}

// Writes a picture through the generators that the script cases use, which build files that are small on disk and whose
// decoding, or what a decoder keeps beside it, is large: `call` calls one of them, as `h`, with the path as `path`.
// False, after the generator's errors, when it fails.
inline bool WritePicture(const Text& path, const QString& call) {
  QProcess python;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PYTHONPATH", VOKUNA_TEST_SCRIPTS);
  python.setProcessEnvironment(environment);
  python.start(
      "python3",
      {"-c", "import sys, pathlib, hostile_pictures as h\npath = pathlib.Path(sys.argv[1])\n" + call, ToQString(path)});
  const bool written =
      python.waitForFinished(60'000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
  if (!written) std::fprintf(stderr, "%s\n", python.readAllStandardError().constData());
  return written;
}

// The bytes of such a picture, written into `folder`.
inline Bytes PictureBytes(const Text& folder, const QString& call) {
  const Text path = folder + u"/picture";
  return WritePicture(path, call) ? ReadFile(path).value_or(Bytes()) : Bytes();
}

}  // namespace vokuna
