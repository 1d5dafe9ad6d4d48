/*
 * Drives whole games through the bot and turns their outcome into JSON lines and an exit status.
 * Run calls PlayGame once per seed, adds up the numbers in the returned lines and ends with a
 * summary. While the first game is recorded, its inputs go to a tape along with the starting
 * store, the settings and periodic marks of the game's state. Replay rebuilds the game from such a
 * tape, feeds the inputs back at their frames and compares the marks. Recording and replay must
 * therefore set up the scene alike and take marks at the same point of a frame.
 */
#include "bot/AutoplaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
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
#include "engine/MemorySaveStore.h"
#include "scene/BattleInvariants.h"
#include "bot/BotPlayer.h"
#include "bot/GameStateDump.h"
#include "bot/InputTape.h"
#include "bot/RunPlayer.h"
#include "core/EnumNames.h"
#include "core/GameEvent.h"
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

// These words also go on the tape, and Replay accepts exactly "run" and "battle", so renaming one
// here makes existing tapes unplayable unless Replay changes with it.
const char* ModeName(AutoplaySession::Mode mode) { return mode == AutoplaySession::Mode::run ? "run" : "battle"; }

// An unfinished battle leaves the switch and becomes "stall", which Run counts as a failure. A
// battle that merely ran out of its frames ends here too, since this outcome has no "cap".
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

// Marks, RunEnd events and result lines take their floor from here, so the numbers in them can be
// compared with one another.
int FloorOf(const TotalManager& hub) { return hub.menuManager->currentRealFloor; }

// How often a recording marks where the game stands, in frames: a replay that goes another way is
// caught within a second of play.
constexpr int64_t kMarkEvery = 60;

// Where the game stands, in the few numbers any difference in play soon reaches: the random
// source's state above all.
nlohmann::ordered_json MarkOf(GameScene& game) {
  // The keys are part of the tape's format: DifferenceOf looks up the recorded keys by name, so a
  // renamed entry shows up as a difference when an older tape is replayed.
  const TotalManager& hub = game.hub();
  return {{"random", game.scene().random.state()},
          {"state", NameOf(hub.stageManager->interactiveState())},
          {"floor", FloorOf(hub)},
          {"turn", hub.stageManager->turn()},
          {"score", hub.stageManager->score()},
          {"hp", hub.statusManager->hp()},
          {"mp", hub.statusManager->mp()},
          {"level", hub.statusManager->lv()}};
}

// "score 120 (recorded 140), hp 3 (recorded 5)": the marks' differing entries.
std::string DifferenceOf(const nlohmann::ordered_json& replayed, const nlohmann::ordered_json& recorded) {
  // Walks the recorded keys, so an entry found only in the replayed mark is ignored, while one
  // missing from it reads as null and is reported. An empty result means the marks agree.
  std::string told;
  for (const auto& [key, value] : recorded.items()) {
    const nlohmann::ordered_json now = replayed.value(key, nlohmann::ordered_json());
    if (now == value) continue;
    if (!told.empty()) told += ", ";
    told += key + " " + now.dump() + " (recorded " + value.dump() + ")";
  }
  return told;
}

// The kit as the command line names it: {"skills": [...], "artifacts": [...], "cards": [...]},
// each list only when given.
nlohmann::ordered_json KitNames(const BattleLauncher::Kit& kit) {
  nlohmann::ordered_json names = nlohmann::ordered_json::object();
  // A list that was not given writes no field, while one given but empty writes an empty array.
  // KitFromNames keeps that difference when it reads the names back.
  auto list = [&](const char* field, const auto& codes) {
    if (!codes) return;
    names[field] = nlohmann::ordered_json::array();
    for (const auto code : *codes) names[field].push_back(NameOf(code));
  };
  list("skills", kit.skills);
  list("artifacts", kit.artifacts);
  list("cards", kit.cards);
  return names;
}

