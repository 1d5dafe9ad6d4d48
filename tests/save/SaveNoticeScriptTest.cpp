#include "save/SaveNoticeScript.h"

#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "support/Harness.h"

namespace mino {
namespace {

const char* const kDamaged = "저장 파일이 손상되어 백업에서 복구했습니다.";
const char* const kFailed = "저장에 실패했습니다.";

TEST(SaveNoticeScriptTest, EachNoticeIsShownInTurnUntilItsTimeIsUpOrItIsPressed) {
  MemorySaveStore saves;
  saves.notices = {kDamaged, kFailed};
  Harness h(1, saves, Harness::Launch::firstFrame);
  Node* banner = h.scene().root().Find("interface")->Find("overlay")->Find("saveNotice")->Find("banner");
  const Label& text = banner->Find("textViewer")->label();

  h.Step();  // the first frame: the menu is there, and so is the notice
  ASSERT_TRUE(banner->activeInHierarchy());
  EXPECT_EQ(text.text(), kDamaged);
  h.Hold(SaveNoticeScript::shownSeconds - 0.5f);
  EXPECT_TRUE(banner->activeInHierarchy());
  h.Hold(0.5f);
  EXPECT_FALSE(banner->activeInHierarchy());

  h.Step();  // the next one follows
  ASSERT_TRUE(banner->activeInHierarchy());
  EXPECT_EQ(text.text(), kFailed);
  // A press on the banner closes it and does not reach the title under it.
  h.Tap(Harness::WorldOf(banner));
  EXPECT_FALSE(banner->activeInHierarchy());
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::menu);

  h.Hold(SaveNoticeScript::shownSeconds);
  EXPECT_FALSE(banner->activeInHierarchy());  // nothing more to tell
}

}  // namespace
}  // namespace mino
