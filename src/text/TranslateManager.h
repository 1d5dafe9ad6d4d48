#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameEnums.h"

namespace mino {

class ArtifactSlotScript;
class SkillSlotScript;
class TetrisCardScript;
class TokenScript;
class VsCharacterPortraitScript;

// Every descriptive text of the game, as stateless lookups. Texts exist in Korean only: each
// function gives the empty text when TotalManager::instance->lang is not kor, and for a key
// that has no text. The detail texts of cards, tokens, skills and artifacts are the catalogues'
// (assets/content), read through their managers; the short words, the opponents' texts and the
// reward page titles live here. Detail texts are built anew on each call: call them when a
// panel opens, never every frame.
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
  static std::string GetDetailStringForTetrisCard(const TetrisCardScript& card);
  // The skill's text; where it is shown does not change it.
  static std::string GetDetailStringForSkill(const SkillSlotScript& skill, bool isOnField);
  static std::string GetDetailStringForArtifact(const ArtifactSlotScript& artifact);
  // The token's text with its turns and power; a monster also names its status and shield.
  static std::string GetDetailStringForToken(const TokenScript& token);
  static std::string GetDetailStringForVsChar(const VsCharacterPortraitScript& portrait);
  // An opponent's name and rule, a line each. Static text.
  static std::string_view GetVsCharText(VsCharacter vs);
  // The reward page's title (isMain) or its instruction. Static text.
  static std::string_view GetRewardTag(bool isMain, RewardType type);
};

}  // namespace mino
