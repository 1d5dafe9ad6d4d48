#pragma once
#include "engine/Vec.h"

namespace mino {

// Fits the 1080 x 1920 reference screen into a drawable of any size, keeping its shape: the
// reference is scaled uniformly and centred, with bars on the two sides it does not fill.
// Converts window coordinates (points, which differ from pixels on HiDPI screens) back to
// reference pixels for the pointer.
struct Letterbox {
  float scale = 1;   // drawable pixels per reference pixel
  int x = 0, y = 0;  // top left of the reference area in drawable pixels
  int width = 0, height = 0;  // size of the reference area in drawable pixels

  // The letterbox for a drawable of `pixels` (the renderer's output size).
  static Letterbox Fit(Vec2 pixels);

  // A window point to reference pixels. `windowSize` is in points, `pixels` the drawable size;
  // points outside the reference area map outside 0..1080 x 0..1920 (no clamping).
  Vec2 WindowToReference(Vec2 windowPoint, Vec2 windowSize, Vec2 pixels) const;
};

}  // namespace mino
