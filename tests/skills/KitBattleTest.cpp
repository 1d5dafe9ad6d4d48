#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "e2e/BattleCase.h"
#include "e2e/ScriptedPlayer.h"
#include "skills/SkillTestKit.h"
#include "text/ShortDialogueScript.h"

namespace mino::skilltest {
namespace {

using A = ArtifactDataClass::ArtifactCode;
using Target = SkillDataClass::TargetType;

constexpr int kBattleFrameLimit = 60 * 60 * 12;
// A point no button, card or token lies under: the middle of the field's right margin.
constexpr Vec2 kNeutralWorld{2.65f, 0.5f};

template <class T>
std::vector<T> Drawn(std::vector<T> all, size_t n, std::mt19937& draw) {
  std::shuffle(all.begin(), all.end(), draw);
  all.resize(std::min(n, all.size()));
  return all;
}

// Six ownable skills and six artifacts, without repeats, by the case's own seeded source.
BattleLauncher::Kit RandomKit(uint32_t seed) {
  std::mt19937 draw(seed);
  std::vector<Code> skills;
  for (const auto& e : Enumerators<Code>())
    if (BattleLauncher::OwnableSkillFromName(e.name)) skills.push_back(e.value);
  std::vector<A> artifacts;
  for (const auto& e : Enumerators<A>()) artifacts.push_back(e.value);
  BattleLauncher::Kit kit;
  kit.skills = Drawn(skills, BattleLauncher::maxSkills, draw);
  kit.artifacts = Drawn(artifacts, 6, draw);
  return kit;
}

// The autoplay player, with a skill between its cards now and then: a tap skill tapped, a card
// skill dragged onto a hand card, a token skill onto a token on the field, all through the
// pointer and every frame checked.
class SkillfulPlayer {
 public:
  SkillfulPlayer(Harness& harness, uint32_t seed) : h(harness), player(harness, seed), draw(seed) {}

  ScriptedPlayer::Outcome PlayBattle(int maxFrames) {
    const StageManager& stage = *h.hub().stageManager;
    bool started = false;
    while (player.framesPlayed < maxFrames) {
      const InteractiveState state = stage.interactiveState();
      if (started && !stage.isBattleTransition()) {
        if (state == InteractiveState::menu) return ScriptedPlayer::Outcome::lost;
        if (state == InteractiveState::mapping) return ScriptedPlayer::Outcome::won;
      }
      if (state == InteractiveState::interactable && !stage.isBattleTransition()) {
        if (!started) h.hub().statusManager->setMp(20);  // enough to try the kit from the first turn
        started = true;
        if (draw() % 2 == 0) UseRandomSkill();
        if (stage.interactiveState() == InteractiveState::interactable && !player.PlayOneCard()) player.StepChecked();
        continue;
      }
      PassWaitingScreens(started);
    }
    return ScriptedPlayer::Outcome::unfinished;
  }

  ScriptedPlayer player;
  int chargesSpent = 0;

 private:
  void UseRandomSkill() {
    TotalManager& hub = h.hub();
    const auto& skills = hub.skillManager->currentSkillSlotList;
    if (skills.empty()) return;
    SkillSlotScript* skill = skills[draw() % skills.size()];
    const int charges = skill->currentSkillData().AmmoRemained;
    std::vector<Vec2> targets;
    switch (hub.skillManager->FindSkillRawDataFromDict(skill->currentSkillData().skillCode).targetType) {
      case Target::self: targets.push_back(Harness::WorldOf(&skill->node())); break;
      case Target::tetrisCard:
        for (HandSlotScript* holder : hub.tetrisCardManager->handSlots)
          if (holder->tetrisCardBelonged) targets.push_back(Harness::WorldOf(&holder->tetrisCardBelonged->node()));
        break;
      case Target::token:
        for (FieldSlotScript* slot : hub.tokenManager->fieldSlots)
          if (slot->tokenBelonged) targets.push_back(Harness::WorldOf(&slot->tokenBelonged->node()));
        break;
    }
    if (targets.empty()) return;
    player.Press(Harness::WorldOf(&skill->node()));
    player.MoveTo(targets[draw() % targets.size()]);
    player.Release();
    chargesSpent += charges - skill->currentSkillData().AmmoRemained;
  }

  // The boss's line once it may be closed, and the beaten boss's picture at a run's end.
  void PassWaitingScreens(bool started) {
    const TotalManager& hub = h.hub();
    const StageManager& stage = *hub.stageManager;
    const bool lineWaits = hub.shortDialogue && hub.shortDialogue->isPassable;
    const bool pictureWaits = started && stage.isBattleTransition() && stage.interactiveState() == InteractiveState::mapping &&
                              hub.tokenManager->currentBoss == nullptr && player.framesPlayed % 30 == 0;
    if (!lineWaits && !pictureWaits) {
      player.StepChecked();
      return;
    }
    player.Press(kNeutralWorld);
    player.Release();
  }

  Harness& h;
  std::mt19937 draw;
};

class KitBattle : public ::testing::TestWithParam<BattleCase> {};

// Battles with random kits of skills and artifacts, skills used between the cards, end won or
// lost with every invariant held on every frame and no fragment left in flight.
TEST_P(KitBattle, EndsWithEveryFragmentCounterAtZero) {
  const BattleCase c = GetParam();
  Harness h(c.seed);
  SkillfulPlayer player(h, c.seed);
  BattleLauncher::StartBattle(h.hub(), c.floor, c.vs, RandomKit(c.seed));
  const ScriptedPlayer::Outcome outcome = player.PlayBattle(kBattleFrameLimit);

  ASSERT_NE(outcome, ScriptedPlayer::Outcome::unfinished) << "after " << player.player.framesPlayed << " frames";
  EXPECT_EQ(player.player.brokenInvariant, "");
  EXPECT_GT(player.chargesSpent, 0) << "no skill was used";
  ExpectNoFragmentInFlight(*h.hub().stageManager);
  RecordProperty("outcome", outcome == ScriptedPlayer::Outcome::won ? "won" : "lost");
  RecordProperty("charges", player.chargesSpent);
}

std::vector<BattleCase> KitCases() {
  std::vector<BattleCase> cases;
  for (uint32_t seed = 1; seed <= 6; ++seed) cases.push_back({seed, 1 + static_cast<int>(seed % 3) * 2, VsCharacter::infi});
  // A last boss, which no skill or artifact may make unwinnable.
  for (uint32_t seed = 1; seed <= 2; ++seed) cases.push_back({seed, 13, VsCharacter::alice});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeded, KitBattle, ::testing::ValuesIn(KitCases()), BattleCaseName);

}  // namespace
}  // namespace mino::skilltest
