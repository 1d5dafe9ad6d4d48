#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "battle/CursorScript.h"
#include "bot/BotPlayer.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "engine/SqliteSaveStore.h"
#include "fx/FrameFlashScript.h"
#include "run/MenuManager.h"
#include "run/QuitConfirmScript.h"
#include "run/SettingsManager.h"
#include "save/SaveLoadManager.h"
#include "scene/BattleLauncher.h"
#include "services/AchievementPanelScript.h"
#include "services/LeaderboardPanelScript.h"
#include "core/SFXManager.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

constexpr int kSettleFrames = 120;           // the menu's first page has slid in
constexpr int kSetupLimit = 60 * 30;         // a battle's setup is over long before
constexpr int kBattleFrameLimit = 60 * 60 * 12;

SettingsManager& Settings(Harness& h) { return *h.hub().settingsManager; }
StageManager& Stage(Harness& h) { return *h.hub().stageManager; }

void ToInteractable(Harness& h, int& frames) {
  for (frames = 0; Stage(h).interactiveState() != InteractiveState::interactable && frames < kSetupLimit; ++frames) h.Step();
}

// A battle of floor 1 with the battle screen ready for a card.
void StartBattle(Harness& h) {
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::infi);
  int frames = 0;
  ToInteractable(h, frames);
  ASSERT_EQ(Stage(h).interactiveState(), InteractiveState::interactable);
}

Vec2 FirstHandCard(Harness& h) {
  for (HandSlotScript* holder : h.hub().tetrisCardManager->handSlots)
    if (holder->tetrisCardBelonged) return Harness::WorldOf(&holder->tetrisCardBelonged->node());
  ADD_FAILURE() << "an empty hand";
  return {};
}

void OpenWithGear(Harness& h, int gear) {
  h.Tap(Harness::WorldOf(Settings(h).gears[static_cast<size_t>(gear)]));
  ASSERT_TRUE(Settings(h).isPanelOpen());
}

// ---- the panel ----------------------------------------------------------------------------

// The menu's gear opens the panel; its buttons change each setting, the panel shows it, and
// both the close button and the done button put it away.
TEST(SettingsPanel, TheMenuGearOpensAPanelWhoseButtonsChangeEachSetting) {
  Harness h;
  h.Step(kSettleFrames);
  OpenWithGear(h, 0);
  Node* box = Settings(h).panel->Find("box");
  auto tap = [&](const char* name) { h.Tap(Harness::WorldOf(box->Find(name))); };
  tap("musicDown");
  tap("musicDown");
  tap("soundDown");
  tap("soundUp");
  tap("soundUp");  // already full: stays at 100
  tap("speed4");
  tap("shakeButton");
  tap("flashButton");
  const SettingsData& s = Settings(h).settings();
  EXPECT_EQ(s.musicVolume, 80);
  EXPECT_EQ(s.soundVolume, 100);
  EXPECT_EQ(s.gameSpeed, 4);
  EXPECT_FALSE(s.screenShake);
  EXPECT_FALSE(s.flashes);
  EXPECT_EQ(Settings(h).musicValueViewer->text(), "80%");
  EXPECT_FLOAT_EQ(Settings(h).musicBar->fillAmount, 0.8f);
  EXPECT_EQ(Settings(h).shakeValueViewer->text(), "꺼짐");
  EXPECT_EQ(h.scene().time.timeScale, 0) << "paused while the panel is open";

  tap("closeButton");
  EXPECT_FALSE(Settings(h).isPanelOpen());
  EXPECT_EQ(h.scene().time.timeScale, 4);
  OpenWithGear(h, 0);
  tap("doneButton");
  EXPECT_FALSE(Settings(h).isPanelOpen());
}

// Volume steps stop at both ends.
TEST(SettingsPanel, VolumesStayBetweenSilentAndFull) {
  Harness h;
  for (int i = 0; i < 12; ++i) Settings(h).OnMusicStep(-1);
  EXPECT_EQ(Settings(h).settings().musicVolume, 0);
  for (int i = 0; i < 12; ++i) Settings(h).OnSoundStep(+1);
  EXPECT_EQ(Settings(h).settings().soundVolume, 100);
  Settings(h).OnSpeedSelected(3);  // not a speed the panel offers
  EXPECT_EQ(Settings(h).settings().gameSpeed, 1);
}

