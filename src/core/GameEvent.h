#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/ArtifactDataClass.h"
#include "core/EnumNames.h"
#include "core/GameEnums.h"
#include "core/MapButtonDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"

namespace mino {

// One thing that happened in the game, raised by the rule that made it happen through the
// scene's `gameEvents`, so the event log, the counters and the checks hear the game itself
// rather than guessing from its state. An event holds plain values and views of the raiser's
// own storage, valid while it is raised: raising one never allocates. Field slots are numbered
// 0-15 row by row from the top left.
struct GameEvent {
  using MinoType = TetrisCardData::MinoType;
  using SpecialType = TetrisCardData::SpecialType;
  using TokenType = TokenDataClass::TokenType;
  using SkillCode = SkillDataClass::SkillCode;
  using ArtifactCode = ArtifactDataClass::ArtifactCode;
  using MapButtonType = MapButtonDataClass::MapButtonType;

  struct DealtCard {
    MinoType kind;
    int rotation;  // quarter turns, 0-3
    int power;
    SpecialType special;
    int powerUp;
  };
  // One place of a reward page: what it offers (none for an empty place).
  struct RewardChoice {
    bool offered = false;
    SpecialType special = SpecialType::normal;  // a card's
    int powerUp = 0;                            // a card's
    SkillCode skill{};
    ArtifactCode artifact{};
  };

  struct RunStart {
    static constexpr std::string_view name = "runStart";
    std::string_view mode, opponent;
    uint64_t seed;
  };
  struct BattleStart {
    static constexpr std::string_view name = "battleStart";
    int floor;
    MapButtonType node;
    float stageLv;
    int defeatCount;
  };
  struct BagDealt {
    static constexpr std::string_view name = "bagDealt";
    int level;  // the player's
    std::span<const DealtCard> cards;
  };
  struct SpawnLaunched {
    static constexpr std::string_view name = "spawnLaunched";
    TokenType token;
    int level, slot;
    float stageLv;
  };
  struct CardUsed {
    static constexpr std::string_view name = "cardUsed";
    MinoType kind;
    int rotation, power;
    SpecialType special;
    std::span<const int> slots;  // the slots the piece covers
  };
  // What dealt a damage: a token's strike (of `striker`'s kind), the full field's strike, the
  // opponent's every-turn rule or an artifact.
  enum class DamageCause : int32_t { token, fullField, opponentRule, artifact };
  struct PlayerDamaged {
    static constexpr std::string_view name = "playerDamaged";
    int amount;
    bool evaded;
    int armourBefore, hpBefore, hpAfter;
    DamageCause cause;
    TokenType striker;  // the token's kind when a token struck
  };
  // The striking token's name, or the cause's own: "fullField", "opponentRule", "artifact".
  static std::string_view CauseName(DamageCause cause, TokenType striker) {
    switch (cause) {
      case DamageCause::token: return NameOf(striker);
      case DamageCause::fullField: return "fullField";
      case DamageCause::opponentRule: return "opponentRule";
      case DamageCause::artifact: return "artifact";
    }
    return {};
  }
  struct PlayerHealed {
    static constexpr std::string_view name = "playerHealed";
    int amount, hpBefore, hpAfter;
  };
  struct LevelUp {
    static constexpr std::string_view name = "levelUp";
    int level, maxHp;
  };
  struct TokenKilled {
    static constexpr std::string_view name = "tokenKilled";
    TokenType token;
    int slot;
  };
  struct TurnEnd {
    static constexpr std::string_view name = "turnEnd";
    int turn;       // the turn that ended
    float stageLv;  // after its raise
  };
  struct SkillUsed {
    static constexpr std::string_view name = "skillUsed";
    SkillCode skill;
    int paid;  // mana
  };
  struct ArtifactFired {
    static constexpr std::string_view name = "artifactFired";
    ArtifactCode artifact;
  };
  struct RewardOffered {
    static constexpr std::string_view name = "rewardOffered";
    RewardType kind;
    std::span<const RewardChoice> choices;
  };
  struct RewardTaken {
    static constexpr std::string_view name = "rewardTaken";
    RewardType kind;
    RewardChoice choice;
  };
  struct FloorReached {
    static constexpr std::string_view name = "floorReached";
    int floor;
  };
  struct BattleEnd {
    static constexpr std::string_view name = "battleEnd";
    bool won;
    int turns;  // the battle's, the one it ended in counted
  };
  struct RunEnd {
    static constexpr std::string_view name = "runEnd";
    std::string_view result;
    int score, floor;
  };

  using Payload = std::variant<RunStart, BattleStart, BagDealt, SpawnLaunched, CardUsed, PlayerDamaged, PlayerHealed,
                               LevelUp, TokenKilled, TurnEnd, SkillUsed, ArtifactFired, RewardOffered, RewardTaken,
                               FloorReached, BattleEnd, RunEnd>;

  template <class T>
  GameEvent(const T& what) : payload(what) {}  // NOLINT: every event kind converts

  std::string_view name() const {
    return std::visit([](const auto& e) { return std::decay_t<decltype(e)>::name; }, payload);
  }

  Payload payload;
};

}  // namespace mino
