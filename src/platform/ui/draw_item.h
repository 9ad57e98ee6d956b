#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/graphics/mask_shape.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/json/enum_names.h"

namespace engine {

class Object;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace engine

JSON_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Tiled", "Filled")
JSON_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
JSON_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

namespace engine {

// A part sprite of a skeleton: its corners on the screen (lower left, upper
// left, upper right, lower right of the sprite; mirrored by a flip).
struct DrawPart {
  std::string name;  // the sprite's name, shown when it has no image
  std::shared_ptr<const Sprite> sprite;
  Vector2 corners[4];
};

// One drawable of the draw list, in screen pixels (origin lower left). The
// window front end draws these in list order; tests read them.
struct DrawItem {
  enum class Kind { Image, Text, Skeleton };
  Kind kind = Kind::Image;
  Ref<Object> object;
  std::string name;
  // The four corners (lower left, upper left, upper right, lower right) and
  // their bounding box.
  Vector2 corners[4];
  Rect screenRect;
  // The clip rectangle of enclosing masks, when there is one.
  std::optional<Rect> clip;
  // The colour with every enclosing group's alpha applied.
  Color color;
  // Where it sorts: camera rank (overlays last), layer, order, canvas index.
  int layerRank = 0;
  int sortingOrder = 0;

  // Images
  std::shared_ptr<const Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  std::shared_ptr<const Material> material;
  // The holes of a mask material, in screen pixels: the image draws its
  // colour over its rect except inside them.
  std::vector<MaskHole> holes;

  // Text labels
  std::string text;
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;

  // Animated skeletons: the animation on the first track, and the part
  // sprites in the pose of this frame, back to front (none: drawn as a
  // labelled placeholder).
  std::string animation;
  std::vector<DrawPart> parts;
};

}  // namespace engine
