#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenScript.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/MapButtonScript.h"
#include "run/RewardSlotScript.h"
#include "scene/BattleLauncher.h"
#include "scene/Look.h"
#include "bot/ScreenPreset.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"
#include "support/Typesetter.h"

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

float UnitScale(const Node& n) { return Typesetter::UnitScale(n); }

// What a walk over one screen found wrong, each entry naming the element.
struct Findings {
  std::vector<std::string> small, tiny, squeezed;
};

// What is pressed and held (or dragged) without being a button: cards, skills, tokens, reward
// choices, map floors and the bag's artifacts. The battle's artifact bar is left out: it shrinks
// its icons to fit however many a run owns.
bool HeldToUse(const Node& n) {
  if (n.GetBehaviour<TetrisCardScript>() || n.GetBehaviour<SkillSlotScript>() || n.GetBehaviour<TokenScript>() ||
      n.GetBehaviour<RewardSlotScript>() || n.GetBehaviour<MapButtonScript>())
    return true;
  const ArtifactSlotScript* artifact = n.GetBehaviour<ArtifactSlotScript>();
  return artifact && artifact->artifactState == ArtifactSlotScript::ArtifactState::onInventory;
}

void Walk(const Node& n, Typesetter& type, Findings& found) {
  if (!n.activeInHierarchy()) return;
  if (const Label* l = n.labelIf(); l && l->enabled && !l->text().empty()) {
    const float size = l->fontSize * UnitScale(n);
    const std::string what = PathOf(n) + " '" + l->text() + "' ";
    if (size < LegibleText() - 0.5f) found.small.push_back(what + std::to_string(size));
    const Vec2 box = n.sizeDelta() * UnitScale(n);
    if (type.ready() && box.x > 0 && box.y > 0) {
      const int drawn = type.DrawnSize(*l, size, box);
      if (drawn < LegibleText() - 0.5f)
        found.squeezed.push_back(what + std::to_string(size) + " drawn at " + std::to_string(drawn) + " in " +
                                 std::to_string(box.x) + "x" + std::to_string(box.y));
    }
  }
  const Button* b = n.buttonIf();
  if ((b && b->interactable) || HeldToUse(n)) {
    // As each press test reads it: buttons and reward choices as drawn; the rest by their
    // rectangle alone, whatever their scale (the hub's press test).
    const bool asDrawn = b || n.GetBehaviour<RewardSlotScript>();
    const Vec2 s = asDrawn ? n.sizeDelta() * UnitScale(n) : n.sizeDelta();
    if (s.x < FingerTarget() - 0.5f || s.y < FingerTarget() - 0.5f)
      found.tiny.push_back(PathOf(n) + " " + std::to_string(s.x) + "x" + std::to_string(s.y));
  }
  for (const auto& c : n.children()) Walk(*c, type, found);
}

// Every screen --screen can show, in the state its screenshot shows: no text under the legible
// size, none squeezed under it to fit its box, and no pressable element smaller than a
// fingertip, counting every active element (the pages under the one in front are seen the
// moment it slides away).
TEST(ScreenLegibility, EveryScreenKeepsItsTextLegibleAndItsTargetsFingerSized) {
  Typesetter type;  // without the Korean font (tools/ensure-packages) only the fit goes unchecked
  for (const char* screen : CommandLine::screens) {
    Harness h(7, Harness::LaunchOf(screen));
    ScreenPreset::Show(h.game(), screen);
    Findings found;
    Walk(h.scene().root(), type, found);
    for (const std::string& s : found.small) ADD_FAILURE() << screen << ": text under the style's smallest size: " << s;
    for (const std::string& s : found.squeezed) ADD_FAILURE() << screen << ": text shrunk under it to fit its box: " << s;
    for (const std::string& s : found.tiny) ADD_FAILURE() << screen << ": target under the style's finger size: " << s;
  }
}

// A long run's numbers in the battle's boxes: hundreds of hp, mana and armour, a high level, a
// late turn, a six-digit score and a full row of artifacts counting into two digits stay at the
// legible size.
TEST(ScreenLegibility, ALongRunsNumbersFitTheBattleScreen) {
  Typesetter type;
  if (!type.ready()) GTEST_SKIP() << "no Korean font installed: tools/ensure-packages installs it";
  using Code = ArtifactDataClass::ArtifactCode;
  BattleLauncher::Kit kit;
  kit.artifacts = {{Code::hoof, Code::burningSkull, Code::frozenScale, Code::thunderForge, Code::moonArrow,
                    Code::goldenCrown, Code::goldShield, Code::present, Code::roundshield, Code::luckyShield,
                    Code::clover}};
  Harness h(7);
  h.Step();
  BattleLauncher::StartBattle(h.hub(), 2, VsCharacter::alice, kit);
  StageManager& stage = *h.hub().stageManager;
  h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 60, "the first turn");
  StatusManager& status = *h.hub().statusManager;
  status.setLv(99);  // before the hp: a level sets its own maximum
  status.setMaxHp(999);
  status.setHp(999);
  status.setMp(999);
  status.setAp(999);
  stage.setTurn(999);
  stage.setScore(999999);
  for (ArtifactSlotScript* artifact : h.hub().artiManager->artifactOnFieldList) {
    ArtifactDataStruct data = artifact->currentArtiData();
    data.artiAmount = 99;
    artifact->setCurrentArtiData(data);
  }
  h.Step();
  ASSERT_EQ(status.hpTextViewer->label().text(), "999");
  ASSERT_EQ(stage.scoreTextViewer->label().text(), "SCORE 999999");
  ASSERT_EQ(h.hub().artiManager->artifactOnFieldList.size(), 11u);
  Findings found;
  Walk(h.scene().root(), type, found);
  for (const std::string& s : found.small) ADD_FAILURE() << "text under the style's smallest size: " << s;
  for (const std::string& s : found.squeezed) ADD_FAILURE() << "text shrunk under the smallest size to fit its box: " << s;
}

}  // namespace
}  // namespace mino
