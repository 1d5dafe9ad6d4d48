#include "bot/AutoplaySession.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>

#include "battle/FieldSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "battle/BattleInvariants.h"
#include "bot/BotPlayer.h"
#include "bot/EventWatcher.h"
#include "bot/GameStateDump.h"
#include "bot/InputTape.h"
#include "bot/RunPlayer.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/SqliteSaveStore.h"
#include "engine/TestDoubles.h"
#include "engine/Time.h"
#include "run/DailyChallenge.h"
#include "run/MenuManager.h"
#include "scene/BattleLauncher.h"
#include "scene/GameScene.h"
#include "services/LocalGameService.h"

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

// A run still climbing when its frames ran out is no fault of the game: "cap", not "stall".
const char* ResultName(RunPlayer::Outcome outcome) {
  switch (outcome) {
    case RunPlayer::Outcome::won: return "win";
    case RunPlayer::Outcome::lost: return "loss";
    case RunPlayer::Outcome::capped: return "cap";
    case RunPlayer::Outcome::unfinished: break;
  }
  return "stall";
}

int FloorOf(const TotalManager& hub) { return hub.menuManager ? hub.menuManager->currentRealFloor : 1; }

}  // namespace

AutoplaySession::AutoplaySession(Settings settingsGiven) : settings(std::move(settingsGiven)) {}

