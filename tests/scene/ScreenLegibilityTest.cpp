#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "scene/Look.h"
#include "scene/ScreenPreset.h"
#include "support/Harness.h"

namespace mino {
namespace {

// The style's floor for text and targets; the style file cannot set them lower.
float LegibleText() { return look::style().type.small; }
float FingerTarget() { return look::style().touch.minTarget; }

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
    if (size < LegibleText() - 0.5f) small.push_back(PathOf(n) + " " + std::to_string(size) + " '" + l->text() + "'");
  }
  if (const Button* b = n.buttonIf(); b && b->interactable) {
    const Vec2 s = n.sizeDelta() * UnitScale(n);
    if (s.x < FingerTarget() - 0.5f || s.y < FingerTarget() - 0.5f)
      tiny.push_back(PathOf(n) + " " + std::to_string(s.x) + "x" + std::to_string(s.y));
  }
  for (const auto& c : n.children()) Walk(*c, small, tiny);
}

// Every screen a player reaches, in the state its screenshot shows: no text under the legible
// size and no pressable element smaller than a fingertip, counting every active element (the
// pages under the one in front are seen the moment it slides away).
TEST(ScreenLegibility, EveryScreenKeepsItsTextLegibleAndItsTargetsFingerSized) {
  for (const char* screen :
       {"title", "opponents", "map", "powerup", "reward", "inventory", "battle", "victory", "gameover", "tutorial",
        "dialogue"}) {
    Harness h(7, {}, Harness::Launch::firstLaunch);  // a new player's: the tutorial panel is up
    ScreenPreset::Show(h.game(), screen);
    std::vector<std::string> small, tiny;
    Walk(h.scene().root(), small, tiny);
    for (const std::string& s : small) ADD_FAILURE() << screen << ": text under the style's smallest size: " << s;
    for (const std::string& s : tiny) ADD_FAILURE() << screen << ": target under the style's finger size: " << s;
  }
}

}  // namespace
}  // namespace mino
