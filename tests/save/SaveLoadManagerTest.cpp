/*
 * Tests saving, continuing and ending runs through the game's SaveLoadManager inside a full
 * harness. State is set on the hub's managers, a save or load call moves it to or from the store
 * that the scene's services point at, and the tests then inspect the store, the managers and the
 * icons or labels on screen. Some tests swap that store for a SQLite one or for one that fails on
 * demand, and put the harness's own back before theirs is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "core/ObjectPooler.h"
#include "engine/MemorySaveStore.h"
#include "engine/SaveChange.h"
#include "engine/SqliteSaveStore.h"
#include "engine/TestDoubles.h"
#include "run/MapButtonScript.h"
#include "run/RewardManager.h"
#include "save/RunRecord.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

// Each test gets a fresh harness and so starts with an empty in-memory store.
class SaveLoadManagerTest : public ::testing::Test {
 protected:
  // Ends a run against `vs` with `score` on `floor`; returns whether a first win was recorded.
  bool EndRun(VsCharacter vs, int score, int floor, bool won) {
    // SaveHighScoreForInfinite is told only whether the run was won. It takes the opponent, floor
    // and score from the managers, so they must be set before the call.
    h.hub().menuManager->setCurrentVsChar(vs);
    h.hub().menuManager->currentRealFloor = floor;
    h.hub().stageManager->setScore(score);
    return h.hub().saveLoadManager->SaveHighScoreForInfinite(won);
  }
  // Reads through the manager, so it follows whichever store the services point at when it is
  // called.
  HighScoreData Stored(VsCharacter vs) { return h.hub().saveLoadManager->LoadSpecificHighScoreData(vs); }
  const std::string& Label(Node* n) { return n->label().text(); }

  Harness h;
};

TEST_F(SaveLoadManagerTest, KeysAreTheOpponentsNames) {
  EXPECT_EQ(SaveLoadManager::HighScoreKey(VsCharacter::infi), "highScoreinfi");
  EXPECT_EQ(SaveLoadManager::HighScoreKey(VsCharacter::dorothy), "highScoredorothy");
}

TEST_F(SaveLoadManagerTest, AFirstEndlessRunRecordsItsScoreAndFloor) {
  // A score of 0 must still create a record, with the floor reached.
  EXPECT_FALSE(EndRun(VsCharacter::infi, 0, 4, false));
  ASSERT_TRUE(h.save.HasKey("highScoreinfi"));
  EXPECT_EQ(Stored(VsCharacter::infi), (HighScoreData{0, 4, "", false}));
  // The score went to the leaderboard.
  ASSERT_EQ(h.gameService.scores.size(), 1u);
  EXPECT_EQ(h.gameService.scores[0], std::make_pair(std::string("leaderboard_highscore"), 0LL));
}

TEST_F(SaveLoadManagerTest, TheBetterOrEqualScoreIsKeptAndThePreviousBestShown) {
  // The record goes from 100 on floor 5 to 100 on floor 7, and the run of 40 on floor 9 leaves it
  // there. Score and floor are replaced together or not at all.
  EndRun(VsCharacter::infi, 100, 5, false);
  EndRun(VsCharacter::infi, 100, 7, false);  // equal: this run's floor replaces the stored one
  EXPECT_EQ(Stored(VsCharacter::infi)._floor, 7);
  EndRun(VsCharacter::infi, 40, 9, false);  // worse: kept as it was
  EXPECT_EQ(Stored(VsCharacter::infi), (HighScoreData{100, 7, "", false}));
  // The end-of-run panel shows the best as it stood before this run.
  const EndGameScoreIndicatorScript& view = *h.hub().endGameScoreViewer;
  EXPECT_EQ(Label(view.hiScoreViewer), "100");
  EXPECT_EQ(Label(view.hiFloorViewer), "(7F)");
}

TEST_F(SaveLoadManagerTest, OnlyTheFirstWinOverAnOpponentOpensTheReward) {
  // The result is true only when the run was won and the record was not yet marked as beaten.
  // Score and floor follow the better run while the mark, once set, stays: 900 on floor 6 from a
  // lost run replaces 350 on floor 13 but keeps isClear.
  EXPECT_TRUE(EndRun(VsCharacter::alice, 300, 13, true));
  EXPECT_FALSE(EndRun(VsCharacter::alice, 350, 13, true));
  // A later lost run with a higher score keeps the opponent beaten.
  EXPECT_FALSE(EndRun(VsCharacter::alice, 900, 6, false));
  EXPECT_EQ(Stored(VsCharacter::alice), (HighScoreData{900, 6, "", true}));
  // A win with a worse score still marks the record and keeps the better score.
  EXPECT_FALSE(EndRun(VsCharacter::betty, 500, 3, false));
  EXPECT_TRUE(EndRun(VsCharacter::betty, 10, 16, true));
  EXPECT_EQ(Stored(VsCharacter::betty), (HighScoreData{500, 3, "", true}));
}

TEST_F(SaveLoadManagerTest, AMissingRecordLoadsEmpty) {
  EXPECT_EQ(Stored(VsCharacter::ellie), HighScoreData{});
}

// A store whose writes can be made to fail, counting the batches it is given.
class FlakyStore : public MemorySaveStore {
 public:
  // Looked at on each write, so a test can let one save through and fail the next.
  bool failing = false;
  std::vector<std::vector<SaveChange>> commits;
  bool Save(const std::string& key, const nlohmann::json& value) override {
    return !failing && MemorySaveStore::Save(key, value);
  }
  bool Commit(const std::vector<SaveChange>& changes) override {
    // Recorded before the outcome is decided, so refused batches are counted as well.
    commits.push_back(changes);
    // When failing, the base class is never reached, so the stored values stay exactly as they
    // were.
    return !failing && MemorySaveStore::Commit(changes);
  }
};

// A run in play: three floors, the middle one current, and numbers the status setters alone
// would not keep (a maximum above the level's own, hp below it, a level-rise artifact owned).
void SetUpRun(Harness& h) {
  TotalManager& hub = h.hub();
  MenuManager& menu = *hub.menuManager;
  menu.currentGameMode = GameMode::normal;
  menu.setCurrentVsChar(VsCharacter::carrol);
  menu.ClearMapButton();
  // Nodes are made from the top of the map down: the last boss gets index 0, the skill reward 1
  // and the battle 2. That makes setCurrentFloor(1) below pick the middle one.
  menu.MakeMapButton(MapButtonDataClass::MapButtonType::lastBoss, 1);
  menu.MakeMapButton(MapButtonDataClass::MapButtonType::skillReward, 10);
  menu.MakeMapButton(MapButtonDataClass::MapButtonType::battle, 8);
  menu.CalcFloorLvAuto(1.5f);
  menu.currentRealFloor = 2;
  hub.stageManager->currentInventory = {{{TetrisCardData::SpecialType::fireStrike, 2, 1}},
                                        {{ArtifactDataClass::ArtifactCode::rare_alice, 3}},
                                        {SkillDataClass::SkillCode::rotate}};
  StatusManager& status = *hub.statusManager;
  // The level is set before the maximum, and the maximum before hp, so that the explicit 31 and 12
  // are the last values written and hp 12 already fits under its maximum.
  status.setLv(3);
  status.setExp(5.5f);
  status.setMaxHp(31);
  status.setHp(12);
  hub.stageManager->setScore(420);
  menu.setCurrentFloor(1);
  hub.rewardManager->saveData.skillList = {SkillDataClass::SkillCode::refresh, SkillDataClass::SkillCode::powerUp,
                                           SkillDataClass::SkillCode::rotate};
}

// Reads the slot straight from the store, past the manager. An empty slot and one that does not
// decode both give nullopt, and the fault text is dropped.
std::optional<LocalSaveData> Slot(SaveStore& store) {
  std::string fault;
  auto value = store.Load("localSaveData");
  return value ? RunRecord::Decode(*value, fault) : std::nullopt;
}

// Saving and continuing through each kind of store.
class RunSlotTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      // The process id keeps test processes running side by side out of each other's folders.
      // Whatever an earlier process with the same id left behind is removed before the store
      // opens.
      folder = std::filesystem::temp_directory_path() / ("mino-run-slot-" + std::to_string(::getpid()));
      std::filesystem::remove_all(folder);
      sqlite = std::make_unique<SqliteSaveStore>(folder);
      h.scene().services.save = sqlite.get();
    }
  }
  void TearDown() override {
    // The order matters: the services must stop pointing at the SQLite store before it is
    // destroyed, and the store must close its database before the folder is deleted. The folder
    // path is empty for the in-memory case, so nothing is removed then.
    h.scene().services.save = &h.save;
    sqlite.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  SaveStore& store() { return *h.scene().services.save; }

  Harness h;
  std::filesystem::path folder;
  std::unique_ptr<SqliteSaveStore> sqlite;
};

TEST_P(RunSlotTest, AContinuedRunResumesExactlyAsSaved) {
  SetUpRun(h);
  ASSERT_TRUE(h.hub().saveLoadManager->SaveDataToLocal());
  const std::optional<LocalSaveData> saved = Slot(store());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->hp, 12);
  EXPECT_EQ(saved->maxHp, 31);
  EXPECT_EQ(saved->mapList.size(), 3u);

  // Another run in between: a fresh player, another map, other choices, a cooling card.
  TotalManager& hub = h.hub();
  // Everything the save should bring back is first overwritten; otherwise the checks after loading
  // would pass on values left over from SetUpRun.
  hub.menuManager->ClearMapButton();
  hub.menuManager->MakeMapButton(MapButtonDataClass::MapButtonType::battle, 3);
  hub.statusManager->setLv(1);
  hub.statusManager->setExp(0);
  hub.stageManager->setScore(0);
  hub.rewardManager->saveData = {};
  hub.tetrisCardManager->deckCooltimed.resize(2);

  ASSERT_TRUE(hub.saveLoadManager->LoadDataFromLocal());
  const StatusManager& status = *hub.statusManager;
  EXPECT_EQ(status.lv(), 3);
  EXPECT_FLOAT_EQ(status.exp(), 5.5f);
  EXPECT_EQ(status.maxHp(), 31);
  EXPECT_EQ(status.hp(), 12);
  EXPECT_EQ(hub.stageManager->score(), 420);
  EXPECT_EQ(hub.menuManager->currentVsChar(), VsCharacter::carrol);
  EXPECT_EQ(hub.menuManager->currentFloor(), 1);
  EXPECT_EQ(hub.rewardManager->saveData, saved->rewardSaveData);  // the choices offered before quitting
  // The two cooling cards belong to the run in between, so loading has to clear them.
  EXPECT_TRUE(hub.tetrisCardManager->deckCooltimed.empty());
  ASSERT_EQ(hub.menuManager->mapButtonList.size(), 3u);
  // Index 1 matches the saved currentFloor of 1.
  EXPECT_TRUE(hub.menuManager->mapButtonList[1]->currentMapButtonData().isCurrent);
  // The slot holds the complete run again, as it was.
  EXPECT_EQ(Slot(store()), saved);
}

INSTANTIATE_TEST_SUITE_P(Stores, RunSlotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_F(SaveLoadManagerTest, ABadSlotIsKeptAsideAndTreatedAsMissing) {
  // One field alone is not a record: the others are missing, so decoding refuses it.
  h.save.values["localSaveData"] = {{"hp", 5}};
  const int lv = h.hub().statusManager->lv();
  EXPECT_FALSE(h.hub().saveLoadManager->LoadDataFromLocal());
  EXPECT_FALSE(h.save.HasKey("localSaveData"));
  ASSERT_EQ(h.save.setAside.size(), 1u);
  EXPECT_EQ(h.save.setAside[0].first, "localSaveData");
  EXPECT_EQ(h.hub().statusManager->lv(), lv);  // nothing reached the game
  EXPECT_FALSE(h.hub().menuManager->hasSavedRun());
}

TEST_F(SaveLoadManagerTest, TheEndOfARunIsOneWrite) {
  FlakyStore store;
  // A default run is enough here, since only the slot's presence is checked.
  store.values["localSaveData"] = RunRecord::Encode(LocalSaveData{});
  store.values["savedSp"] = 5;
  h.scene().services.save = &store;
  EXPECT_TRUE(EndRun(VsCharacter::alice, 144, 13, true));
  ASSERT_EQ(store.commits.size(), 1u);
  // The three changes are the best record, the points and the removal of the run slot. Sharing one
  // batch, they succeed or fail together.
  EXPECT_EQ(store.commits[0].size(), 3u);
  // The score of 144 earns 12 points on top of the 5 stored, giving 17.
  EXPECT_EQ(store.Load("savedSp"), nlohmann::json(5 + 12));
  EXPECT_FALSE(store.HasKey("localSaveData"));
  EXPECT_EQ(Stored(VsCharacter::alice), (HighScoreData{144, 13, "", true}));

  // A write that fails changes none of the three.
  store.values["localSaveData"] = RunRecord::Encode(LocalSaveData{});
  store.failing = true;
  // This would be a first win over betty, but it is not reported as one because the write failed.
  EXPECT_FALSE(EndRun(VsCharacter::betty, 500, 9, true));
  EXPECT_EQ(store.Load("savedSp"), nlohmann::json(17));
  EXPECT_TRUE(store.HasKey("localSaveData"));
  EXPECT_FALSE(store.HasKey("highScorebetty"));
  // The local store ends with this function while the harness lives on, so the services must let
  // go of it first.
  h.scene().services.save = &h.save;
}

TEST_F(SaveLoadManagerTest, AFailedSaveIsNeverShownDone) {
  FlakyStore store;
  h.scene().services.save = &store;
  SetUpRun(h);
  SaveLoadManager& saves = *h.hub().saveLoadManager;
  ASSERT_TRUE(saves.SaveDataToLocal());
  const nlohmann::json good = *store.Load("localSaveData");
  // Makes the failed save differ from the good one, so the last comparison would notice an
  // overwrite.
  h.hub().stageManager->setScore(999);
  store.failing = true;
  EXPECT_FALSE(saves.SaveDataToLocal());
  EXPECT_TRUE(saves.savingMark->activeSelf());
  // The mark turns for wait1 seconds whatever the outcome, and only then gives way to the done or
  // failed icon; the extra 0.1 s carries the test past that switch.
  h.Hold(saves.wait1 + 0.1f);
  EXPECT_FALSE(saves.saveDoneIcon->activeSelf());
  EXPECT_TRUE(saves.saveFailedIcon->activeSelf());
  EXPECT_EQ(store.Load("localSaveData"), good);  // the last good save stays
  h.scene().services.save = &h.save;
}

TEST_F(SaveLoadManagerTest, ASecondSaveRestartsTheMark) {
  SetUpRun(h);
  SaveLoadManager& saves = *h.hub().saveLoadManager;
  saves.SaveDataToLocal();
  h.Hold(1.0f);
  saves.SaveDataToLocal();
  h.Hold(1.0f);  // 2 s after the first save, 1 s after the second: still turning
  EXPECT_TRUE(saves.savingIcon->activeSelf());
  EXPECT_FALSE(saves.saveDoneIcon->activeSelf());
  // Now 1.5 s after the second save, which is long enough to finish. A timer still counting from
  // the first save would have shown the done icon at the 2 s check already.
  h.Hold(0.5f);
  EXPECT_TRUE(saves.saveDoneIcon->activeSelf());
}

TEST_F(SaveLoadManagerTest, TheEndlessBoardReadsTheRecord) {
  Node& label = *h.hub().interfaceRoot->AddChild("board");
  h.hub().menuManager->infiniteModeHighScoreTextViewer = &label;
  h.hub().saveLoadManager->LoadHighScoreForInfinite();
  // With no record the board shows 0 and no floor; after the run below the score is still 0, but
  // the floor appears, so the two cases can be told apart.
  EXPECT_EQ(label.label().text(), "최고기록 : 0");
  EndRun(VsCharacter::infi, 0, 6, false);
  h.hub().saveLoadManager->LoadHighScoreForInfinite();
  EXPECT_EQ(label.label().text(), "최고기록 : 0(6층)");
  h.hub().menuManager->infiniteModeHighScoreTextViewer = nullptr;
}

TEST_F(SaveLoadManagerTest, TheNextOpponentOpensOnceBeaten) {
  Node& label = *h.hub().interfaceRoot->AddChild("board");
  Node& button = *h.hub().interfaceRoot->AddChild("nextOpponent");
  EndRun(VsCharacter::alice, 10, 3, false);
  h.hub().saveLoadManager->ApplyHighScoreToBoard("highScorealice", &label, &button);
  EXPECT_FALSE(button.button().interactable);
  // The win scores worse than the earlier loss, 5 against 10, so the button opens while the label
  // keeps 10 and floor 3.
  EndRun(VsCharacter::alice, 5, 13, true);
  h.hub().saveLoadManager->ApplyHighScoreToBoard("highScorealice", &label, &button);
  EXPECT_TRUE(button.button().interactable);
  EXPECT_EQ(label.label().text(), "최고기록 : 10(3층)");
}

}  // namespace
}  // namespace mino
