#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "fx/TextAutoDisplayer.h"

namespace mino {
namespace {

// The texts shown at each tick (each change of the label) until it stops changing.
std::vector<std::string> TypeOut(const std::string& text, int* ticks = nullptr) {
  Scene scene;
  Node* n = scene.root().AddChild("line");
  n->label().setText(text);
  auto* typer = n->AddBehaviour<TextAutoDisplayer>();
  scene.FlushAwake();
  scene.Step();  // first frame: takes the text and empties the label
  std::vector<std::string> shown;
  uint32_t version = n->label().version();
  int tickCount = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int before = typer->currentTextIndex;
    scene.Step();
    if (typer->currentTextIndex != before) ++tickCount;
    if (n->label().version() != version) {
      version = n->label().version();
      shown.push_back(n->label().text());
    }
  }
  if (ticks) *ticks = tickCount;
  return shown;
}

TEST(TextAutoDisplayer, FiveCharactersNeedSixTicksAndThenStop) {
  int ticks = 0;
  const auto shown = TypeOut("abcde", &ticks);
  EXPECT_EQ(ticks, 6);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "abcde");
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc", "abcd", "abcde"}));
}

TEST(TextAutoDisplayer, CountsKoreanLettersAsCharactersNeverCuttingOne) {
  int ticks = 0;
  const auto shown = TypeOut("회피!", &ticks);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(shown, (std::vector<std::string>{"회", "회피", "회피!"}));
}

TEST(TextAutoDisplayer, ShowsAnEscapeSequenceWholeAndNeverPassesTheEnd) {
  EXPECT_EQ(TypeOut("a\\nb"), (std::vector<std::string>{"a", "a\\n", "a\\nb"}));
  EXPECT_EQ(TypeOut("ab\\"), (std::vector<std::string>{"a", "ab", "ab\\"}));
}

TEST(TextAutoDisplayer, TicksEveryTwentiethOfASecondOnTheExactClock) {
  Scene scene;
  Node* n = scene.root().AddChild("line");
  n->label().setText("xyz");
  auto* typer = n->AddBehaviour<TextAutoDisplayer>();
  scene.FlushAwake();
  scene.Step();  // first frame: takes the text, empties the label
  EXPECT_EQ(n->label().text(), "");
  EXPECT_EQ(typer->fullTextIndex, 3);
  scene.Step();
  scene.Step();  // 0.05 s since the first frame: not over yet
  EXPECT_EQ(typer->currentTextIndex, 0);
  scene.Step();
  EXPECT_EQ(typer->currentTextIndex, 1);
}

}  // namespace
}  // namespace mino
