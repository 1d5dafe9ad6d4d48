#pragma once
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

class Label;
class ObjectPooledScript;

// The floating text (damage numbers, "+1", "회피!"): a pooled label that shows at a point, rises
// 0.85 units a second and fades out, returning to its pool 2 s after it was set up. Take one from
// the hub's `textAlarmOp` and call InitializeTextAlarm.
class TextAlarmScript : public Behaviour {
 public:
  static constexpr float jitter = 0.22f;      // world units, each axis
  static constexpr float riseSpeed = 0.85f;   // world units per second
  static constexpr float lifeTime = 2;        // seconds
  // A text is kept this far (world units) inside the screen's side edges: texts shown at the
  // heart, at the far left, would otherwise be cut in half.
  static constexpr float edgeMargin = 0.7f;

  Label* textViewer = nullptr;    // its own element's label unless wired otherwise
  Label* shadowViewer = nullptr;  // optional dark copy behind, so the text reads over anything
  float movingTimer = 0;          // 0..1 over the life of the text

  // Shows `_text` in colour `_c` near the world point `_pos` (jittered by up to 0.22 units).
  void InitializeTextAlarm(std::string_view _text, Vec2 _pos, Color _c);

  void Awake() override;
  void Update() override;

 private:
  void SetOpacity(float alpha);
  ObjectPooledScript* pooled = nullptr;
  float shadowAlpha = 0;
};

}  // namespace mino
