#pragma once
#include <vector>

#include "engine/Vec.h"

namespace mino {

class Node;

// The one looping jump: a node hops from where it stands to `endLocal` along a parabola of
// `power` interface units, `jumps` times over `duration` seconds, restarting from its start each
// time the jump ends.
class Tweens {
 public:
  void JumpLoop(Node* node, Vec3 endLocal, float power, int jumps, float duration);
  void Kill(const Node* node);
  void Update(float deltaTime);
  size_t count() const { return jumpsList.size(); }

 private:
  struct Jump {
    Node* node;
    Vec3 startLocal, endLocal;
    float power, duration, elapsed;
    int jumps;
  };
  std::vector<Jump> jumpsList;
};

}  // namespace mino
