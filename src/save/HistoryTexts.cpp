/*
 * Turns the raw fields of a run into display words and number formats. The functions keep no
 * state, and only EndedByWord looks beyond its argument, to the token table. A value with no match
 * gets a general word instead of an error.
 */
#include "save/HistoryTexts.h"

#include "battle/TokenManager.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"

namespace mino {

namespace {
// Indexed by the value of VsCharacter, so the order here must follow that enum.
constexpr std::string_view kTitles[] = {"무한 모드", "vs앨리스", "vs베티", "vs캐럴", "vs도로시", "vs엘리"};
}  // namespace

std::string_view HistoryTexts::OpponentTitle(VsCharacter vs) {
  const auto i = static_cast<size_t>(vs);
  return i < std::size(kTitles) ? kTitles[i] : kTitles[0];
}

std::string_view HistoryTexts::ResultWord(RunHistoryEntry::Result result) {
  switch (result) {
    case RunHistoryEntry::Result::won: return "승리";
    case RunHistoryEntry::Result::lost: return "패배";
    case RunHistoryEntry::Result::abandoned: break;
  }
  return "포기";
}

std::string HistoryTexts::EndedByWord(const RunHistoryEntry& e) {
  // Tested first, so an abandoned run never has its `endedBy` read.
  if (e.result == RunHistoryEntry::Result::abandoned) return "새 모험을 시작함";
  if (e.endedBy == "lastBoss") return "보스 처치";
  if (e.endedBy == "fullField") return "가득 찬 전장";
  if (e.endedBy == "opponentRule") return "베티의 저주";
  if (e.endedBy == "artifact") return "유물의 반동";
  // What is not one of the fixed words is tried as a token type's name; without a match, a manager
  // or a row, the unknown word is returned.
  if (const auto token = FromName<TokenDataClass::TokenType>(e.endedBy); token && TotalManager::instance &&
                                                                       TotalManager::instance->tokenManager)
    if (const TokenDictStruct* row = TotalManager::instance->tokenManager->FindTokenRawPtr(*token)) return row->tokenName;
  return "알 수 없음";
}

std::string HistoryTexts::PlayTime(double seconds) {
  // Fractions are cut off, and zero or less counts as 0. 3905.7 seconds become 1 hour and 05
  // minutes, the seconds dropped; 750 become 12 minutes 30.
  const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
  const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
  auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (h > 0) return std::to_string(h) + "시간 " + two(m) + "분";
  return std::to_string(m) + "분 " + two(s) + "초";
}

std::string HistoryTexts::Grouped(long long number) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  // Works from the right so that the positions still to come do not shift: 1234567 gets a comma at
  // 4, then at 1. Three digits start at 0 and get none.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return number < 0 ? "-" + digits : digits;
}

}  // namespace mino
