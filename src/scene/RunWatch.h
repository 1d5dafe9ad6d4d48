#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "save/RunHistoryEntry.h"
#include "save/RunTape.h"

namespace mino {

class GameScene;
class LocalGameService;
class MemorySaveStore;
class Node;
class RecordingApp;
class RecordingAudioOut;

// 다시 보기: a past run played again from its tape in a game of its own, drawn in place of the
// game's screens. The watched game keeps its saves in memory, started from the values the run
// began on: the player's save is never touched. The pointer's place and presses show as a marker.
class RunWatch : public Behaviour {
 public:
  static constexpr std::array<int, 3> speeds = {1, 2, 4};
  // The state line's texts.
  static constexpr const char* noTapeLine = "이 모험은 다시 볼 기록이 남아 있지 않아요";
  static constexpr const char* damagedLine = "기록이 상해서 다시 볼 수 없어요";
  static constexpr const char* otherVersionLine = "다른 판의 게임에서 남긴 기록이라 다시 볼 수 없어요";
  static constexpr const char* playingLine = "다시 보는 중";
  static constexpr const char* sameEndLine = "끝까지 봤어요: 그때와 같은 끝";
  static constexpr const char* otherEndLine = "끝까지 봤어요: 그때와 다르게 끝났어요";

  Node* page = nullptr;          // the bands over the watched game
  Node* screens = nullptr;       // the game's own screens, hidden while watching
  Node* titleTextViewer = nullptr;
  Node* stateTextViewer = nullptr;
  Node* speedButton = nullptr;
  Node* speedTextViewer = nullptr;
  Node* backButton = nullptr;
  Node* pointer = nullptr;
  std::function<void()> onBack;  // the way back: the run's page again

  RunWatch();
  ~RunWatch() override;

  // Plays `packedTape`, the tape of `entry`, from the run's start; a tape that cannot be
  // played (another content version, damaged) is refused with a line saying so.
  void Watch(const RunHistoryEntry& entry, const std::string& packedTape);
  void ToggleSpeed();
  void Back();

  bool isOpen() const;
  bool isOver() const { return over; }
  int speed() const { return speeds[speedIndex]; }
  GameScene* watched() { return game.get(); }
  // Where the watched run ended as the tape recorded it; null once refused.
  const RunTape& tape() const { return tapeInner; }

  void Update() override;

 private:
  bool Refuse(const std::string& line);
  void StartTheRun(const RunHistoryEntry& entry);
  void GiveInputsDue(int64_t frame);  // the tape's inputs up to `frame` of the run
  void StepWatched();
  void ShowPointer();
  void Close();
  void HoldTheRecorder(bool held);

  std::unique_ptr<MemorySaveStore> store;
  std::unique_ptr<RecordingAudioOut> audio;
  std::unique_ptr<LocalGameService> gameService;
  std::unique_ptr<RecordingApp> app;
  std::unique_ptr<GameScene> game;
  RunTape tapeInner;
  int64_t base = 0;    // the watched game's frame that is the run's first
  size_t next = 0;     // the next input to give
  size_t speedIndex = 0;
  bool over = false;
};

}  // namespace mino
