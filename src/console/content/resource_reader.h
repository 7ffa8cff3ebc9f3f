#pragma once

#include <memory>
#include <span>

#include "console/content/sprite.h"
#include "platform/text_map.h"
#include "platform/types.h"

namespace vokuna {

using ImageFileTable = TextMap<std::shared_ptr<ConstImage>>;  // By path.
using SpriteTable = TextMap<std::shared_ptr<ASprite>>;        // By upper-cased name.

// Reads one resource definition file into the tables. A line is one of
//
//   name,image file[,x,y,width,height[,offset x,offset y[,delay]]]
//   name,ANIME,width,height
//
// and the lines of the first kind that follow an animation under its name are its frames.
class ResourceReader {
 public:
  ResourceReader(TextView path, ImageFileTable& images, SpriteTable& sprites)
      : path_(path), images_(images), sprites_(sprites) {}

  // A faulty line draws a warning and is left out.
  void Read();

 private:
  using Fields = std::span<const TextView>;

  void CreateFromCsv(Fields fields);
  void ReadAnimation(const Text& name, Fields fields);
  void ReadPicture(const Text& name, Fields fields);
  std::shared_ptr<ConstImage> FindImage(TextView file_field);
  void Register(const std::shared_ptr<ASprite>& sprite);
  void Warn(TextView message, TextView subject = {}, int level = 1) const;

  const TextView path_;
  ImageFileTable& images_;
  SpriteTable& sprites_;
  std::shared_ptr<SpriteAnime> current_animation_;
  TextView line_;
  int line_no_ = 0;
};

}  // namespace vokuna
