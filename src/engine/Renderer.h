#pragma once
#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

struct Image;
class Label;
class Node;
struct Camera;

// Where an element lands on the reference screen (1080 x 1920, y down): centre, size and
// rotation in degrees counter-clockwise.
struct ScreenQuad {
  Vec2 center;
  Vec2 size;
  float rotation = 0;
  float scale = 1;  // reference pixels per interface unit, for corner radii and font sizes
};

// What the tree is drawn into. The SDL backend draws; tests and benchmarks record.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Clear(Color color) = 0;
  virtual void DrawImage(const Image& image, const ScreenQuad& quad, float alpha) = 0;
  virtual void DrawLabel(const Label& label, const ScreenQuad& quad, float alpha) = 0;
};

// Draws the tree depth-first in sibling order, later siblings over earlier ones, skipping
// inactive nodes and multiplying the alpha of every FadeGroup on the way down.
void DrawTree(const Node& root, const Camera& camera, Renderer& renderer);

}  // namespace mino
