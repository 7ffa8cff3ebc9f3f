/*
 * Runs TextureInfo::Pixels on other threads, in two ways. DecodeForThisFrame blocks until its
 * pictures are done and hands them to the frame being drawn. Decode returns at once and marks each
 * picture it starts, so that it is not started twice; Arrived polls for the results, clears the
 * marks and holds the pixels until Drawn.
 */
#include "frontend/headless/pictures_ahead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "frontend/headless/kept_pixels.h"
#include "frontend/headless/texture_info.h"

namespace vokuna {
namespace {

// At most this many pictures are decoded at once, on as many threads.
constexpr size_t kMostDecodingThreads = 16;

size_t MostDecodingThreads() {
  // hardware_concurrency may be 0 where the number is unknown, hence the lower bound.
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostDecodingThreads);
}

}  // namespace

void PicturesAhead::DecodeForThisFrame(const std::vector<std::shared_ptr<TextureInfo>>& pictures) {
  if (pictures.size() < 2) return;
  std::vector<QImage> decoded(pictures.size());
  std::atomic<size_t> next = 0;
  const auto decode = [&] {
    // Each index is handed out once, so no two threads write the same element and the vector needs
    // no lock.
    for (size_t i = next++; i < pictures.size(); i = next++) {
      try {
        decoded[i] = pictures[i]->Pixels();
      } catch (const std::bad_alloc&) {
      }
    }
  };
  {
    const size_t threads_wanted = std::min(pictures.size(), MostDecodingThreads());
    // The threads are joined at the end of this block, before the results are read. If fewer can
    // be started, those running and this one share the remaining indices.
    std::vector<std::jthread> threads;
    threads.reserve(threads_wanted - 1);
    try {
      while (threads.size() + 1 < threads_wanted) threads.emplace_back(decode);
    } catch (const std::system_error&) {
    }
    decode();
  }
  for (const QImage& pixels : decoded) {
    if (!pixels.isNull()) KeptPixels::Frame::DrawsFrom(pixels);
  }
}

PicturesAhead::~PicturesAhead() {
  for (Decoding& decoding : decoding_) {
    decoding.pixels.wait();
    decoding.picture->SetDecodedAhead(false);
  }
}

void PicturesAhead::Decode(const std::vector<std::shared_ptr<TextureInfo>>& pictures) {
  for (const std::shared_ptr<TextureInfo>& picture : pictures) {
    // A finished decode counts here until Arrived has collected it.
    if (decoding_.size() >= MostDecodingThreads()) return;
    if (picture->DecodedAhead()) continue;
    try {
      // With the room made first, push_back cannot fail for want of memory once the decode is
      // running.
      decoding_.reserve(decoding_.size() + 1);
      auto pixels = std::async(std::launch::async, [picture]() -> QImage {
        try {
          return picture->Pixels();
        } catch (const std::bad_alloc&) {
          return {};
        }
      });
      decoding_.push_back({picture, std::move(pixels)});
    } catch (const std::system_error&) {
      return;  // No thread for it now: the frame draws from what it has, and asks again.
    } catch (const std::bad_alloc&) {
      return;
    }
    picture->SetDecodedAhead(true);
  }
}

bool PicturesAhead::Arrived() {
  bool arrived = false;
  std::erase_if(decoding_, [&](Decoding& decoding) {
    if (decoding.pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    decoding.picture->SetDecodedAhead(false);
    // Null means that memory ran short; the mark is already cleared, so the picture can be asked
    // for again.
    if (QImage pixels = decoding.pixels.get(); !pixels.isNull()) {
      arrived_.push_back(std::move(pixels));
      arrived = true;
    }
    return true;
  });
  return arrived;
}

}  // namespace vokuna
