#include "bot/AutoplaySession.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <memory>

#include "battle/FieldSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "bot/BotPlayer.h"
#include "bot/RunPlayer.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/SqliteSaveStore.h"
#include "engine/TestDoubles.h"
#include "engine/Time.h"
#include "run/MenuManager.h"
#include "scene/BattleLauncher.h"
#include "scene/GameScene.h"

namespace mino {

namespace {

const char* ModeName(AutoplaySession::Mode mode) { return mode == AutoplaySession::Mode::run ? "run" : "battle"; }

const char* ResultName(BotPlayer::Outcome outcome) {
  switch (outcome) {
    case BotPlayer::Outcome::won: return "win";
    case BotPlayer::Outcome::lost: return "loss";
    case BotPlayer::Outcome::unfinished: break;
  }
  return "stall";
}

// The field slots whose token the aimed piece covers.
nlohmann::json CoveredSlots(const TotalManager& hub) {
  nlohmann::json slots = nlohmann::json::array();
  const auto& field = hub.tokenManager->fieldSlots;
  for (size_t i = 0; i < field.size(); ++i)
    if (field[i]->tokenBelonged && field[i]->tokenBelonged->isCursorOverlapped()) slots.push_back(i);
  return slots;
}

BotPlayer::Outcome OutcomeOf(RunPlayer::Outcome outcome) {
  switch (outcome) {
    case RunPlayer::Outcome::won: return BotPlayer::Outcome::won;
    case RunPlayer::Outcome::lost: return BotPlayer::Outcome::lost;
    case RunPlayer::Outcome::unfinished: break;
  }
  return BotPlayer::Outcome::unfinished;
}

int FloorOf(const TotalManager& hub) { return hub.menuManager ? hub.menuManager->currentRealFloor : 1; }

}  // namespace

AutoplaySession::AutoplaySession(Settings settingsGiven) : settings(std::move(settingsGiven)) {}

nlohmann::ordered_json AutoplaySession::PlayGame(uint64_t seed, SaveStore& save) {
  GameOptions options;
  options.seed = seed;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp app;
  GameScene game(options, Services{&audio, &save, &gameService, &app});
  TotalManager& hub = game.hub();
  auto frame = [&game] { return static_cast<long long>(game.scene().time.frameCount); };

  BotPlayer bot(game, static_cast<uint32_t>(seed));
  bot.onCardUsed = [&](const TetrisCardScript& card) {
    const TetrisCardDataStruct& data = card.currentCardData();
    events.Write(frame(), "cardUsed",
                 {{"kind", NameOf(data.minoType)}, {"rotation", static_cast<int>(data.minoRotation)},
                  {"power", data.minoPower}, {"special", NameOf(data.special)}, {"slots", CoveredSlots(hub)}});
  };
  events.Write(frame(), "runStart", {{"mode", ModeName(settings.mode)}, {"opponent", settings.opponentName}, {"seed", seed}});

  const auto wallStart = std::chrono::steady_clock::now();
  const StageManager& stage = *hub.stageManager;
  RunPlayer run(game, bot, settings.opponent);
  std::string error;
  BotPlayer::Outcome outcome = BotPlayer::Outcome::unfinished;
  try {
    if (settings.mode == Mode::battle) {
      BattleLauncher::StartBattle(hub, 1, settings.opponent);
      events.Write(frame(), "battleStart",
                   {{"floor", FloorOf(hub)}, {"node", NameOf(stage.currentMapType())}, {"stageLv", stage.stageLv()},
                    {"defeatCount", stage.currentDefeatCount()}});
      outcome = bot.PlayBattle(BotPlayer::maxBattleFrames);
    } else {
      outcome = OutcomeOf(run.PlayRun(maxFramesPerGame, BotPlayer::defaultStallFrames));
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const char* result = error.empty() ? ResultName(outcome) : "crash";
  if (settings.mode == Mode::battle && outcome != BotPlayer::Outcome::unfinished)
    events.Write(frame(), "battleEnd", {{"result", result}});
  events.Write(frame(), "runEnd", {{"result", result}, {"score", stage.score()}, {"floor", FloorOf(hub)}});

  const double simulated = bot.framesPlayed * static_cast<double>(Time::fixedStep);
  nlohmann::ordered_json line;
  line["seed"] = seed;
  line["opponent"] = settings.opponentName;
  line["mode"] = ModeName(settings.mode);
  line["result"] = result;
  line["floor"] = FloorOf(hub);
  line["score"] = stage.score();
  line["turns"] = settings.mode == Mode::battle ? stage.turn() : bot.turnsPlayed;
  line["level"] = hub.statusManager->lv();
  line["cards"] = bot.cardsPlayed;
  if (settings.mode == Mode::run) {
    line["battles_won"] = run.battlesWon;
    line["rewards_taken"] = run.rewardsTaken;
    line["power_ups"] = run.powerUpsBought;
  }
  line["frames"] = bot.framesPlayed;
  line["wall_ms"] = static_cast<long long>(wallSeconds * 1000.0 + 0.5);
  line["speed"] = wallSeconds > 0 ? static_cast<long long>(simulated / wallSeconds) : 0;
  if (outcome == BotPlayer::Outcome::unfinished)
    line["stall"] = settings.mode == Mode::run ? run.stallReport : bot.stallReport;
  if (!bot.brokenInvariant.empty()) line["invariant"] = bot.brokenInvariant;
  if (!error.empty()) line["error"] = error;
  return line;
}

int AutoplaySession::Run(std::ostream& out) {
  if (!settings.eventLogPath.empty() && !events.Open(settings.eventLogPath)) {
    std::cerr << "minodungeon: cannot write the event log " << settings.eventLogPath << "\n";
    return 1;
  }
  // A save folder is one database for the whole session; without one each game has its own.
  std::unique_ptr<SaveStore> folderSave;
  if (!settings.saveDir.empty()) folderSave = std::make_unique<SqliteSaveStore>(settings.saveDir);
  int wins = 0;
  int failures = 0;
  double floors = 0;
  double scores = 0;
  double simulated = 0;
  double wallMs = 0;
  for (int i = 0; i < settings.games; ++i) {
    MemorySaveStore memorySave;
    const nlohmann::ordered_json line =
        PlayGame(settings.seed + static_cast<uint64_t>(i), folderSave ? *folderSave : static_cast<SaveStore&>(memorySave));
    out << line.dump() << std::endl;
    const std::string result = line["result"];
    if (result == "win") ++wins;
    if (result == "stall" || result == "crash" || line.contains("invariant")) ++failures;
    floors += line["floor"].get<double>();
    scores += line["score"].get<double>();
    simulated += line["frames"].get<double>() * Time::fixedStep;
    wallMs += line["wall_ms"].get<double>();
  }
  const double games = settings.games > 0 ? settings.games : 1;
  nlohmann::ordered_json summary;
  summary["games"] = settings.games;
  summary["wins"] = wins;
  summary["failures"] = failures;
  summary["mean_floor"] = floors / games;
  summary["mean_score"] = scores / games;
  summary["speed"] = wallMs > 0 ? static_cast<long long>(simulated / (wallMs / 1000.0)) : 0;
  out << nlohmann::ordered_json{{"summary", summary}}.dump() << std::endl;
  return failures == 0 ? 0 : 1;
}

}  // namespace mino
