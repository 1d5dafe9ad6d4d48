#include "app/Program.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <vector>

#include "core/ContentLoader.h"
#include "engine/Camera.h"
#include "engine/LocalTime.h"
#include "engine/MemorySaveStore.h"
#include "engine/SaveFolderLock.h"
#include "engine/SqliteSaveStore.h"
#include "core/TotalManager.h"
#include "run/DailyChallenge.h"
#include "engine/sdl/FixedStepClock.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/MainLoop.h"
#include "engine/sdl/OffscreenTarget.h"
#include "scene/PlayServiceBuilder.h"
#include "bot/ScreenPreset.h"
#include "engine/sdl/PointerFilter.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/SdlMessageBox.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowIcon.h"
#include "services/SoundBook.h"
#include "services/SoundLoader.h"
#include "services/Synthesiser.h"
#include "services/WavFile.h"
#include "scene/BattleLauncher.h"
#include "bot/AutoplaySession.h"
#include "bot/GameStateDump.h"
#include "bot/MonkeyPlayer.h"
#include "engine/TestDoubles.h"

namespace mino {

namespace {

constexpr Color background = Color::Rgb(0x14121C);
// Bounds a headless run that gives no --frames; otherwise only a quit request would end its loop.
constexpr int headlessFrames = 600;
// One step runs before the picture unless --frames says otherwise; --frames 0 draws the scene just
// as it was set up.
constexpr int screenshotFrames = 1;
constexpr double kUnfocusedWait = 0.05;  // seconds between looks at the events while out of focus

// The pictures' icon names and their emoji, as the content lists them.
IconTable IconsOf(const Content& content) {
  IconTable icons;
  for (const auto& [name, emoji] : content.icons) icons.Set(name, emoji);
  return icons;
}

void DrawFrame(GameScene& game, SdlRenderer& renderer, const Letterbox& box, Vec2 output) {
  renderer.BeginFrame(box, static_cast<int>(output.x), static_cast<int>(output.y));
  renderer.Clear(background);
  game.Draw(renderer);
  renderer.EndFrame();
}

}  // namespace

int Program::Run() {
  try {
    if (options.checkContent) return CheckContent();
    if (!options.exportAudio.empty()) return ExportAudio();
    if (!options.exportIcon.empty()) return ExportIcon();
    if (options.headless) std::clog << "minodungeon: headless, so the game runs silent\n";
    // Bot games keep their saves in memory unless given a folder: they neither touch nor wait for
    // the player's saves.
    if (!options.replay.empty()) return AutoplaySession::Replay({options.replay, options.logEvents, options.dumpState}, std::cout);
    if (options.monkey) return RunMonkey();
    if (options.autoplay && options.saveDir.empty()) return RunAutoplay();
    if (!PrepareSaveDir()) return 1;
    if (options.autoplay) return RunAutoplay();
    OpenSaveStore();  // throws SaveFolderBusy while another copy plays on the same folder
    if (options.headless) return RunHeadless();
    if (!options.screenshot.empty()) return RunScreenshot();
    return RunWindow();
  } catch (const SaveFolderBusy& e) {
    std::cerr << "minodungeon: " << e.what() << "\n";
    // A copy started from the desktop has no terminal: it says so in a window of its own.
    if (!options.headless && options.screenshot.empty() && !options.autoplay)
      SdlMessageBox::ShowError("미노 던전", "미노 던전이 이미 실행 중입니다.\n열려 있는 게임 창을 이용하거나, 그 창을 닫은 뒤 다시 시작해 주세요.");
  } catch (const std::exception& e) {
    // ContentError (file, row, field), FontError (which package), SDL failures: one line each.
    std::cerr << "minodungeon: " << e.what() << "\n";
  }
  return 1;
}

GameOptions Program::gameOptions() const {
  GameOptions g;
  g.seed = options.seed;
  g.debug = options.debug;
  g.date = options.date;
  return g;
}

void Program::StartRequestedBattle(GameScene& game) const {
  // The command line has checked the opponent and the floor.
  if (!options.battle) return;
  if (options.opponent == CommandLine::dailyOpponent) {
    DailyChallenge& daily = *game.hub().dailyChallenge;
    daily.PrepareToday();
    BattleLauncher::StartBattle(game.hub(), *options.battle, DailyChallenge::OpponentOf(daily.today), options.kit);
    daily.startingDate.clear();
    return;
  }
  BattleLauncher::StartBattle(game.hub(), *options.battle, *BattleLauncher::OpponentFromName(options.opponent), options.kit);
}

// The pointers are borrowed from this Program, so save and gameService must exist before the call.
// audio is taken as it stands at that moment; it stays null in headless and screenshot mode.
Services Program::services() { return Services{audio, save.get(), gameService.get(), &app}; }

// An exception that got out of here would reach Run() and end the program. Caught, it becomes a
// null result, for which RunWindow() makes no sound loader.
std::unique_ptr<SdlAudioOut> Program::OpenSound() {
  try {
    return std::make_unique<SdlAudioOut>(Synthesiser::sampleRate);
  } catch (const std::exception& e) {
    std::clog << "minodungeon: no sound device (" << e.what() << "), so the game runs silent\n";
  }
  return nullptr;
}

// Writes the tracks, then the clips, and stops with status 1 at the first failure; files written
// before it stay on disk.
int Program::ExportAudio() const {
  // The error code keeps create_directories from throwing. A folder that could not be made shows
  // as a failed write below, where the message can name the file.
  std::error_code ec;
  std::filesystem::create_directories(options.exportAudio, ec);
  auto write = [&](const std::string& name, const std::vector<int16_t>& pcm) {
    const std::filesystem::path path = options.exportAudio / (name + ".wav");
    std::string error;
    if (!WavFile::Write(path, pcm, Synthesiser::sampleRate, error)) {
      std::cerr << "minodungeon: cannot write " << path.string() << ": " << error << "\n";
      return false;
    }
    // The cast to double keeps the fraction: half as many samples as sampleRate prints as 0.5 s.
    std::cout << "wrote " << path.string() << " (" << static_cast<double>(pcm.size()) / Synthesiser::sampleRate
              << " s)\n";
    return true;
  };
  for (int t = 0; t < SoundBook::trackCount; ++t)
    if (!write(SoundBook::TrackName(t), SoundBook::Track(t))) return 1;
  for (int c = 0; c < SoundBook::clipCount; ++c)
    if (!write(SoundBook::ClipName(c), SoundBook::Clip(c))) return 1;
  return 0;
}

int Program::ExportIcon() const {
  std::string error;
  if (!WindowIcon::WritePng(options.exportIcon, WindowIcon::installSize, error)) {
    std::cerr << "minodungeon: cannot write the icon: " << error << "\n";
    return 1;
  }
  return 0;
}

// A screenshot without --save-dir keeps to memory: it then neither depends on the player's saves
// nor is refused while the game is being played.
void Program::OpenSaveStore() {
  if (!options.screenshot.empty() && options.saveDir.empty()) save = std::make_unique<MemorySaveStore>();
  else save = std::make_unique<SqliteSaveStore>(SaveFolder());
  // Made after save because it takes the raw pointer. The header declares save first, so on
  // destruction gameService goes before the store it points to.
  gameService = std::make_unique<LocalGameService>(
      save.get(), options.offline ? LocalGameService::SignInPlan::offline : LocalGameService::SignInPlan::online);
}

std::filesystem::path Program::SaveFolder() const {
  if (!options.saveDir.empty()) return options.saveDir;
  // SDL makes the folder. When it cannot (no home, a read-only disk) the path stays empty and
  // the game goes on, every save failing and the player told so.
  char* pref = SDL_GetPrefPath("minodungeon", "minodungeon");
  // The path copies the characters, so SDL's string can be freed straight away; SDL_free accepts
  // null too.
  std::filesystem::path folder = pref ? pref : "";
  SDL_free(pref);
  return folder;
}

bool Program::PrepareSaveDir() const {
  if (options.saveDir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(options.saveDir, ec);
  // Tests ec, not the return value, which is also false when the folder already exists.
  if (ec) {
    std::cerr << "minodungeon: cannot use the save folder " << options.saveDir.string() << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

// There is no failure branch because LoadContent() throws on bad content and Run() makes that
// status 1. Reaching the counts means the content loaded.
int Program::CheckContent() const {
  const std::filesystem::path folder = gameOptions().contentDir;
  const Content content = LoadContent(folder);
  std::cout << "folder " << folder.string() << "\n"
            << "tokens " << content.tokens.size() << "\n"
            << "skills " << content.skills.size() << "\n"
            << "artifacts " << content.artifacts.size() << "\n"
            << "specials " << content.specials.size() << "\n";
  return 0;
}

int Program::RunAutoplay() const {
  AutoplaySession::Settings settings;
  settings.games = *options.autoplay;
  settings.mode = options.mode == "run" ? AutoplaySession::Mode::run : AutoplaySession::Mode::battle;
  settings.daily = options.opponent == CommandLine::dailyOpponent;
  settings.date = options.date;
  // Checked by the command line; the day's opponent is the scene's to say.
  settings.opponent = settings.daily ? VsCharacter::infi : *BattleLauncher::OpponentFromName(options.opponent);
  settings.opponentName = options.opponent;
  settings.seed = options.seed;
  settings.floor = options.battle.value_or(1);
  settings.kit = options.kit;
  settings.eventLogPath = options.logEvents;
  settings.saveDir = options.saveDir;
  settings.recordPath = options.record;
  settings.dumpStatePath = options.dumpState;
  return AutoplaySession(settings).Run(std::cout);
}

// The soak keeps its saves in memory, as the bot does, so a seed replays it alone.
int Program::RunMonkey() const {
  MemorySaveStore save;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp quitIgnored;
  GameScene game(gameOptions(), Services{&audio, &save, &gameService, &quitIgnored});
  MonkeyPlayer monkey(game, options.seed);
  const auto start = std::chrono::steady_clock::now();
  const std::string broken = monkey.Play(*options.monkey);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  nlohmann::ordered_json line;
  line["seed"] = options.seed;
  line["frames"] = monkey.framesPlayed;
  line["gestures"] = monkey.gestures;
  line["battles"] = monkey.battles;
  line["turns"] = monkey.turns;
  line["screens"] = monkey.screensSeen;
  // A long soak that never reached a screen has left part of the game untried: a failure.
  const std::vector<std::string> missed = monkey.ScreensMissed();
  const bool shortOfScreens = monkey.framesPlayed >= MonkeyPlayer::longSoakFrames && !missed.empty();
  if (shortOfScreens) line["missed"] = missed;
  line["wall_ms"] = static_cast<long long>(wallSeconds * 1000.0 + 0.5);
  if (!broken.empty()) line["invariant"] = broken;
  std::cout << line.dump() << std::endl;
  if (shortOfScreens)
    std::cerr << "minodungeon: the soak of " << monkey.framesPlayed << " frames never reached "
              << nlohmann::json(missed).dump() << "\n";
  if (!options.dumpState.empty()) {
    if (std::string error; !GameStateDump::Write(game, options.dumpState, error)) std::cerr << "minodungeon: " << error << "\n";
  }
  return broken.empty() && !shortOfScreens ? 0 : 1;
}

int Program::RunHeadless() {
  GameScene game(gameOptions(), services());
  PlayServiceBuilder::ConnectDisplays(*gameService, game.playServicePanels());
  StartRequestedBattle(game);
  const int frames = options.FramesOr(headlessFrames);
  for (int i = 0; i < frames && !app.quitRequested(); ++i) game.Step();
  if (std::string error; !options.dumpState.empty() && !GameStateDump::Write(game, options.dumpState, error)) {
    std::cerr << "minodungeon: " << error << "\n";
    return 1;
  }
  return 0;
}


int Program::RunScreenshot() {
  SdlLibrary sdl(false);
  FontSet fonts(FindFonts());
  GameScene game(gameOptions(), services());
  PlayServiceBuilder::ConnectDisplays(*gameService, game.playServicePanels());
  if (options.battle) StartRequestedBattle(game);
  else ScreenPreset::Show(game, options.screen);
  const IconTable icons = IconsOf(game.content());
  const Vec2 size = Camera::screenSize;
  OffscreenTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
  SdlRenderer renderer(target.renderer(), fonts, icons, target.surface());
  const int frames = options.FramesOr(screenshotFrames);
  for (int i = 0; i < frames && !app.quitRequested(); ++i) game.Step();
  DrawFrame(game, renderer, Letterbox::Fit(size), size);
  std::string error;
  if (!target.SavePng(options.screenshot, error)) {
    std::cerr << "minodungeon: cannot write the screenshot: " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << options.screenshot.string() << " (" << target.width() << " x " << target.height()
            << ", after " << frames << (frames == 1 ? " frame)\n" : " frames)\n");
  return 0;
}

// A window's game: what it is made of, and one pass of its loop a frame.
class Program::WindowSession : public MainLoop::Body {
 public:
  explicit WindowSession(Program& program);
  ~WindowSession() override { program.SavePlacement(*window); }
  std::optional<double> Frame() override;

 private:
  Program& program;
  SdlLibrary sdl{true};
  std::unique_ptr<SdlAudioOut> sound = OpenSound();
  std::optional<SoundLoader> sounds;
  FontSet fonts{FindFonts()};
  std::unique_ptr<GameScene> game;
  IconTable icons;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<PointerFilter> pointer;
  FixedStepClock clock{Time::fixedStep};
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  double refresh = 0;
  uint64_t last = 0;
  int64_t stepped = 0;
  bool focused = true;
};

Program::WindowSession::WindowSession(Program& p) : program(p) {
  if (sound) sounds.emplace(*sound, program.options.battle ? 1 : 0);  // the track heard first is made first
  program.audio = sound.get();
  game = std::make_unique<GameScene>(program.gameOptions(), program.services());
  PlayServiceBuilder::ConnectDisplays(*program.gameService, game->playServicePanels());
  program.StartRequestedBattle(*game);
  icons = IconsOf(game->content());
  window = std::make_unique<SdlWindow>("미노 던전", program.LoadPlacement());
  renderer = std::make_unique<SdlRenderer>(window->renderer(), fonts, icons);
  pointer = std::make_unique<PointerFilter>(game->scene().input);
  refresh = window->refreshSeconds();
  last = SDL_GetPerformanceCounter();
}

std::optional<double> Program::WindowSession::Frame() {
  auto seconds = [&](uint64_t from, uint64_t to) { return static_cast<double>(to - from) / ticksPerSecond; };
  if (program.app.quitRequested() || !window->PumpEvents(*pointer)) return std::nullopt;
  if (window->TakeBackPress()) game->OnBackPressed();
  if (window->TakeStateDumpPress()) program.WriteStateDump(*game);
  if (window->focused() != focused) {
    focused = window->focused();
    game->SetWindowFocused(focused);
    if (!focused) program.SavePlacement(*window);  // the session may end out of focus (a logout)
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  // Out of focus the game stands still: no steps, and no catching up on the time away.
  const int steps = focused ? clock.Advance(seconds(last, now)) : 0;
  last = now;
  for (int i = 0; i < steps && !program.app.quitRequested(); ++i, ++stepped) game->Step();
  if (sounds) sounds->Deliver();
  if (program.options.frames && stepped >= *program.options.frames) return std::nullopt;
  // With vsync every loop draws and presenting paces it; without, only a changed frame is drawn.
  // Uncovered, resized or restored, the window may have lost the picture a software renderer
  // keeps: all of it is drawn again.
  const bool exposed = window->TakeRedraw();
  if (exposed) renderer->RedrawAll();
  const bool draw = exposed || steps > 0 || window->vsync();
  if (draw) {
    DrawFrame(*game, *renderer, window->letterbox(), window->outputSize());
    window->Present();
  }
  // Never loop faster than the display refreshes or the game steps: a vsync that does not
  // block (some drivers do not) would otherwise spin and queue frames.
  return (!focused ? kUnfocusedWait : window->vsync() ? refresh : clock.untilNextStep()) -
         seconds(now, SDL_GetPerformanceCounter());
}

int Program::RunWindow() {
  MainLoop::Run(std::make_unique<WindowSession>(*this));
  return 0;
}

// F12: what --dump-state writes, into the save folder under the time of the press, for a bug
// report. Where it went, or why it could not, is printed.
void Program::WriteStateDump(GameScene& game) const {
  const std::filesystem::path folder = SaveFolder();
  if (folder.empty()) {
    std::cerr << "minodungeon: no save folder to write the state dump into\n";
    return;
  }
  const std::filesystem::path path = folder / ("state-dump-" + LocalTime::Now(LocalTime::fileStamp) + ".json");
  if (std::string error; !GameStateDump::Write(game, path, error)) std::cerr << "minodungeon: " << error << "\n";
  else std::cout << "minodungeon: wrote the state dump " << path.string() << std::endl;
}

// With nothing stored, or a value that does not decode, the default placement goes through the
// same fitting. The result feeds the window's constructor, so this runs before a window exists.
WindowPlacement Program::LoadPlacement() const {
  WindowPlacement placement;
  if (const std::optional<nlohmann::json> stored = save->Load(WindowPlacement::key)) {
    std::string fault;
    if (const std::optional<WindowPlacement> p = WindowPlacement::Decode(*stored, fault)) placement = *p;
    else save->SetAside(WindowPlacement::key, fault);
  }
  return placement.FittedTo(SdlWindow::Displays());
}

void Program::SavePlacement(const SdlWindow& window) const {
  const WindowPlacement placement = window.placement();
  const std::optional<nlohmann::json> stored = save->Load(WindowPlacement::key);
  const nlohmann::json encoded = WindowPlacement::Encode(placement);
  // Writes only a placement that differs from the stored one, so losing focus with the window
  // unmoved costs a read and no write.
  if (!stored || *stored != encoded) save->Save(WindowPlacement::key, encoded);
}

}  // namespace mino