// In battle the panel holds the game: a press on a hand card under it picks nothing, time
// stands still, and once closed the same press picks the card.
TEST(SettingsPanel, WhileOpenInBattleTheFieldTakesNoPresses) {
  Harness h;
  StartBattle(h);
  OpenWithGear(h, 1);
  const double before = h.scene().time.time;
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  const Vec2 card = FirstHandCard(h);
  h.Press(card);
  h.Step(30);
  EXPECT_EQ(cards.currentSelectedCard, nullptr);
  h.Release(card);
  EXPECT_EQ(h.scene().time.time, before);

  Settings(h).ClosePanel();
  h.Press(card);
  EXPECT_NE(cards.currentSelectedCard, nullptr);
  h.Release(card);
}

// ---- what each setting does ----------------------------------------------------------------

// The music volume scales every track the game plays, a playing one at once; the sound volume
// scales every clip.
TEST(Settings, VolumesReachTheSoundOutput) {
  Harness h;
  h.Step(kSettleFrames);  // the menu's track plays at full volume
  ASSERT_FLOAT_EQ(h.audio.volumes[0], 1);
  for (int i = 0; i < 5; ++i) Settings(h).OnMusicStep(-1);
  EXPECT_FLOAT_EQ(h.audio.volumes[0], 0.5f);
  h.Step(10);
  EXPECT_FLOAT_EQ(h.audio.volumes[0], 0.5f) << "the game's own volume is untouched, the knob applies";

  for (int i = 0; i < 7; ++i) Settings(h).OnSoundStep(-1);
  h.hub().sfxManager->PlaySfx(0);
  ASSERT_FALSE(h.audio.clipVolumes.empty());
  EXPECT_NEAR(h.audio.clipVolumes.back(), 0.3f, 1e-6);
}

// With the shake off a shake asked for moves nothing; a shake under way stops with the switch.
TEST(Settings, ScreenShakeOffKeepsThePictureStill) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "shake on" : "shake off");
    Harness h;
    if (!on) Settings(h).OnShakeToggled();
    h.hub().SetShakeCam(0.15f);
    bool moved = false;
    for (int i = 0; i < 9; ++i) {
      h.Step();
      moved = moved || h.scene().camera.shake != Vec2{};
    }
    EXPECT_EQ(moved, on);
  }
  Harness h;
  h.hub().SetShakeCam(1.f);
  h.Step();
  Settings(h).OnShakeToggled();
  h.Step();
  EXPECT_EQ(h.scene().camera.shake, Vec2{});
}

// Flashes off: the status frames do not flash on damage, the field does not flash red on the
// tokens' turn, and the aimed card's warning does not blink.
TEST(Settings, FlashesOffRemovesEveryFlash) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "flashes on" : "flashes off");
    Harness h(3);
    StartBattle(h);
    if (!on) Settings(h).OnFlashToggled();
    StatusManager& status = *h.hub().statusManager;
    status.TakeDamage(1);
    EXPECT_EQ(status.damagedFlash->cg->alpha > 0, on);

    // A turn of the tokens flashes the field red.
    BotPlayer player(h.game(), 3);
    float red = 0;
    ASSERT_TRUE(player.PlayOneCard());
    for (int i = 0; i < kSetupLimit && Stage(h).interactiveState() != InteractiveState::interactable; ++i) {
      h.Step();
      red = std::max(red, h.hub().tokenManager->fieldRedFlashCg->alpha);
    }
    EXPECT_EQ(red > 0, on);
  }
}

// ---- game speed ----------------------------------------------------------------------------

struct BattleResult {
  BotPlayer::Outcome outcome;
  int cards, hp, score, kills, turn;
  uint64_t randomState;
  int waitFrames;  // the setup and the first turn: frames with nothing but waits and flights
  bool operator==(const BattleResult& o) const {
    return outcome == o.outcome && cards == o.cards && hp == o.hp && score == o.score && kills == o.kills &&
           turn == o.turn && randomState == o.randomState;
  }
};

constexpr float kHoldSeconds = 0.6f;  // past the half second a card must be held, in game time

constexpr float kSettleSeconds = 0.3f;  // the piece has followed the pointer by then, at any speed

// Waits `seconds` of game time, however many frames that takes at this speed.
void WaitGameTime(Harness& h, BotPlayer& player, float seconds) {
  const double until = h.scene().time.time + seconds;
  while (h.scene().time.time < until) player.StepChecked();
}

