#pragma once
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "save/RunHistoryEntry.h"

namespace mino {

// The words the history's screens show about a run.
class HistoryTexts {
 public:
  HistoryTexts() = delete;
  // "무한 모드" or "vs앨리스" ...
  static std::string_view OpponentTitle(VsCharacter vs);
  static std::string_view ResultWord(RunHistoryEntry::Result result);  // 승리, 패배, 포기
  // What ended the run, in words: a token's name, the boss beaten, or the rule that dealt the blow.
  static std::string EndedByWord(const RunHistoryEntry& entry);
  // "1시간 05분", "12분 30초"
  static std::string PlayTime(double seconds);
  // 1234567 -> "1,234,567"
  static std::string Grouped(long long number);
};

}  // namespace mino
