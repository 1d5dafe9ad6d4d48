#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "core/TotalManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "scene/BattleLauncher.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenScript.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/TextShadowScript.h"
#include "run/MapButtonScript.h"
#include "run/RewardSlotScript.h"
#include "bot/ScreenPreset.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"

namespace mino {
namespace {

std::string PathOf(const Node& n) {
  std::string path = n.name();
  for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool InRewardSlot(const Node& n) {
  for (const Node* p = n.parent(); p; p = p->parent())
    if (p->GetBehaviour<RewardSlotScript>()) return true;
  return false;
}

// What is pressed and held without being a button: the hub's press test reads its rectangle
// whatever its scale. A reward choice's card is its picture: the choice takes the press.
bool HeldToUse(const Node& n) {
  return !n.buttonIf() && !InRewardSlot(n) && (n.GetBehaviour<TetrisCardScript>() || n.GetBehaviour<SkillSlotScript>() ||
                           n.GetBehaviour<TokenScript>() || n.GetBehaviour<MapButtonScript>() ||
                           n.GetBehaviour<ArtifactSlotScript>());
}

// What a player reads or presses: a shown text, an interactable button, or something held to use.
bool Seen(const Node& n) {
  if (const Label* l = n.labelIf(); l && l->enabled && !l->text().empty()) return true;
  if (const Button* b = n.buttonIf(); b && b->interactable) return true;
  return HeldToUse(n) || n.GetBehaviour<RewardSlotScript>();
}

// A rectangle's size in interface units: as drawn, or as pressed for what is held to use.
Vec2 DrawnSize(const Node& n) {
  if (HeldToUse(n)) return n.sizeDelta();
  const Vec2 s = n.sizeDelta(), k = n.lossyScale();
  return Vec2{std::abs(s.x * k.x), std::abs(s.y * k.y)} * Camera::pixelsPerUnit;
}

struct Element {
  const Node* node;
  Vec2 min, max;
  int order;  // drawing order: later ones over earlier ones
};

// A picture that hides what is drawn before it: an opaque (or dimming) plain panel, such as a
// page over another, the panel of a question, a button's face.
bool Hides(const Node& n) {
  const Image* im = n.imageIf();
  return im && im->enabled && im->sprite.empty() && im->color.a >= 0.7f;
}

struct Walker {
  std::vector<Element> found;   // what is read or pressed
  std::vector<Element> covers;  // what hides what lies under it
  int order = 0;

  void Walk(const Node& n) {
    if (!n.activeInHierarchy()) return;
    if (const FadeGroup* g = n.fadeGroupIf(); g && g->alpha <= 0.01f) return;
    ++order;
    const Vec2 half = DrawnSize(n) / 2;
    const Vec2 c = Harness::WorldOf(&n) * Camera::pixelsPerUnit;
    const Vec2 screen = Camera::screenSize / 2;
    const bool onScreen = std::abs(c.x) < screen.x + half.x && std::abs(c.y) < screen.y + half.y;  // not slid away
    // What lies past the screen's edge is not seen: each rectangle is cut to the screen.
    const Vec2 lo{std::max(c.x - half.x, -screen.x), std::max(c.y - half.y, -screen.y)};
    const Vec2 hi{std::min(c.x + half.x, screen.x), std::min(c.y + half.y, screen.y)};
    if (onScreen && Hides(n)) covers.push_back({&n, lo, hi, order});
    if (onScreen && Seen(n) && !n.GetBehaviour<TextShadowScript>() && !IsShadow(n)) found.push_back({&n, lo, hi, order});
    for (const auto& child : n.children()) Walk(*child);
  }
  // A text's drawn shadow follows its front text: the pair is one text.
  static bool IsShadow(const Node& n) {
    const Node* p = n.parent();
    if (!p) return false;
    for (const auto& sibling : p->children())
      if (const auto* front = sibling->GetBehaviour<TextShadowScript>(); front && front->shadow == &n) return true;
    return false;
  }
};

bool Within(const Node* inner, const Node* outer) {
  for (const Node* p = inner; p; p = p->parent())
    if (p == outer) return true;
  return false;
}

// `lower` is hidden whole by a picture drawn after it: a page or a dimming catcher over the whole
// screen, or any other picture that is no part of the upper element (a button's face, a chip's
// pill are part of what covers).
bool HiddenUnder(const Element& lower, const Element& upper, const std::vector<Element>& covers) {
  for (const Element& c : covers) {
    const Vec2 size = c.max - c.min;
    const bool wholeScreen = size.x >= Camera::screenSize.x - 1 && size.y >= Camera::screenSize.y - 1;
    if (c.order > lower.order && (wholeScreen || !Within(upper.node, c.node)) && !Within(lower.node, c.node) &&
        c.min.x <= lower.min.x && c.min.y <= lower.min.y && c.max.x >= lower.max.x && c.max.y >= lower.max.y)
      return true;
  }
  return false;
}

// The pressable element `n` is part of (itself, or the card, token or button it lies on).
const Node* PressableOf(const Node* n) {
  const Node* found = nullptr;
  for (const Node* p = n; p; p = p->parent())
    if (p->buttonIf() || p->GetBehaviour<TetrisCardScript>() || p->GetBehaviour<TokenScript>() ||
        p->GetBehaviour<RewardSlotScript>() || p->GetBehaviour<MapButtonScript>())
      found = p;
  return found;
}

// Pairs meant to lie one over the other, by element name (an upper names the element or a part
// it lies in; an empty lower: over anything), each with its reason.
struct Intended {
  std::string_view upper, lower, reason;
};
constexpr Intended kIntended[] = {
    {"target", "caption", "a map tab's target reaches over its caption: a press on the word opens the tab"},
    {"shortDialogueText", "", "a last boss's line lies over the battle until a press lets it go"},
    {"passableMark", "", "the mark that a press lets the line go sits on the line's box, over the battle"},
    {"runStatus", "floorTextViewer", "the map's floors scroll under the run's status band, opaque and drawn over them"},
};

bool NamedOrWithin(const Node* n, std::string_view name) {
  for (; n; n = n->parent())
    if (n->name() == name) return true;
  return false;
}

bool IsIntended(const Element& upper, const Element& lower) {
  for (const Intended& i : kIntended)
    if (NamedOrWithin(upper.node, i.upper) && (i.lower.empty() || lower.node->name() == i.lower)) return true;
  return false;
}

// No two texts or pressable elements of what the scene shows overlap, unless one lies inside the
// other (a caption on its button) or is hidden whole (a page under the one in front).
void ExpectNoOverlaps(Scene& scene, std::string_view screen) {
  constexpr float kSlack = 2;  // interface units of edges that touch
  Walker w;
  w.Walk(scene.root());
  for (size_t i = 0; i < w.found.size(); ++i) {
    for (size_t j = i + 1; j < w.found.size(); ++j) {
      const Element& a = w.found[i];
      const Element& b = w.found[j];
      if (Within(a.node, b.node) || Within(b.node, a.node)) continue;
      // One element's own face: a card's numbers, a button's caption and mark.
      if (const Node* p = PressableOf(a.node); p && p == PressableOf(b.node)) continue;
      const Element& lower = a.order < b.order ? a : b;
      const Element& upper = a.order < b.order ? b : a;
      const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
      const float dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
      if (dx <= kSlack || dy <= kSlack) continue;
      if (HiddenUnder(lower, upper, w.covers) || IsIntended(upper, lower)) continue;
      ADD_FAILURE() << screen << ": " << PathOf(*upper.node) << " over " << PathOf(*lower.node);
    }
  }
}

TEST(ScreenOverlap, NoTwoSeenElementsOverlapOnAnyScreen) {
  for (const char* screen : CommandLine::screens) {
    Harness h(7, Harness::LaunchOf(screen));
    ScreenPreset::Show(h.game(), screen);
    ExpectNoOverlaps(h.scene(), screen);
  }
}

// The map opened from a battle: its way back sits clear of the tab strip under it.
TEST(ScreenOverlap, TheMapOpenedFromABattleCoversNothing) {
  Harness h(7);
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::alice);
  StageManager& stage = *h.hub().stageManager;
  h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 1200, "the battle's first turn");
  h.Step();
  h.Tap(Harness::WorldOf(stage.mapToggleButton));
  ASSERT_TRUE(stage.mapPeekBackButton->activeInHierarchy());
  ExpectNoOverlaps(h.scene(), "map peek");
}

}  // namespace
}  // namespace mino
