#pragma once
#include <string_view>

#include "engine/Behaviour.h"

namespace mino {

class Label;
struct FadeGroup;

// The hint line at the top of the battle screen: a text that stays 0.25 s and fades out over 1 s.
// Setting it every frame holds it at full.
class UpperAlertMesseage : public Behaviour {
 public:
  static constexpr float shownAlpha = 1.25f;

  Label* textViewer = nullptr;
  FadeGroup* cg = nullptr;  // its own element's group unless wired otherwise
  float alpha = 0;          // remaining visibility; above 1 reads as fully visible

  void SetText(std::string_view text);

  void Awake() override;
  void Update() override;
};

}  // namespace mino
