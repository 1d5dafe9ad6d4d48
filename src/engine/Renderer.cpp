#include "engine/Renderer.h"

#include "engine/Camera.h"
#include "engine/Node.h"

namespace mino {

namespace {
void DrawNode(const Node& n, const Camera& camera, Renderer& r, float alpha) {
  if (!n.activeSelf()) return;
  if (const FadeGroup* g = n.fadeGroupIf()) alpha *= g->alpha;
  if (alpha <= 0.001f) return;
  const Image* image = n.imageIf();
  const Label* label = n.labelIf();
  if ((image && image->enabled) || (label && label->enabled && !label->text().empty())) {
    const Vec2 s = n.lossyScale();
    ScreenQuad q;
    q.center = camera.WorldToScreen(n.position().xy());
    q.size = {n.sizeDelta().x * s.x * Camera::pixelsPerUnit, n.sizeDelta().y * s.y * Camera::pixelsPerUnit};
    q.rotation = n.worldRotation();
    q.scale = s.x * Camera::pixelsPerUnit;
    if (image && image->enabled) r.DrawImage(*image, q, alpha);
    if (label && label->enabled && !label->text().empty()) r.DrawLabel(*label, q, alpha);
  }
  for (const auto& c : n.children()) DrawNode(*c, camera, r, alpha);
}
}  // namespace

void DrawTree(const Node& root, const Camera& camera, Renderer& renderer) {
  DrawNode(root, camera, renderer, 1);
}

}  // namespace mino
