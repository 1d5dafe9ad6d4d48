/*
 * Steps small scenes and checks how two kinds of short-lived text appear and fade. A
 * TextAlarmScript is taken from an ObjectPooler, rises while it fades and goes back to the pool;
 * an UpperAlertMesseage stays on its node and is only made transparent. In each scene FlushAwake
 * runs once the behaviours are set up and before the first text is shown. A step is 1/60 of a
 * second, and the expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "engine/Node.h"
#include "fx/FxSteps.h"
#include "text/TextAlarmScript.h"
#include "text/UpperAlertMesseage.h"
#include "support/CaseName.h"

namespace mino {
namespace {

// The maker assigns no viewers, yet the tests read `textViewer`, so the script has to provide that
// label itself. The shadow test builds its own pool because it needs both viewers assigned.
struct AlarmPool {
  Scene scene{7};
  ObjectPooler* pool;
  AlarmPool() {
    pool = scene.root().AddChild("textAlarmOp")->AddBehaviour<ObjectPooler>();
    pool->pooledObject = [](Node* parent) {
      Node* n = parent->AddChild("textAlarm");
      auto* pooled = n->AddBehaviour<ObjectPooledScript>();
      n->AddBehaviour<TextAlarmScript>();
      return pooled;
    };
    scene.FlushAwake();
  }
  TextAlarmScript* Show(Vec2 at) {
    auto* alarm = pool->MakeFromPool<TextAlarmScript>();
    alarm->InitializeTextAlarm("-3", at, {1, 0, 0, 1});
    return alarm;
  }
};

TEST(TextAlarmScript, ShowsNearItsPointThenRisesAboutOnePointSevenUnitsAndIsGoneAfterTwoSeconds) {
  AlarmPool f;
  TextAlarmScript* alarm = f.Show({0, 0});
  Node& n = alarm->node();
  // Taken after the random offset was applied, so the rise below is measured from where the text
  // really began.
  const Vec3 start = n.position();
  EXPECT_LE(std::fabs(start.x), TextAlarmScript::jitter);
  EXPECT_LE(std::fabs(start.y), TextAlarmScript::jitter);
  EXPECT_EQ(alarm->textViewer->text(), "-3");
  EXPECT_EQ(alarm->textViewer->color, (Color{1, 0, 0, 1}));

  // The fade is linear over two seconds: alpha is 1 - 1 / 2 = 0.5 here.
  test::StepSeconds(f.scene, 1);
  EXPECT_NEAR(alarm->textViewer->color.a, 0.5f, 0.01f);
  EXPECT_EQ(alarm->textViewer->color.r, 1);  // the colour is kept while it fades
  test::StepSeconds(f.scene, 0.95);
  EXPECT_TRUE(n.activeSelf());
  // 1 + 0.95 seconds at 0.85 units a second make about 1.66 units; the next 0.1 seconds pass the
  // two-second end.
  EXPECT_NEAR(n.position().y - start.y, 0.85f * 1.95f, 0.02f);
  test::StepSeconds(f.scene, 0.1);
  EXPECT_FALSE(n.activeSelf());
  EXPECT_EQ(f.pool->disabledList.size(), 1u);
  EXPECT_TRUE(f.pool->enabledList.empty());
}

TEST(TextAlarmScript, ManyAtOnceComeFromThePoolAndAreReusedWithAFreshTimer) {
  AlarmPool f;
  // No step runs between these calls, so none has expired and the pool must make five.
  for (int i = 0; i < 5; ++i) f.Show({static_cast<float>(i), 0});
  EXPECT_EQ(f.pool->size(), 5u);
  test::StepSeconds(f.scene, 2.1);
  EXPECT_EQ(f.pool->disabledList.size(), 5u);
  TextAlarmScript* again = f.Show({0, 1});
  EXPECT_EQ(f.pool->size(), 5u);
  EXPECT_EQ(again->movingTimer, 0);
  f.scene.Step();
  // One step is 1/60 of a two-second fade, hence 1/120; a timer left from the first use would give
  // a far lower alpha.
  EXPECT_NEAR(again->textViewer->color.a, 1 - 1.f / 120, 1e-4f);
}

TEST(TextAlarmScript, ATextAtTheScreensSideIsKeptWhollyOnScreen) {
  AlarmPool f;
  // 540 / 192 is 2.8125 units from the centre to the side; the margin is taken off that.
  const float reach = 540.f / 192 - TextAlarmScript::edgeMargin;
  for (float x : {-2.7f, 2.7f}) {
    TextAlarmScript* alarm = f.Show({x, 1});
    EXPECT_LE(std::fabs(alarm->node().position().x), reach + 1e-5f) << x;
    EXPECT_LE(std::fabs(alarm->node().position().y - 1), TextAlarmScript::jitter) << x;
  }
  // Far enough from the side that only the random offset moves it.
  TextAlarmScript* inside = f.Show({1.5f, 0});
  EXPECT_LE(std::fabs(inside->node().position().x - 1.5f), TextAlarmScript::jitter);
}

TEST(TextAlarmScript, ItsShadowCarriesTheSameTextAndFadesWithIt) {
  Scene scene{3};
  auto* pool = scene.root().AddChild("textAlarmOp")->AddBehaviour<ObjectPooler>();
  pool->pooledObject = [](Node* parent) {
    Node* n = parent->AddChild("textAlarm");
    auto* pooled = n->AddBehaviour<ObjectPooledScript>();
    auto* alarm = n->AddBehaviour<TextAlarmScript>();
    alarm->shadowViewer = &n->AddChild("shadow")->label();
    alarm->shadowViewer->color = {0, 0, 0, 0.6f};
    alarm->textViewer = &n->AddChild("text")->label();
    return pooled;
  };
  scene.FlushAwake();
  auto* alarm = pool->MakeFromPool<TextAlarmScript>();
  alarm->InitializeTextAlarm("+1", {0, 0}, {0, 1, 1, 1});
  EXPECT_EQ(alarm->shadowViewer->text(), "+1");
  EXPECT_NEAR(alarm->shadowViewer->color.a, 0.6f, 1e-6f);
  test::StepSeconds(scene, 1);
  // The fade scales the shadow's own opacity: 0.6 * 0.5 = 0.3, not the text's 0.5.
  EXPECT_NEAR(alarm->shadowViewer->color.a, 0.3f, 0.01f);
  EXPECT_EQ(alarm->shadowViewer->color.r, 0);
}

// Alpha is 1 up to 0.25 seconds and then 1 - (at - 0.25), never below 0; at 0.75 that gives 0.5.
struct HintCase {
  const char* name;
  double at;     // seconds after the hint was set once
  float alpha;   // its group's opacity then
};

class HintLineOnce : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintLineOnce, StaysAQuarterSecondThenFadesOverOneSecond) {
  Scene scene;
  Node* n = scene.root().AddChild("hint");
  auto* hint = n->AddBehaviour<UpperAlertMesseage>();
  scene.FlushAwake();
  EXPECT_EQ(n->fadeGroup().alpha, 0);
  hint->SetText("공격이 범위를 벗어났습니다.");
  EXPECT_EQ(n->fadeGroup().alpha, 1);
  test::StepSeconds(scene, GetParam().at);
  EXPECT_NEAR(n->fadeGroup().alpha, GetParam().alpha, 1e-4f);
  // Fading leaves the text in the label, even at alpha 0.
  EXPECT_EQ(n->label().text(), "공격이 범위를 벗어났습니다.");
}

INSTANTIATE_TEST_SUITE_P(Times, HintLineOnce,
                         ::testing::Values(HintCase{"fullAtQuarter", 0.25, 1},
                                           HintCase{"halfway", 0.75, 0.5f},
                                           HintCase{"goneAfterOneAndAQuarter", 1.25, 0},
                                           HintCase{"staysGone", 3, 0}),
                         CaseName());

TEST(UpperAlertMesseage, AHintSetEveryFrameStaysFullyVisible) {
  Scene scene;
  Node* n = scene.root().AddChild("hint");
  auto* hint = n->AddBehaviour<UpperAlertMesseage>();
  scene.FlushAwake();
  // 180 steps are three seconds, well past the 1.25 after which a hint set once is gone, so each
  // SetText must restart the wait.
  for (int i = 0; i < 180; ++i) {
    hint->SetText("카드를 누른 상태로\n공격할 범위를 선택하세요.");
    scene.Step();
    ASSERT_EQ(n->fadeGroup().alpha, 1) << i;
  }
}

}  // namespace
}  // namespace mino