// The kit back from its names; false when a name is not one the command line takes.
bool KitFromNames(const nlohmann::json& names, BattleLauncher::Kit& kit) {
  if (!names.is_object()) return false;
  // An absent field passes and leaves the kit's list unset. Anything but an array, more than
  // `most` entries, a non-string entry or an unknown name fails. Lists read before a failure stay
  // filled, so the caller has to drop the kit when the result is false.
  auto list = [&](const char* field, auto& codes, auto fromName, size_t most) {
    if (!names.contains(field)) return true;
    const nlohmann::json& given = names[field];
    if (!given.is_array() || given.size() > most) return false;
    // Set before the loop, so that an empty array still yields a list that was given, with nothing
    // in it.
    codes.emplace();
    for (const nlohmann::json& name : given) {
      const auto code = name.is_string() ? fromName(name.get<std::string>()) : std::nullopt;
      if (!code) return false;
      codes->push_back(*code);
    }
    return true;
  };
  // The first list that fails stops the rest. Skills and cards are held to the launcher's limits;
  // SIZE_MAX leaves the number of artifacts open.
  return list("skills", kit.skills, BattleLauncher::OwnableSkillFromName, BattleLauncher::maxSkills) &&
         list("artifacts", kit.artifacts, BattleLauncher::OwnableArtifactFromName, SIZE_MAX) &&
         list("cards", kit.cards, BattleLauncher::CardSpecialFromName, BattleLauncher::maxCards);
}

// Every key the store holds and its value.
nlohmann::json ContentsOf(SqliteSaveStore& store) {
  // A key whose value does not load is left out rather than stored as null.
  nlohmann::json contents = nlohmann::json::object();
  for (const std::string& key : store.Keys())
    if (std::optional<nlohmann::json> value = store.Load(key)) contents[key] = std::move(*value);
  return contents;
}

}  // namespace

AutoplaySession::AutoplaySession(Settings settingsGiven) : settings(std::move(settingsGiven)) {}

