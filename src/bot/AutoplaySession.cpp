#include "bot/AutoplaySession.h"

#include <chrono>
#include <exception>
#include <iostream>

#include "battle/FieldSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "bot/BotPlayer.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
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

int FloorOf(const TotalManager& hub) { return hub.menuManager ? hub.menuManager->currentRealFloor : 1; }

}  // namespace

AutoplaySession::AutoplaySession(Settings settingsGiven) : settings(std::move(settingsGiven)) {}

nlohmann::ordered_json AutoplaySession::PlayGame(uint64_t seed) {
  GameOptions options;
  options.seed = seed;
  // Every game starts from an empty save kept in memory: bot games never touch the player's saves.
  MemorySaveStore save;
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
  BattleLauncher::StartBattle(hub, 1, settings.opponent);
  const StageManager& stage = *hub.stageManager;
  events.Write(frame(), "battleStart",
               {{"floor", FloorOf(hub)}, {"node", NameOf(stage.currentMapType())}, {"stageLv", stage.stageLv()},
                {"defeatCount", stage.currentDefeatCount()}});
  nlohmann::ordered_json line;
  line["seed"] = seed;
  line["opponent"] = settings.opponentName;
  line["mode"] = ModeName(settings.mode);
  std::string error;
  BotPlayer::Outcome outcome = BotPlayer::Outcome::unfinished;
  try {
    outcome = bot.PlayBattle(maxFramesPerGame);
  } catch (const std::exception& e) {
    error = e.what();
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const char* result = error.empty() ? ResultName(outcome) : "crash";
  if (outcome != BotPlayer::Outcome::unfinished) events.Write(frame(), "battleEnd", {{"result", result}});
  events.Write(frame(), "runEnd", {{"result", result}, {"score", stage.score()}, {"floor", FloorOf(hub)}});

  const double simulated = bot.framesPlayed * static_cast<double>(Time::fixedStep);
  line["result"] = result;
  line["floor"] = FloorOf(hub);
  line["score"] = stage.score();
  line["turns"] = stage.turn();
  line["level"] = hub.statusManager->lv();
  line["cards"] = bot.cardsPlayed;
  line["frames"] = bot.framesPlayed;
  line["wall_ms"] = static_cast<long long>(wallSeconds * 1000.0 + 0.5);
  line["speed"] = wallSeconds > 0 ? static_cast<long long>(simulated / wallSeconds) : 0;
  // The run goes on from the map, where the bot picks no node yet: the won battle ends the game.
  if (settings.mode == Mode::run && outcome == BotPlayer::Outcome::won) line["end"] = "map";
  if (outcome == BotPlayer::Outcome::unfinished) line["stall"] = bot.stallReport;
  if (!bot.brokenInvariant.empty()) line["invariant"] = bot.brokenInvariant;
  if (!error.empty()) line["error"] = error;
  return line;
}

int AutoplaySession::Run(std::ostream& out) {
  if (!settings.eventLogPath.empty() && !events.Open(settings.eventLogPath)) {
    std::cerr << "minodungeon: cannot write the event log " << settings.eventLogPath << "\n";
    return 1;
  }
  int wins = 0;
  int failures = 0;
  double floors = 0;
  double scores = 0;
  double simulated = 0;
  double wallMs = 0;
  for (int i = 0; i < settings.games; ++i) {
    const nlohmann::ordered_json line = PlayGame(settings.seed + static_cast<uint64_t>(i));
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
