/*
 * Derives a seed and an opponent from a date's text and starts a run from them. PrepareToday
 * resets the state that would carry over between runs and must come before the run starts, so that
 * the run draws from the fresh seed.
 */
#include "run/DailyChallenge.h"

#include <array>

#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/Scene.h"
#include "run/BasePowerUpManager.h"
#include "run/MenuManager.h"

namespace mino {

namespace {
constexpr std::array<VsCharacter, 5> kOpponents = {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol,
                                                   VsCharacter::dorothy, VsCharacter::ellie};

// FNV-1a, then a final mix: every character of the date moves every bit of the seed.
uint64_t Hash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Multiplying carries differences only towards the higher bits; the shifts fold the high bits
  // back into the low ones.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}
}  // namespace

// The prefixes here and in OpponentOf give one date two separate hashes, so the opponent is not
// simply the seed modulo 5.
uint64_t DailyChallenge::SeedOf(std::string_view date) { return Hash(std::string("daily:") + std::string(date)); }

VsCharacter DailyChallenge::OpponentOf(std::string_view date) {
  return kOpponents[Hash(std::string("opponent:") + std::string(date)) % kOpponents.size()];
}

bool DailyChallenge::IsDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  // Checking the digits first means std::stoi below cannot throw.
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (t[i] < '0' || t[i] > '9') return false;
  const int year = std::stoi(std::string(t.substr(0, 4))), month = std::stoi(std::string(t.substr(5, 2))),
            day = std::stoi(std::string(t.substr(8, 2)));
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month was checked above, so the index stays within the table. 2024-02-29 passes (28 + 1),
  // 2023-02-29 does not.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void DailyChallenge::PrepareToday() {
  TotalManager& hub = *TotalManager::instance;
  scene().random.Seed(SeedOf(today));
  BasePowerUpManager* p = hub.basePowerManager;
  p->initialMana = p->initialHp = p->additionalExp = p->evasion = 0;
  // What earlier runs of the session left must not make one player's day differ from another's.
  TokenManager& tokens = *hub.tokenManager;
  tokens.trapCounter = 0;
  tokens.potionBuffer = TokenManager::kPotionWeight;
  tokens.trapBuffer = TokenManager::kTrapWeight;
  startingDate = today;
}

void DailyChallenge::StartToday() {
  PrepareToday();
  TotalManager::instance->menuManager->OnGameStartButtonClick(OpponentOf(today));
  // Cleared once the start call returns, so a later ordinary run does not carry the date.
  startingDate.clear();
}

}  // namespace mino
