/*
 * Runs looping hops, one per node at most; the list holds bare node pointers, so Kill must come
 * before a node is destroyed.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace mino {

void Tweens::JumpLoop(Node* node, Vec3 endLocal, float power, int jumps, float duration) {
  Kill(node);
  jumpsList.push_back({node, node->localPosition(), endLocal, power, std::max(duration, 1e-4f), 0,
                       std::max(jumps, 1)});
}

void Tweens::Kill(const Node* node) {
  std::erase_if(jumpsList, [node](const Jump& j) { return j.node == node; });
}

void Tweens::Update(float deltaTime) {
  for (Jump& j : jumpsList) {
    j.elapsed = std::fmod(j.elapsed + deltaTime, j.duration);  // restart from the beginning
    const float t = j.elapsed / j.duration;
    const float u = std::fmod(t * j.jumps, 1.f);
    Vec3 p = Lerp(j.startLocal, j.endLocal, t);
    // The parabola is 0 at both ends of a hop and peaks at `power` when u is 0.5, as 4 * 0.5 * 0.5
    // = 1.
    p.y += j.power * 4 * u * (1 - u);
    j.node->setLocalPosition(p);
  }
}

}  // namespace mino
