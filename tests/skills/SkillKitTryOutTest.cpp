#include <string>
#include <vector>

#include "skills/SkillTestKit.h"

namespace mino::skilltest {
namespace {

using A = ArtifactDataClass::ArtifactCode;
using Target = SkillDataClass::TargetType;

// The kit a player tries with --battle 3 --skills ... --artifacts ... --cards ...: six skills
// (two aimed at a card, four used by a tap) and five artifacts, three of them counting.
class TryOutKit : public ::testing::Test {
 protected:
  TryOutKit() : h(11) {
    BattleLauncher::Kit kit;
    kit.skills = {Code::rotate, Code::powerUp, Code::shooting3, Code::chaos, Code::bigArmour, Code::refresh};
    kit.artifacts = {A::hoof, A::clover, A::libra, A::moonArrow, A::goldShield};
    kit.cards = {TetrisCardData::SpecialType::fireStrike, TetrisCardData::SpecialType::iceStrike};
    BattleLauncher::StartBattle(hub(), 3, VsCharacter::infi, kit);
    WaitUntilPlayable();
  }

  TotalManager& hub() { return h.hub(); }
  SkillManager& skills() { return *hub().skillManager; }
  void WaitUntilPlayable() {
    StageManager& stage = *hub().stageManager;
    h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable && stage.allFragCounter == 0; },
               60 * 30, "the battle to be playable");
  }
  TetrisCardScript* FirstHandCard() {
    for (HandSlotScript* holder : hub().tetrisCardManager->handSlots)
      if (holder->tetrisCardBelonged) return holder->tetrisCardBelonged;
    return nullptr;
  }
  // A sturdy monster, so the random-target skills always find one.
  void PlaceSturdyMonster() {
    for (FieldSlotScript* slot : hub().tokenManager->fieldSlots)
      if (!slot->tokenBelonged) {
        TokenScript* t = hub().tokenManager->PlaceToken(slot, TokenType::skeleton, 1);
        TokenDataStruct d = t->currentTokenData();
        d.tokenPower = 99;
        d.remainedTurn = 9;
        t->setCurrentTokenData(d);
        return;
      }
  }

  struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    bool Inside(const Box& o) const { return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y; }
  };
  static Box BoxOf(const Node* n) {
    const Vec2 c = Harness::WorldOf(n);
    const Vec2 half{n->sizeDelta().x * n->lossyScale().x / 2, n->sizeDelta().y * n->lossyScale().y / 2};
    return {c - half, c + half};
  }

  Harness h;
};

// Each of the six skills is used from its slot with the pointer alone: a card skill pressed,
// dragged onto a hand card and released there, a tap skill pressed and let go at once. Each use
// takes one charge and its mana.
TEST_F(TryOutKit, EverySkillIsUsedWithThePointer) {
  ASSERT_EQ(skills().currentSkillSlotList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SkillSlotScript* skill = skills().currentSkillSlotList[i];
    const SkillDataStruct before = skill->currentSkillData();
    SCOPED_TRACE(std::string(NameOf(before.skillCode)));
    hub().statusManager->setMp(40);
    PlaceSturdyMonster();
    const Vec2 at = Harness::WorldOf(&skill->node());
    const Target target = skills().FindSkillRawDataFromDict(before.skillCode).targetType;
    if (target == Target::tetrisCard) {
      TetrisCardScript* card = FirstHandCard();
      ASSERT_NE(card, nullptr);
      h.Press(at);
      EXPECT_TRUE(skills().isClickingSkillSlot);
      h.DragTo(Harness::WorldOf(&card->node()), 8);
      h.Release(Harness::WorldOf(&card->node()));
    } else {
      ASSERT_EQ(target, Target::self);
      h.Tap(at);
    }
    EXPECT_FALSE(skills().isClickingSkillSlot);
    EXPECT_EQ(skill->currentSkillData().AmmoRemained, before.AmmoRemained - 1);
    EXPECT_EQ(hub().statusManager->mp(), 40 - before.manaNeeded);
    EXPECT_EQ(skill->skillAmmoViewer->label().text(), "x" + std::to_string(before.AmmoRemained - 1));
    WaitUntilPlayable();
  }
}

// On every skill element the picture, the cooldown, the mana gem and the charges each keep their
// own corner; an artifact's counter badge stays on its element.
TEST_F(TryOutKit, NoNumberCoversAPictureOrAnotherNumber) {
  for (SkillSlotScript* skill : skills().currentSkillSlotList) {
    SCOPED_TRACE(std::string(NameOf(skill->currentSkillData().skillCode)));
    const Box element = BoxOf(&skill->node());
    const std::vector<Box> parts = {BoxOf(skill->skillSpriteViewer), BoxOf(skill->skillCooltimmNeededViewer),
                                    BoxOf(skill->skillCooltimmNeededViewer->children().front().get()),
                                    BoxOf(skill->skillManaNeededViewer->parent()), BoxOf(skill->skillAmmoViewer)};
    for (size_t a = 0; a < parts.size(); ++a) {
      EXPECT_TRUE(parts[a].Inside(element)) << "part " << a << " leaves the element";
      for (size_t b = a + 1; b < parts.size(); ++b) EXPECT_FALSE(parts[a].Overlaps(parts[b])) << "parts " << a << ", " << b;
    }
  }
  for (ArtifactSlotScript* artifact : hub().artiManager->artifactOnFieldList) {
    SCOPED_TRACE(std::string(NameOf(artifact->currentArtiData().artiCode)));
    EXPECT_TRUE(BoxOf(artifact->amountTextViewer).Inside(BoxOf(&artifact->node())));
  }
}

}  // namespace
}  // namespace mino::skilltest
