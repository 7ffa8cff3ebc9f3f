#pragma once

#include <QBuffer>
#include <QImage>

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

// The file of a white one-bit PNG of 8192 x 8192: a few kilobytes, whose pixels take 8 MiB as they are decoded and
// 256 MiB in the 32 bits in which they are kept.
inline Bytes LargeImageFile() {
  QImage image(8192, 8192, QImage::Format_Mono);
  image.fill(1);
  QBuffer file;
  image.save(&file, "png");
  return file.data().toStdString();
}

}  // namespace vokuna