// The slot centres and the points between neighbours, row by row: every piece fits on one.
std::vector<Vec2> FieldPoints(Harness& h) {
  const auto& slots = h.hub().tokenManager->fieldSlots;
  std::vector<Vec2> points;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Vec2 at = Harness::WorldOf(&slots[i]->node());
    points.push_back(at);
    if (i % 4 != 3) points.push_back((at + Harness::WorldOf(&slots[i + 1]->node())) / 2);
    if (i + 4 < slots.size()) points.push_back((at + Harness::WorldOf(&slots[i + 4]->node())) / 2);
    if (i % 4 != 3 && i + 5 < slots.size()) points.push_back((at + Harness::WorldOf(&slots[i + 5]->node())) / 2);
  }
  return points;
}

// The leftmost card put where it first fits, each move given the same game time to settle and
// the card held the same game time at any speed: the player's inputs are the same in game time,
// only the frames between them differ.
bool PlayLeftmostCard(Harness& h, BotPlayer& player) {
  player.Press(FirstHandCard(h));
  const CursorScript& cursor = *h.hub().cursorScript;
  bool fits = false;
  if (cursor.cursorState() == CursorScript::CursorState::tetrisCardAiming) {
    for (Vec2 p : FieldPoints(h)) {
      player.MoveTo(p);
      WaitGameTime(h, player, kSettleSeconds);
      if (cursor.isFitInFullfield()) break;
    }
    while (cursor.clickTimer < kHoldSeconds) player.StepChecked();
    fits = cursor.isFitInFullfield();
  }
  player.Release();
  return fits;
}

BattleResult PlayAtSpeed(uint32_t seed, int speed) {
  Harness h(seed);
  Settings(h).OnSpeedSelected(speed);
  BotPlayer player(h.game(), seed);
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::infi);
  int setup = 0, firstTurn = 0, cards = 0;
  ToInteractable(h, setup);
  cards += PlayLeftmostCard(h, player) ? 1 : 0;
  ToInteractable(h, firstTurn);
  BotPlayer::Outcome outcome = BotPlayer::Outcome::unfinished;
  for (int frame = 0; frame < kBattleFrameLimit && outcome == BotPlayer::Outcome::unfinished; ++frame) {
    const StageManager& stage = Stage(h);
    if (stage.isBattleTransition()) {
      player.StepChecked();
    } else if (stage.interactiveState() == InteractiveState::menu) {
      outcome = BotPlayer::Outcome::lost;
    } else if (stage.interactiveState() == InteractiveState::mapping) {
      outcome = BotPlayer::Outcome::won;
    } else if (stage.interactiveState() == InteractiveState::interactable) {
      cards += PlayLeftmostCard(h, player) ? 1 : 0;
    } else {
      player.StepChecked();
    }
  }
  EXPECT_NE(outcome, BotPlayer::Outcome::unfinished);
  EXPECT_EQ(player.brokenInvariant, "");
  return {outcome, cards, h.hub().statusManager->hp(), Stage(h).score(), Stage(h).enemyKillCount,
          Stage(h).turn(), h.scene().random.state(), setup + firstTurn};
}

// The same seed and the same player give the same battle at 4x, card for card, down to the
// random source's last draw; its waits and flights take a quarter of the frames (each wait
// rounds up to a whole frame, hence the margin).
TEST(Settings, FourTimesSpeedPlaysTheSameBattleFourTimesFaster) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const BattleResult normal = PlayAtSpeed(seed, 1);
    const BattleResult fast = PlayAtSpeed(seed, 4);
    EXPECT_TRUE(normal == fast) << "cards " << normal.cards << "/" << fast.cards << ", hp " << normal.hp << "/"
                                << fast.hp << ", score " << normal.score << "/" << fast.score << ", turn "
                                << normal.turn << "/" << fast.turn;
    const double ratio = static_cast<double>(normal.waitFrames) / fast.waitFrames;
    EXPECT_GT(ratio, 3.5) << normal.waitFrames << " / " << fast.waitFrames;
    EXPECT_LT(ratio, 4.5) << normal.waitFrames << " / " << fast.waitFrames;
  }
}

// ---- keeping the settings -------------------------------------------------------------------

// Settings written by one scene are there in the next one on the same save folder.
TEST(Settings, SurviveARestart) {
  const TempFolder folder("settings-restart");
  const std::filesystem::path& dir = folder.path;
  SettingsData chosen;
  {
    SqliteSaveStore store(dir);
    Harness h;
    Services services{&h.audio, &store, &h.gameService, &h.app};
    GameScene game(GameOptions{}, services);
    SettingsManager& s = *game.hub().settingsManager;
    s.OnMusicStep(-1);
    s.OnSoundStep(-1);
    s.OnSoundStep(-1);
    s.OnSpeedSelected(2);
    s.OnFlashToggled();
    chosen = s.settings();
  }
  SqliteSaveStore store(dir);
  RecordingAudioOut audio;
  GameScene game(GameOptions{}, Services{&audio, &store, nullptr, nullptr});
  EXPECT_EQ(game.hub().settingsManager->settings(), chosen);
  EXPECT_EQ(game.scene().time.timeScale, 2);
  game.Step();
  game.hub().sfxManager->PlaySfx(0);
  EXPECT_NEAR(audio.clipVolumes.back(), 0.8f, 1e-6);
}

