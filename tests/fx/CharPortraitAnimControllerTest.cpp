/*
 * Checks the portrait controller, which shows poses by cross-fading two pictures and sliding the
 * whole node. A new pose goes into the buffer picture, fades in against the origin picture, and is
 * handed over to the origin when the fade ends. Attack poses also slide in from the left and fall
 * back to idle after a set time. Portrait builds a fully wired controller for each test.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Node.h"
#include "fx/CharPortraitAnimController.h"
#include "fx/FxSteps.h"

namespace mino {
namespace {

using AnimState = CharPortraitAnimController::AnimState;

struct Portrait {
  Scene scene;
  Node* root;
  Node* origin;
  Node* buffer;
  Node* dying;
  CharPortraitAnimController* c;

  explicit Portrait(uint64_t seed = 1) : scene(seed) {
    root = scene.root().AddChild("portrait");
    // Must come before FlushAwake, because the controller takes the position it wakes at as the
    // rest position to which slides return.
    root->setLocalPosition({-300, 700, 0});
    origin = root->AddChild("origin");
    buffer = root->AddChild("buffer");
    dying = root->AddChild("dying");
    dying->SetActive(false);
    c = root->AddBehaviour<CharPortraitAnimController>();
    c->spriteViewerOrigin = &origin->image();
    c->spriteViewerBuffer = &buffer->image();
    c->spriteViewerOriginCg = &origin->fadeGroup();
    c->spriteViewerBufferCg = &buffer->fadeGroup();
    c->wholeSystemCg = &root->fadeGroup();
    c->dyingEffect = dying;
    c->spriteList = {"idle", "a1", "a2", "a3", "a4"};
    c->slidingSpeed = 4;
    c->slidingAmount = 0.5f;
    c->tempAnimIdlizeTime = 0.6f;
    origin->image().sprite = "idle";
    // Wakes the controller last, once its pictures, groups and settings are in place.
    scene.FlushAwake();
  }
};

TEST(CharPortraitAnimController, TakesItsRestPositionAndHidesTheBufferAtCreation) {
  Portrait p;
  EXPECT_EQ(p.c->pos, (Vec2{-300, 700}));
  EXPECT_EQ(p.buffer->fadeGroup().alpha, 0);
}

TEST(CharPortraitAnimController, AnAttackPoseSlidesInFromTheLeftAndCrossFadesIn) {
  Portrait p;
  p.c->setAnimState(AnimState::attack3);
  EXPECT_EQ(p.buffer->image().sprite, "a3");
  EXPECT_TRUE(p.c->isFrontSliding);
  // The offset starts at 0.5 x 192 = 96 units. One frame at speed 4 closes 4/60 of it and leaves
  // 89.6, so x is -389.6.
  p.scene.Step();
  // Starts slidingAmount x 192 units to the left of its rest.
  EXPECT_NEAR(p.root->localPosition().x, -300 - 0.5f * 192 * (1 - 4.f / 60), 0.01f);
  test::StepSeconds(p.scene, 0.2);
  EXPECT_GT(p.buffer->fadeGroup().alpha, 0.4f);
  // The two alphas add up to 1 during the fade, so one picture gains what the other loses.
  EXPECT_NEAR(p.origin->fadeGroup().alpha + p.buffer->fadeGroup().alpha, 1, 1e-5f);
  test::StepSeconds(p.scene, 0.25);
  // After 28 frames in all the fade is over: the origin has taken the new sprite at full alpha and
  // the buffer is clear for the next pose.
  EXPECT_EQ(p.origin->image().sprite, "a3");
  EXPECT_EQ(p.origin->fadeGroup().alpha, 1);
  EXPECT_EQ(p.buffer->fadeGroup().alpha, 0);
  EXPECT_FLOAT_EQ(p.root->localPosition().x, -300);
}

TEST(CharPortraitAnimController, ATemporaryPoseReturnsToIdleAfterItsTime) {
  Portrait p;
  p.c->SetRandomAttackState();
  ASSERT_NE(p.c->animState(), AnimState::idle);
  // The pose lasts 0.6 s, so it must still be there at 0.5 s and be gone at 0.65 s.
  test::StepSeconds(p.scene, 0.5);
  EXPECT_NE(p.c->animState(), AnimState::idle);
  test::StepSeconds(p.scene, 0.15);
  EXPECT_EQ(p.c->animState(), AnimState::idle);
  EXPECT_FALSE(p.c->isFrontSliding);
  // The state is idle already, but the picture follows later, since the change back to idle is
  // cross-faded as well.
  test::StepSeconds(p.scene, 0.5);
  EXPECT_EQ(p.origin->image().sprite, "idle");
}

TEST(CharPortraitAnimController, RandomAttackNeverIdlesAndFollowsTheRedrawOdds) {
  Portrait p(42);
  std::array<int, 6> counts{};
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    // Going back to idle makes each draw start from the same state instead of from the previous
    // pose.
    p.c->setAnimState(AnimState::idle);
    p.c->SetRandomAttackState();
    ++counts[static_cast<size_t>(p.c->animState())];
  }
  EXPECT_EQ(counts[static_cast<size_t>(AnimState::idle)], 0);
  // Shares of the four attack poses, whose enum values start at 2; they add up to 1. With 20000
  // draws the standard deviation is at most about 0.0035, so the tolerance of 0.015 leaves ample
  // room.
  const double expected[] = {0.25, 0.375, 0.28125, 0.09375};
  for (int pose = 0; pose < 4; ++pose)
    EXPECT_NEAR(counts[static_cast<size_t>(pose) + 2] / double(kDraws), expected[pose], 0.015) << pose;
}

TEST(CharPortraitAnimController, DyingHidesThePortraitAndShowsTheEffect) {
  Portrait p;
  p.c->SetDyingEffect(true);
  EXPECT_TRUE(p.dying->activeSelf());
  EXPECT_EQ(p.root->fadeGroup().alpha, 0);
  p.c->SetDyingEffect(false);
  EXPECT_FALSE(p.dying->activeSelf());
  EXPECT_EQ(p.root->fadeGroup().alpha, 1);
}

TEST(CharPortraitAnimController, ANewPoseMidFadeKeepsThePictureAlreadyFadingIn) {
  Portrait p;
  p.c->setAnimState(AnimState::attack1);
  test::StepSeconds(p.scene, 0.1);
  p.c->setAnimState(AnimState::attack2);
  // The half-faded a1 moves to the origin, replacing idle, and a2 starts in the buffer at alpha 0.
  // Only two pictures exist, so the oldest one is dropped.
  EXPECT_EQ(p.origin->image().sprite, "a1");
  EXPECT_EQ(p.buffer->image().sprite, "a2");
  EXPECT_EQ(p.buffer->fadeGroup().alpha, 0);
}

}  // namespace
}  // namespace mino