nlohmann::ordered_json AutoplaySession::PlayGame(uint64_t seed, SaveStore& save) {
  GameOptions options;
  options.seed = seed;
  options.date = settings.date;
  RecordingAudioOut audio;
  LocalGameService gameService(&save);  // the achievements of the session's games go to its saves
  RecordingApp app;
  GameScene game(options, Services{&audio, &save, &gameService, &app});
  TotalManager& hub = game.hub();
  auto frame = [&game] { return static_cast<long long>(game.scene().time.frameCount); };

  BotPlayer bot(game, static_cast<uint32_t>(seed));
  EventWatcher watcher(game, events);
  if (events.isOpen()) bot.onFrame = [&watcher] { watcher.Observe(); };
  // The first game of the session is the one recorded.
  InputTape tape;
  const bool recording = !settings.recordPath.empty() && seed == settings.seed;
  if (recording) {
    tape.settings = {{"seed", seed}, {"mode", ModeName(settings.mode)}, {"opponent", settings.opponentName}};
    bot.tape = &tape;
  }
  events.Write(frame(), "runStart", {{"mode", ModeName(settings.mode)}, {"opponent", settings.opponentName}, {"seed", seed}});

  const auto wallStart = std::chrono::steady_clock::now();
  const StageManager& stage = *hub.stageManager;
  DailyChallenge& daily = *hub.Find<DailyChallenge>();
  const VsCharacter opponent = settings.daily ? DailyChallenge::OpponentOf(daily.today) : settings.opponent;
  RunPlayer run(game, bot, opponent);
  run.daily = settings.daily;
  std::string error;
  std::string result = "stall";
  try {
    if (settings.mode == Mode::battle) {
      if (settings.daily) daily.PrepareToday();
      BattleLauncher::StartBattle(hub, 1, opponent);
      daily.startingDate.clear();
      result = ResultName(bot.PlayBattle(std::min(BotPlayer::maxBattleFrames, settings.maxFrames)));
    } else {
      result = ResultName(run.PlayRun(settings.maxFrames, BotPlayer::defaultStallFrames));
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (!error.empty()) result = "crash";
  events.Write(frame(), "runEnd", {{"result", result}, {"score", stage.score()}, {"floor", FloorOf(hub)}});
  if (recording) {
    tape.settings["result"] = result;
    tape.frames = game.scene().time.frameCount;
    if (std::string failed; !tape.Save(settings.recordPath, failed)) error = failed;
  }
  if (!settings.dumpStatePath.empty()) GameStateDump::Write(game, settings.dumpStatePath, error);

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
  line["skills"] = bot.skillsUsed;
  if (settings.mode == Mode::run) {
    line["battles_won"] = run.battlesWon;
    line["rewards_taken"] = run.rewardsTaken;
    line["power_ups"] = run.powerUpsBought;
  }
  line["frames"] = bot.framesPlayed;
  line["wall_ms"] = static_cast<long long>(wallSeconds * 1000.0 + 0.5);
  line["speed"] = wallSeconds > 0 ? static_cast<long long>(simulated / wallSeconds) : 0;
  if (result == "stall" || result == "cap")
    line[result] = settings.mode == Mode::run ? run.stallReport : bot.stallReport;
  if (!bot.brokenInvariant.empty()) line["invariant"] = bot.brokenInvariant;
  if (!error.empty()) line["error"] = error;
  return line;
}

int AutoplaySession::Replay(const ReplaySettings& replay, std::ostream& out) {
  InputTape tape;
  std::string error;
  if (!tape.Load(replay.tapePath, error)) {
    std::cerr << "minodungeon: " << error << "\n";
    return 1;
  }
  const nlohmann::json& recorded = tape.settings;
  const auto opponent = BattleLauncher::OpponentFromName(recorded.value("opponent", std::string()));
  const std::string mode = recorded.value("mode", std::string());
  if (!recorded.contains("seed") || !recorded["seed"].is_number_unsigned() || !opponent ||
      (mode != "battle" && mode != "run")) {
    std::cerr << "minodungeon: " << replay.tapePath.string()
              << ": the settings need a seed, a mode (battle or run) and an opponent (" << BattleLauncher::OpponentNameList()
              << ")\n";
    return 1;
  }
  EventLog events;
  if (!replay.eventLogPath.empty() && !events.Open(replay.eventLogPath)) {
    std::cerr << "minodungeon: cannot write the event log " << replay.eventLogPath << "\n";
    return 1;
  }
  const uint64_t seed = recorded["seed"].get<uint64_t>();
  GameOptions options;
  options.seed = seed;
  MemorySaveStore save;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp app;
  GameScene game(options, Services{&audio, &save, &gameService, &app});
  Scene& scene = game.scene();
  auto frame = [&scene] { return static_cast<long long>(scene.time.frameCount); };
  EventWatcher watcher(game, events);
  BattleInvariants invariants;
  std::string broken;
  events.Write(frame(), "runStart", {{"mode", mode}, {"opponent", recorded["opponent"]}, {"seed", seed}});
  if (mode == "battle") BattleLauncher::StartBattle(game.hub(), 1, *opponent);
  size_t next = 0;
  while (scene.time.frameCount < tape.frames) {
    for (; next < tape.entries.size() && tape.entries[next].frame == scene.time.frameCount; ++next)
      scene.input.Push(tape.entries[next].event);
    game.Step();
    if (events.isOpen()) watcher.Observe();
    if (broken.empty()) broken = invariants.CheckFrame(game.hub());
  }
  const StageManager& stage = *game.hub().stageManager;
  events.Write(frame(), "runEnd", {{"result", recorded.value("result", std::string())}, {"score", stage.score()},
                                   {"floor", FloorOf(game.hub())}});
  if (!replay.dumpStatePath.empty()) GameStateDump::Write(game, replay.dumpStatePath, error);
  nlohmann::ordered_json line;
  line["replayed"] = replay.tapePath.string();
  line["seed"] = seed;
  line["frames"] = tape.frames;
  line["inputs"] = tape.entries.size();
  if (!broken.empty()) line["invariant"] = broken;
  if (!error.empty()) line["error"] = error;
  out << line.dump() << std::endl;
  return broken.empty() && error.empty() ? 0 : 1;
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
  int capped = 0;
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
    if (result == "cap") ++capped;
    if (result == "stall" || result == "crash" || line.contains("invariant") || line.contains("error")) ++failures;
    floors += line["floor"].get<double>();
    scores += line["score"].get<double>();
    simulated += line["frames"].get<double>() * Time::fixedStep;
    wallMs += line["wall_ms"].get<double>();
  }
  const double games = settings.games > 0 ? settings.games : 1;
  nlohmann::ordered_json summary;
  summary["games"] = settings.games;
  summary["wins"] = wins;
  summary["capped"] = capped;
  summary["failures"] = failures;
  summary["mean_floor"] = floors / games;
  summary["mean_score"] = scores / games;
  summary["speed"] = wallMs > 0 ? static_cast<long long>(simulated / (wallMs / 1000.0)) : 0;
  out << nlohmann::ordered_json{{"summary", summary}}.dump() << std::endl;
  return failures == 0 ? 0 : 1;
}

}  // namespace mino
