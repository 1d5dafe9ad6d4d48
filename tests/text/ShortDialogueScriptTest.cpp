#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/VsCharacterPortraitScript.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"
#include "text/ShortDialogueScript.h"

namespace mino {
namespace {

class ShortDialogueScriptTest : public ::testing::Test {
 protected:
  ShortDialogueScript& dialogue() { return *h.hub().shortDialogue; }
  const std::string& Shown() { return dialogue().shortDialogueTextViewer->label().text(); }
  void Show(VsCharacter vs) {
    h.hub().vsCharManager->setCurrentChar(vs);
    dialogue().ShowShortDialogue();
  }
  // Steps until the next typing step has run; returns the frames it took.
  int NextStep() {
    const int before = dialogue().currentTextIndex;
    int frames = 0;
    while (dialogue().currentTextIndex == before && frames < 10) {
      h.Step();
      ++frames;
    }
    return frames;
  }
  Harness h;
};

TEST_F(ShortDialogueScriptTest, TheEndlessRunHasNoLine) {
  Show(VsCharacter::infi);
  EXPECT_FALSE(dialogue().isShortDialogueOn);
  EXPECT_FALSE(dialogue().shortDialogueBox->activeSelf());
  EXPECT_EQ(dialogue().dialogueCount, 0);
}

TEST_F(ShortDialogueScriptTest, BettysLineIsTypedByCharactersAndClosesOnlyWhenPassable) {
  Show(VsCharacter::betty);
  ASSERT_TRUE(dialogue().isShortDialogueOn);
  EXPECT_TRUE(dialogue().shortDialogueBox->activeSelf());
  EXPECT_EQ(dialogue().dialogueCount, 1);
  ASSERT_EQ(dialogue().fullTextIndex, 27);  // the line break counts as one character

  const std::string line(ShortDialogueScript::LineOf(VsCharacter::betty));
  NextStep();
  EXPECT_EQ(Shown(), "");  // the first step shows nothing
  for (int step = 2; step <= 27; ++step) {
    NextStep();
    // Every prefix is whole characters of the line: never half a Korean syllable.
    EXPECT_EQ(line.compare(0, Shown().size(), Shown()), 0);
    EXPECT_TRUE(Shown().empty() || (static_cast<unsigned char>(line[Shown().size()]) & 0xC0) != 0x80);
  }
  EXPECT_NE(Shown(), line);
  NextStep();  // the 28th step
  EXPECT_EQ(Shown(), line);

  // A press before it is passable is ignored.
  h.Press({0, 0});
  h.Release();
  EXPECT_TRUE(dialogue().isShortDialogueOn);
  while (!dialogue().isPassable) NextStep();
  EXPECT_EQ(dialogue().currentTextIndex, dialogue().fullTextIndex + 21);
  EXPECT_TRUE(dialogue().passableMark->activeSelf());
  h.Press({0, 0});
  EXPECT_FALSE(dialogue().isShortDialogueOn);
  EXPECT_FALSE(dialogue().shortDialogueBox->activeSelf());
  EXPECT_FALSE(dialogue().isPassable);
}

// The box names its speaker, typed out each time it opens: a later opponent's name is typed anew,
// never left standing from the last box.
TEST_F(ShortDialogueScriptTest, TheSpeakersNameIsTypedEachTimeTheBoxOpens) {
  const Label& name = dialogue().speakerTextViewer->label();
  for (const auto& [vs, speaker] : {std::pair{VsCharacter::alice, "앨리스"}, std::pair{VsCharacter::ellie, "엘리"}}) {
    Show(vs);
    h.Step(2);
    EXPECT_NE(name.text(), speaker);  // being typed
    h.Hold(0.5f);
    EXPECT_EQ(name.text(), speaker);
    dialogue().shortDialogueBox->SetActive(false);
    h.Step();
  }
}

TEST_F(ShortDialogueScriptTest, EveryOpponentHasItsOwnLine) {
  for (VsCharacter vs : {VsCharacter::alice, VsCharacter::carrol, VsCharacter::dorothy, VsCharacter::ellie}) {
    Show(vs);
    EXPECT_TRUE(dialogue().isShortDialogueOn);
    EXPECT_EQ(dialogue().displayedString, ShortDialogueScript::LineOf(vs));
  }
  EXPECT_EQ(dialogue().dialogueCount, 4);
}

// In alice's last-boss battle the set-up waits on her line: presses while it is being typed, and in
// the second after, close nothing and start nothing; once it has been read a press closes it and
// the battle goes on.
TEST(ShortDialogueInBattle, TheLastBossBattleWaitsUntilItsLineIsReadAndClosed) {
  Harness h;
  BattleLauncher::StartBattle(h.hub(), BattleLauncher::TopFloor(VsCharacter::alice), VsCharacter::alice);
  const ShortDialogueScript& line = *h.hub().shortDialogue;
  const StageManager& stage = *h.hub().stageManager;
  ASSERT_TRUE(h.RunUntil([&] { return line.isShortDialogueOn; }, 60 * 15, "the line after the boss banners"));
  const Vec2 overTheBox = Harness::WorldOf(line.shortDialogueBox);
  int pressesIgnored = 0;
  while (!line.isPassable) {
    h.Tap(overTheBox);
    ++pressesIgnored;
    ASSERT_TRUE(line.isShortDialogueOn) << "closed after " << pressesIgnored << " presses, unread";
    ASSERT_NE(stage.interactiveState(), InteractiveState::interactable);
    ASSERT_LT(pressesIgnored, 60 * 5) << "the line never became passable";
  }
  EXPECT_EQ(line.shortDialogueTextViewer->label().text(), ShortDialogueScript::LineOf(VsCharacter::alice));
  EXPECT_GT(pressesIgnored, 30);  // typed at about 20 characters a second, then a second to read it
  h.Tap(overTheBox);
  EXPECT_FALSE(line.isShortDialogueOn);
  EXPECT_FALSE(line.shortDialogueBox->activeInHierarchy());
  EXPECT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 10,
                         "the battle after the line"));
}

}  // namespace
}  // namespace mino
