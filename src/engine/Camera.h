#pragma once
#include "engine/Vec.h"

namespace mino {

class Node;

// The orthographic main camera: a half-height of 5 world units over the 1080 x 1920 reference
// screen, so one world unit is 192 reference pixels. It looks from its rig's world position.
struct Camera {
  static constexpr Vec2 screenSize{1080, 1920};
  static constexpr float halfHeight = 5;
  static constexpr float pixelsPerUnit = screenSize.y / (2 * halfHeight);

  Node* rig = nullptr;  // where the camera stands; null: at the origin
  // How far a screen shake moves the picture this frame, in world units. Only the drawing sees
  // it: a touch reads the world as the camera stands, so a shake never changes what a press
  // reaches or where the aimed piece lies, and the shake setting and the game speed (the shake
  // runs on real time) leave a battle as it is.
  Vec2 shake{};

  Vec2 center() const;  // where the camera stands, without the shake
  Vec2 drawnCenter() const { return center() + shake; }  // where the picture is drawn from
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const { return WorldToScreen(world, center()); }
  // The same for a camera centre looked up once, as drawing the whole tree does.
  static constexpr Vec2 WorldToScreen(Vec2 world, Vec2 center) {
    return {screenSize.x / 2 + (world.x - center.x) * pixelsPerUnit,
            screenSize.y / 2 - (world.y - center.y) * pixelsPerUnit};
  }
};

}  // namespace mino
