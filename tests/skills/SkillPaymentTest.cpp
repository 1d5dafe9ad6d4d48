#include <ostream>
#include <string>
#include <vector>

#include "skills/SkillTestKit.h"
#include "support/CaseName.h"

namespace mino::skilltest {
namespace {

using A = ArtifactDataClass::ArtifactCode;

// What the player's mana and the skill's charges were at the moment each flash was handed out.
// A flash's place is only set after it is handed out, so the moments are read back by element.
class FlashMoments {
 public:
  explicit FlashMoments(SkillBattle& battle) : b(battle) {
    // Warm the pool so every flash of the use comes from a member watched here.
    ObjectPooler& pool = *b.hub().skillEffectOp;
    std::vector<ObjectPooledScript*> taken;
    for (int i = 0; i < 24; ++i) taken.push_back(pool.MakeObjectFromPool());
    for (ObjectPooledScript* m : taken) m->DisableThisToPool();
    for (ObjectPooledScript* m : pool.disabledList)
      m->OnThisInitialized.Subscribe([this, m] {
        seen.push_back({m, b.status().mp(), b.Skill(0)->currentSkillData().AmmoRemained, b.status().hp()});
      });
  }

  struct Moment {
    ObjectPooledScript* flash;
    int mp, ammo, hp;
  };

  // The first flash shown at `element`, or null.
  const Moment* FirstAt(const Node* element) const {
    for (const Moment& m : seen)
      if (m.flash->node().position() == element->position()) return &m;
    return nullptr;
  }
  int IndexOf(const Moment* m) const { return m ? static_cast<int>(m - seen.data()) : -1; }

 private:
  SkillBattle& b;
  std::vector<Moment> seen;
};

struct PaymentCase {
  const char* name;
  const char* what;
  Code skill;
  int chargesLeft;  // before the use
  std::vector<A> owned;
  bool wingFires, recycleFires;
};

void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }

class SkillPaymentTest : public ::testing::TestWithParam<PaymentCase> {};

// wing (the last charge) and recycleCircle (a cost of 4 or more) fire while the skill is still
// unpaid: the mana and the charge are taken after them. The skill-use artifacts come after both.
TEST_P(SkillPaymentTest, PaymentArtifactsFireBeforeTheManaAndTheChargeAreTaken) {
  const PaymentCase& c = GetParam();
  SCOPED_TRACE(c.what);
  SkillBattle b({c.skill});
  for (A code : c.owned) b.Own(code);
  b.Own(A::howlingTotem);
  b.h.Step();  // the bar lays the slots out, each at its own place
  SkillSlotScript* skill = b.Skill(0);
  SkillDataStruct d = skill->currentSkillData();
  d.AmmoRemained = c.chargesLeft;
  skill->setCurrentSkillData(d);
  const int cost = d.manaNeeded;
  b.status().setMp(cost);  // exactly enough: wing's mana is all that is left afterwards
  b.status().setHp(b.status().maxHp() - 5);
  const int hp = b.status().hp();
  FlashMoments moments(b);

  b.skills().ActivateSkillEffect(skill, &skill->node());

  auto slotOf = [&](A code) -> const Node* {
    for (ArtifactSlotScript* s : b.hub().artiManager->artifactOnFieldList)
      if (s->currentArtiData().artiCode == code) return &s->node();
    return nullptr;
  };
  const FlashMoments::Moment* wing = slotOf(A::wing) ? moments.FirstAt(slotOf(A::wing)) : nullptr;
  const FlashMoments::Moment* recycle = slotOf(A::recycleCircle) ? moments.FirstAt(slotOf(A::recycleCircle)) : nullptr;
  const FlashMoments::Moment* totem = moments.FirstAt(slotOf(A::howlingTotem));
  ASSERT_EQ(wing != nullptr, c.wingFires);
  ASSERT_EQ(recycle != nullptr, c.recycleFires);
  ASSERT_NE(totem, nullptr);
  if (wing) {
    EXPECT_EQ(wing->mp, cost) << "wing fired after the mana was taken";
    EXPECT_EQ(wing->ammo, c.chargesLeft) << "wing fired after the charge was taken";
  }
  if (recycle) {
    EXPECT_EQ(recycle->mp, cost + (c.wingFires ? 4 : 0)) << "recycleCircle fired after the mana was taken";
    EXPECT_EQ(recycle->ammo, c.chargesLeft);
    EXPECT_EQ(recycle->hp, hp);
  }
  if (wing && recycle) {
    EXPECT_LT(moments.IndexOf(wing), moments.IndexOf(recycle)) << "wing is asked first";
  }
  // The skill-use artifacts see the finished payment.
  EXPECT_EQ(totem->mp, c.wingFires ? 4 : 0);
  EXPECT_EQ(totem->ammo, c.chargesLeft - 1);

  EXPECT_EQ(b.status().mp(), c.wingFires ? 4 : 0);
  EXPECT_EQ(b.status().hp(), hp + (c.recycleFires ? 3 : 0));
  EXPECT_EQ(skill->currentSkillData().AmmoRemained, c.chargesLeft - 1);
  EXPECT_EQ(skill->ammoExhasutImage->activeSelf(), c.chargesLeft == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SkillPaymentTest,
    ::testing::Values(
        PaymentCase{"lastChargeCheap", "the last charge of a cheap skill: wing only", Code::smallArmour, 1, {A::wing, A::recycleCircle}, true,
                    false},
        PaymentCase{"costFiveChargesLeft", "a cost of 5 with charges to spare: recycleCircle only", Code::bigArmour, 2,
                    {A::recycleCircle, A::wing}, false, true},
        PaymentCase{"lastChargeCostFour", "the last charge at a cost of exactly 4: both, wing first", Code::allPowerUp, 1,
                    {A::recycleCircle, A::wing}, true, true},
        PaymentCase{"costThreeChargesLeft", "a cost of 3 with charges to spare: neither", Code::smallArmour, 2, {A::wing, A::recycleCircle}, false,
                    false}),
    CaseName());

}  // namespace
}  // namespace mino::skilltest