// Plays one game from launch to result line. The order of the locals matters: the services are
// declared before the scene that uses them and the bot after it, so the bot, whose destructor
// unsubscribes from the scene's events, goes first and the services last.
nlohmann::ordered_json AutoplaySession::PlayGame(uint64_t seed, SaveStore& save) {
  GameOptions options;
  options.seed = seed;
  options.date = settings.date;
  RecordingAudioOut audio;
  LocalGameService gameService(&save);  // the achievements of the session's games go to its saves
  RecordingApp app;
  GameScene game(options, Services{&audio, &save, &gameService, &app});
  TotalManager& hub = game.hub();
  Event<const GameEvent&>& gameEvents = game.scene().gameEvents;
  events.Listen(game.scene());

  // The bot's own random source takes the low 32 bits of the seed, so the bot's choices repeat
  // with the seed just as the scene's do.
  BotPlayer bot(game, static_cast<uint32_t>(seed));
  // The first game of the session is the one recorded.
  InputTape tape;
  // Run hands out settings.seed + i, so the seeds are equal for i = 0 alone and later games leave
  // the tape file untouched.
  const bool recording = !settings.recordPath.empty() && seed == settings.seed;
  if (recording) {
    // Replay refuses a tape without these three entries. Floor and kit are added for a battle,
    // because a run chooses its floors by playing.
    tape.settings = {{"seed", seed}, {"mode", ModeName(settings.mode)}, {"opponent", settings.opponentName}};
    if (settings.mode == Mode::battle) {
      tape.settings["floor"] = settings.floor;
      tape.settings["kit"] = KitNames(settings.kit);
    }
    tape.store = startingStore;
    bot.tape = &tape;
    // The bot calls this right after a step, so a mark describes the state at the end of that
    // step. Replay compares after its own step for the same reason. Marks fall on frame counts
    // such as 60, 120 and 180.
    bot.onFrame = [&] {
      if (game.scene().time.frameCount % kMarkEvery == 0) tape.AddMark(game.scene().time.frameCount, MarkOf(game));
    };
  }
  // Raised once the event log and the bot are both listening, so both hear the game begin.
  gameEvents.Raise(GameEvent::RunStart{ModeName(settings.mode), settings.opponentName, seed});

  const auto wallStart = std::chrono::steady_clock::now();
  const StageManager& stage = *hub.stageManager;
  DailyChallenge& daily = *hub.dailyChallenge;
  const VsCharacter opponent = settings.daily ? DailyChallenge::OpponentOf(daily.today) : settings.opponent;
  RunPlayer run(game, bot, opponent);
  run.daily = settings.daily;
  std::string error;
  std::string result = "stall";
  // An exception from the game ends this game and not the session: it becomes the result "crash"
  // with its message in the line, and Run goes on to the next seed.
  try {
    if (settings.mode == Mode::battle) {
      if (settings.daily) daily.PrepareToday();
      BattleLauncher::StartBattle(hub, settings.floor, opponent, settings.kit);
      daily.startingDate.clear();
      // The smaller limit wins, so a session's frame limit can shorten a battle but not stretch it
      // past the bot's own maximum.
      result = ResultName(bot.PlayBattle(std::min(BotPlayer::maxBattleFrames, settings.maxFrames)));
    } else {
      result = ResultName(run.PlayRun(settings.maxFrames, BotPlayer::defaultStallFrames));
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Decided before the tape and the dump are written. A failed tape save therefore keeps the
  // result the game earned, yet its "error" entry still makes Run count the game as a failure.
  if (!error.empty()) result = "crash";
  gameEvents.Raise(GameEvent::RunEnd{result, stage.score(), FloorOf(hub)});
  if (recording) {
    tape.settings["result"] = result;
    tape.frames = game.scene().time.frameCount;
    // Marks the final state as well, so a difference arising after the last periodic mark is still
    // found. With 150 frames the marks stand at 60, 120 and 150; with 120 frames the last one is
    // already there and is not doubled.
    if (tape.marks.empty() || tape.marks.back().frame != tape.frames) tape.AddMark(tape.frames, MarkOf(game));
    if (std::string failed; !tape.Save(settings.recordPath, failed)) error = failed;
  }
  if (!settings.dumpStatePath.empty()) GameStateDump::Write(game, settings.dumpStatePath, error);

  // Played time in seconds. The line's speed is this over the wall time: at 60 frames a second,
  // 7200 frames are 120 seconds, and played in half a second they give a speed of 240.
  const double simulated = bot.framesPlayed * static_cast<double>(Time::fixedStep);
  nlohmann::ordered_json line;
  line["seed"] = seed;
  line["opponent"] = settings.opponentName;
  line["mode"] = ModeName(settings.mode);
  line["result"] = result;
  line["floor"] = FloorOf(hub);
  line["score"] = stage.score();
  // The stage counts the turns of its present battle, which is enough for battle mode. A run takes
  // the bot's sum, to which PlayBattle adds when a battle is won or lost.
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
  // Adding a half before the cut rounds to the nearest millisecond: 12.6 becomes 13.1 and is
  // written as 13.
  line["wall_ms"] = static_cast<long long>(wallSeconds * 1000.0 + 0.5);
  line["speed"] = wallSeconds > 0 ? static_cast<long long>(simulated / wallSeconds) : 0;
  // The result doubles as the key, so a stalled game carries "stall" and a capped one "cap", with
  // the report of where it stood as the value.
  if (result == "stall" || result == "cap")
    line[result] = settings.mode == Mode::run ? run.stallReport : bot.stallReport;
  if (!bot.brokenInvariant.empty()) line["invariant"] = bot.brokenInvariant;
  if (!error.empty()) line["error"] = error;
  return line;
}

// Checks the whole tape header before building a scene, so a bad tape ends with a message and
// status 1. After that the loop plays exactly as many frames as were recorded, even when an
// invariant breaks or the marks differ on the way.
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
  // Testing for an unsigned number here is what lets the seed be read as uint64_t further down; a
  // negative, fractional or textual seed is refused.
  if (!recorded.contains("seed") || !recorded["seed"].is_number_unsigned() || !opponent ||
      (mode != "battle" && mode != "run")) {
    std::cerr << "minodungeon: " << replay.tapePath.string()
              << ": the settings need a seed, a mode (battle or run) and an opponent (" << BattleLauncher::OpponentNameList()
              << ")\n";
    return 1;
  }
  // A tape without a floor means floor 1. For a run the value is neither checked nor used.
  const nlohmann::json floorGiven = recorded.value("floor", nlohmann::json(1));
  BattleLauncher::Kit kit;
  // The tests depend on their order: the type is checked before the number is read, and the upper
  // limit is applied before the value is narrowed to int for the floor check. A missing kit reads
  // as an empty object and leaves the three lists unset.
  if (mode == "battle" &&
      (!floorGiven.is_number_integer() || floorGiven.get<int64_t>() > 100'000 ||
       !BattleLauncher::IsFloorOf(*opponent, static_cast<int>(floorGiven.get<int64_t>())) ||
       !KitFromNames(recorded.value("kit", nlohmann::json::object()), kit))) {
    std::cerr << "minodungeon: " << replay.tapePath.string()
              << ": a battle's settings need a floor of the opponent's map and a kit of known skills, artifacts and cards\n";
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
  // The game starts on the store the recording started on, as the recording's own game did.
  MemorySaveStore save;
  // Works on a copy in memory, so whatever the replayed game saves leaves the tape and the
  // player's save folder alone.
  for (const auto& [key, value] : tape.store.items()) save.values[key] = value;
  RecordingAudioOut audio;
  LocalGameService gameService(&save);  // as the recording's: achievements reach the store
  RecordingApp app;
  GameScene game(options, Services{&audio, &save, &gameService, &app});
  Scene& scene = game.scene();
  events.Listen(scene);
  // No bot plays here, so the frame checks that BotPlayer makes during a recording are made by
  // this loop instead.
  BattleInvariants invariants;
  std::string broken;
  const std::string opponentName = recorded["opponent"].get<std::string>();
  scene.gameEvents.Raise(GameEvent::RunStart{mode, opponentName, seed});
  if (mode == "battle") BattleLauncher::StartBattle(game.hub(), static_cast<int>(floorGiven.get<int64_t>()), *opponent, kit);
  size_t next = 0;
  size_t nextMark = 0;
  std::string parted;  // where the replay first went another way than the recording
  // An input was recorded with the frame count before the step that took it in, so it is pushed
  // when the count is the same and before Step. Several inputs of one frame go in together in tape
  // order. Entries must be sorted by frame: one whose frame has already passed would hold back
  // those behind it.
  while (scene.time.frameCount < tape.frames) {
    for (; next < tape.entries.size() && tape.entries[next].frame == scene.time.frameCount; ++next)
      scene.input.Push(tape.entries[next].event);
    game.Step();
    // Keeps the first broken invariant, as later ones are often its consequences.
    if (broken.empty()) broken = invariants.CheckFrame(game.hub());
    // Passes over marks whose frame has gone by and compares the one for this very frame. Just the
    // first difference is kept, since once play has parted the following marks tend to differ too.
    for (; nextMark < tape.marks.size() && tape.marks[nextMark].frame <= scene.time.frameCount; ++nextMark)
      if (parted.empty() && tape.marks[nextMark].frame == scene.time.frameCount)
        if (const std::string differs = DifferenceOf(MarkOf(game), tape.marks[nextMark].state); !differs.empty())
          parted = "frame " + std::to_string(scene.time.frameCount) + ": " + differs;
  }
  const StageManager& stage = *game.hub().stageManager;
  // The result is taken over from the tape for the RunEnd event; the replay does not judge the
  // game's outcome anew.
  const std::string result = recorded.value("result", std::string());
  scene.gameEvents.Raise(GameEvent::RunEnd{result, stage.score(), FloorOf(game.hub())});
  if (!replay.dumpStatePath.empty()) GameStateDump::Write(game, replay.dumpStatePath, error);
  nlohmann::ordered_json line;
  line["replayed"] = replay.tapePath.string();
  line["seed"] = seed;
  line["frames"] = tape.frames;
  line["inputs"] = tape.entries.size();
  if (!parted.empty()) line["parted"] = parted;
  if (!broken.empty()) line["invariant"] = broken;
  if (!error.empty()) line["error"] = error;
  out << line.dump() << std::endl;
  if (!parted.empty())
    std::cerr << "minodungeon: " << replay.tapePath.string() << ": the replay parted from the recording at " << parted
              << "\n";
  return broken.empty() && error.empty() && parted.empty() ? 0 : 1;
}

// Opens the log before the first game, so an unwritable path ends the session before any play. The
// event log and the save folder then serve the session's games one after another.
int AutoplaySession::Run(std::ostream& out) {
  if (!settings.eventLogPath.empty() && !events.Open(settings.eventLogPath)) {
    std::cerr << "minodungeon: cannot write the event log " << settings.eventLogPath << "\n";
    return 1;
  }
  // A save folder is one database for the whole session; without one each game has its own.
  std::unique_ptr<SqliteSaveStore> folderSave;
  if (!settings.saveDir.empty()) folderSave = std::make_unique<SqliteSaveStore>(settings.saveDir);
  // The recorded (first) game starts on what the folder holds, or on an empty store.
  if (!settings.recordPath.empty() && folderSave) startingStore = ContentsOf(*folderSave);
  int wins = 0;
  int capped = 0;
  int failures = 0;
  int saveFailures = 0;
  double floors = 0;
  double scores = 0;
  double simulated = 0;
  double wallMs = 0;
  for (int i = 0; i < settings.games; ++i) {
    // Created inside the loop, so without a save folder each game begins with an empty store and
    // nothing carries over.
    MemorySaveStore memorySave;
    // Seeds count up from the session's: seed 5 with three games plays 5, 6 and 7. A failing game
    // can be played alone by giving its own seed.
    nlohmann::ordered_json line =
        PlayGame(settings.seed + static_cast<uint64_t>(i), folderSave ? *folderSave : static_cast<SaveStore&>(memorySave));
    // Saves in memory never fail; a folder's are counted over the session.
    const int failedSoFar = folderSave ? folderSave->failedSaves() : 0;
    // The folder store keeps a running total, so a game's share is the rise since the previous
    // one: 2 before and 5 after gives 3.
    line["saveFailures"] = failedSoFar - saveFailures;
    saveFailures = failedSoFar;
    out << line.dump() << std::endl;
    const std::string result = line["result"];
    if (result == "win") ++wins;
    if (result == "cap") ++capped;
    // One condition for several troubles, so a game that stalled and also broke an invariant
    // counts once. "loss" and "cap" do not count by themselves.
    if (result == "stall" || result == "crash" || line.contains("invariant") || line.contains("error")) ++failures;
    floors += line["floor"].get<double>();
    scores += line["score"].get<double>();
    simulated += line["frames"].get<double>() * Time::fixedStep;
    wallMs += line["wall_ms"].get<double>();
  }
  // At least 1, so a session of no games reports means of 0 instead of dividing by zero.
  const double games = settings.games > 0 ? settings.games : 1;
  nlohmann::ordered_json summary;
  summary["games"] = settings.games;
  summary["wins"] = wins;
  summary["capped"] = capped;
  summary["failures"] = failures;
  summary["saveFailures"] = saveFailures;
  summary["mean_floor"] = floors / games;
  summary["mean_score"] = scores / games;
  // Total played time over total wall time, so long games weigh more than they would in a mean of
  // the lines' speeds.
  summary["speed"] = wallMs > 0 ? static_cast<long long>(simulated / (wallMs / 1000.0)) : 0;
  out << nlohmann::ordered_json{{"summary", summary}}.dump() << std::endl;
  return failures == 0 && saveFailures == 0 ? 0 : 1;
}

}  // namespace mino
