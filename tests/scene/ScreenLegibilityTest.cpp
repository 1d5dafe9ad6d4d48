#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "scene/ScreenPreset.h"
#include "support/Harness.h"

namespace mino {
namespace {

constexpr float kLegibleText = 36;
constexpr float kFingerTarget = 120;

std::string PathOf(const Node& n) {
  std::string path = n.name();
  for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Interface units per local unit of this node: the interface root scales by 1 / pixelsPerUnit.
float UnitScale(const Node& n) { return std::fabs(n.lossyScale().y) * Camera::pixelsPerUnit; }

void Walk(const Node& n, std::vector<std::string>& small, std::vector<std::string>& tiny) {
  if (!n.activeInHierarchy()) return;
  if (const Label* l = n.labelIf(); l && l->enabled && !l->text().empty()) {
    const float size = l->fontSize * UnitScale(n);
    if (size < kLegibleText - 0.5f) small.push_back(PathOf(n) + " " + std::to_string(size) + " '" + l->text() + "'");
  }
  if (const Button* b = n.buttonIf(); b && b->interactable) {
    const Vec2 s = n.sizeDelta() * UnitScale(n);
    if (s.x < kFingerTarget - 0.5f || s.y < kFingerTarget - 0.5f)
      tiny.push_back(PathOf(n) + " " + std::to_string(s.x) + "x" + std::to_string(s.y));
  }
  for (const auto& c : n.children()) Walk(*c, small, tiny);
}

// Every screen a player reaches, in the state its screenshot shows: no text under the legible
// size and no pressable element smaller than a fingertip, counting every active element (the
// pages under the one in front are seen the moment it slides away).
TEST(ScreenLegibility, EveryScreenKeepsItsTextLegibleAndItsTargetsFingerSized) {
  for (const char* screen :
       {"title", "opponents", "map", "powerup", "reward", "inventory", "battle", "victory", "gameover"}) {
    Harness h(7);
    ScreenPreset::Show(h.game(), screen);
    std::vector<std::string> small, tiny;
    Walk(h.scene().root(), small, tiny);
    for (const std::string& s : small) ADD_FAILURE() << screen << ": text under 36 units: " << s;
    for (const std::string& s : tiny) ADD_FAILURE() << screen << ": target under 120 x 120 units: " << s;
  }
}

}  // namespace
}  // namespace mino