// A stored record that fails its check is kept aside, and the defaults stand.
TEST(Settings, ABadRecordIsKeptAsideAndTheDefaultsStand) {
  MemorySaveStore stored;
  stored.values[SettingsData::key] = nlohmann::json{{"musicVolume", 50}, {"gameSpeed", 3}};
  Harness h(1, stored);
  EXPECT_EQ(Settings(h).settings(), SettingsData{});
  EXPECT_FALSE(h.save.HasKey(SettingsData::key));
  ASSERT_EQ(h.save.setAside.size(), 1u);
  EXPECT_EQ(h.save.setAside[0].first, SettingsData::key);
}

// ---- the window's requests ---------------------------------------------------------------

// Esc asks before quitting; Esc again or cancel closes the question; quit leaves the game.
TEST(QuitConfirm, EscAsksFirst) {
  Harness h;
  h.Step(kSettleFrames);
  QuitConfirmScript& q = *Settings(h).quitConfirm;
  h.game().OnBackPressed();
  EXPECT_TRUE(q.isOpen());
  EXPECT_EQ(h.scene().time.timeScale, 0);
  h.game().OnBackPressed();
  EXPECT_FALSE(q.isOpen());
  EXPECT_EQ(h.scene().time.timeScale, 1);

  h.game().OnBackPressed();
  h.Tap(Harness::WorldOf(q.box->Find("box")->Find("cancelButton")));
  EXPECT_FALSE(q.isOpen());
  EXPECT_FALSE(h.app.quit);

  h.game().OnBackPressed();
  h.Tap(Harness::WorldOf(q.box->Find("box")->Find("quitButton")));
  EXPECT_TRUE(h.app.quit);
}

// The back key closes what is in front before it asks to quit: each panel, then the question.
TEST(QuitConfirm, BackClosesThePanelInFrontFirst) {
  struct Case {
    const char* panel;
    std::function<void(Harness&)> open;
    std::function<const Node*(Harness&)> node;
  };
  const Case cases[] = {
      {"achievements", [](Harness& h) { h.hub().Find<AchievementPanelScript>()->Open(); },
       [](Harness& h) -> const Node* { return h.hub().Find<AchievementPanelScript>()->panel; }},
      {"leaderboard", [](Harness& h) { h.hub().Find<LeaderboardPanelScript>()->Open(); },
       [](Harness& h) -> const Node* { return h.hub().Find<LeaderboardPanelScript>()->panel; }},
      {"settings", [](Harness& h) { Settings(h).OpenPanel(); }, [](Harness& h) -> const Node* { return Settings(h).panel; }},
  };
  for (const Case& c : cases) {
    Harness h;
    h.Step(kSettleFrames);
    QuitConfirmScript& q = *Settings(h).quitConfirm;
    c.open(h);
    h.Step();
    ASSERT_TRUE(c.node(h)->activeInHierarchy()) << c.panel;
    h.game().OnBackPressed();
    h.Step(kSettleFrames);
    EXPECT_FALSE(c.node(h)->activeInHierarchy()) << c.panel;
    EXPECT_FALSE(q.isOpen()) << c.panel;
    h.game().OnBackPressed();
    EXPECT_TRUE(q.isOpen()) << c.panel;
    c.open(h);  // a panel opened under the question: the question still closes first
    h.game().OnBackPressed();
    EXPECT_FALSE(q.isOpen()) << c.panel;
    EXPECT_TRUE(c.node(h)->activeInHierarchy()) << c.panel;
  }
}

// Out of focus the game stands still and the field takes no presses (what it saves: FocusLoss).
TEST(WindowFocus, PausesTheGameAndTheField) {
  Harness b;
  StartBattle(b);
  b.game().SetWindowFocused(false);
  EXPECT_EQ(b.scene().time.timeScale, 0);
  TetrisCardManager& cards = *b.hub().tetrisCardManager;
  b.Press(FirstHandCard(b));
  EXPECT_EQ(cards.currentSelectedCard, nullptr);
  b.Release();
  b.game().SetWindowFocused(true);
  EXPECT_EQ(b.scene().time.timeScale, 1);
}

}  // namespace
}  // namespace mino
