#include "engine/Renderer.h"

#include "engine/Camera.h"
#include "engine/Node.h"

namespace mino {

namespace {
// World transforms come from the nodes, which keep them until something on their chain moves;
// the camera's centre, shake included, is looked up once for the whole tree.
void DrawNode(const Node& n, Vec2 cameraCenter, Renderer& r, float alpha) {
  if (!n.activeSelf()) return;
  if (const FadeGroup* g = n.fadeGroupIf()) alpha *= g->alpha;
  if (const Button* b = n.buttonIf(); b && !b->interactable && b->dimmedWhenOff) alpha *= Button::dimmedAlpha;
  if (alpha <= 0.001f) return;
  const Image* image = n.imageIf();
  const Label* label = n.labelIf();
  const bool drawImage = image && image->enabled;
  const bool drawLabel = label && label->enabled && !label->text().empty();
  if (drawImage || drawLabel) {
    const Vec2 scale = n.lossyScale();
    ScreenQuad q;
    q.center = Camera::WorldToScreen(n.position().xy(), cameraCenter);
    q.size = {n.sizeDelta().x * scale.x * Camera::pixelsPerUnit, n.sizeDelta().y * scale.y * Camera::pixelsPerUnit};
    q.rotation = n.worldRotation();
    q.scale = scale.x * Camera::pixelsPerUnit;
    if (drawImage) r.DrawImage(*image, q, alpha);
    if (drawLabel) r.DrawLabel(*label, q, alpha);
  }
  for (const auto& c : n.children()) DrawNode(*c, cameraCenter, r, alpha);
}
}  // namespace

void DrawTree(const Node& root, const Camera& camera, Renderer& renderer) {
  DrawNode(root, camera.drawnCenter(), renderer, 1);
}

}  // namespace mino
