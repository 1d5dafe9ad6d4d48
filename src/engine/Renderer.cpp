/*
 * Walks a node tree depth-first and turns visible pictures and texts into screen quads for a
 * Renderer. DrawTree works out the root's world transform once from its parent chain; DrawNode
 * then hands each child a transform made by WorldTransform::Child, along with the alpha gathered
 * so far. A node's own parts go out before its children, so children land on top.
 */
#include "engine/Renderer.h"

#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Node.h"

namespace mino {

namespace {
// The world transform is carried down the walk, so drawing costs one step per node rather than
// a walk up the parent chain for each.
struct WorldTransform {
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;

  // Scales the child's local offset first, then turns it: with scale 2 and rotation 90, a local
  // (10, 0) becomes (20, 0) and then (0, 20).
  WorldTransform Child(const Node& n) const {
    const Vec3 l = n.localPosition();
    Vec2 offset{l.x * scale.x, l.y * scale.y};
    if (rotation != 0) {
      const float r = rotation * std::numbers::pi_v<float> / 180.f;
      const float c = std::cos(r), s = std::sin(r);
      offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    return {position + offset, {scale.x * n.localScale().x, scale.y * n.localScale().y},
            rotation + n.rotation()};
  }
};

void DrawNode(const Node& n, const WorldTransform& world, const Camera& camera, Renderer& r, float alpha) {
  if (!n.activeSelf()) return;
  if (const FadeGroup* g = n.fadeGroupIf()) alpha *= g->alpha;
  // Returning here drops the whole subtree, not just this node.
  if (alpha <= 0.001f) return;
  const Image* image = n.imageIf();
  const Label* label = n.labelIf();
  const bool drawImage = image && image->enabled;
  const bool drawLabel = label && label->enabled && !label->text().empty();
  if (drawImage || drawLabel) {
    ScreenQuad q;
    q.center = camera.WorldToScreen(world.position);
    q.size = {n.sizeDelta().x * world.scale.x * Camera::pixelsPerUnit,
              n.sizeDelta().y * world.scale.y * Camera::pixelsPerUnit};
    q.rotation = world.rotation;
    q.scale = world.scale.x * Camera::pixelsPerUnit;
    if (drawImage) r.DrawImage(*image, q, alpha);
    if (drawLabel) r.DrawLabel(*label, q, alpha);
  }
  for (const auto& c : n.children()) DrawNode(*c, world.Child(*c), camera, r, alpha);
}
}  // namespace

void DrawTree(const Node& root, const Camera& camera, Renderer& renderer) {
  const WorldTransform world{root.position().xy(), root.lossyScale(), root.worldRotation()};
  DrawNode(root, world, camera, renderer, 1);
}

}  // namespace mino
