#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ArtifactDataClass.h"
#include "core/GameEnums.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"

namespace mino {

// What a card's detail text is built from: its record, whether it sits in the hand (only the hand
// shows the power) and whether its vanishing warning (the leftestChaosAlarm picture) is shown.
struct CardDetailFacts {
  TetrisCardDataStruct data;
  bool onHandSlot = false;
  bool vanishing = false;
};

// What a token's detail text is built from: its record, its own class (a monster also names its
// status and shield) and its shield.
struct TokenDetailFacts {
  TokenDataStruct data;
  TokenDataClass::TokenClass tokenClass{};
  bool isHavingShield = false;
};

// Every descriptive text of the game, as stateless lookups. Texts exist in Korean only: each
// function gives the empty text when TotalManager::instance->lang is not kor, and for a key
// that has no text. The detail texts of cards, tokens, skills and artifacts are the catalogues'
// (assets/content, as the hub's content holds them); the short words, the opponents' texts and
// the reward page titles live here. The elements hand over their plain records, so the words need
// nothing of the battle. Detail texts are built anew on each call: call them when a panel opens,
// never every frame.
class TranslateManager {
 public:
  enum class MiscWord : int32_t {
    notEnoughMana = 0,
    notEnoughCoolTime = 1,
    rotate = 2,
    powerUp = 3,
    assassinate = 4,
    potion = 5,
    trap = 6,
    card = 7,
    skill = 8,
    artifact = 9,
    rune = 10,
    notEnoughSkillAmmo = 11,
  };

  TranslateManager() = delete;

  // A short word or message for alarms, floating texts and inventory tags. Static text: free to
  // call in play.
  static std::string_view GetMiscWord(MiscWord word);
  // The card's special text, with its power and one blank only while it is in the hand, and the
  // vanishing warning when its leftestChaosAlarm picture is shown.
  static std::string GetDetailStringForTetrisCard(const CardDetailFacts& card);
  // The skill's text; where it is shown does not change it.
  static std::string GetDetailStringForSkill(const SkillDataStruct& skill, bool isOnField);
  static std::string GetDetailStringForArtifact(const ArtifactDataStruct& artifact);
  // The token's text with its turns and power; a monster also names its status and shield.
  static std::string GetDetailStringForToken(const TokenDetailFacts& token);
  static std::string GetDetailStringForVsChar(VsCharacter vs);
  // An opponent's name and rule, a line each. Static text.
  static std::string_view GetVsCharText(VsCharacter vs);
  // The reward page's title (isMain) or its instruction. Static text.
  static std::string_view GetRewardTag(bool isMain, RewardType type);
};

}  // namespace mino
