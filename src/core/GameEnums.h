#pragma once
#include <cstdint>

#include "core/EnumNames.h"

// The enumerations that belong to managers. Their classes come with their subsystems; until
// then they live here at namespace scope, and each manager aliases its own:
//   class MenuManager { public: using GameMode = mino::GameMode; ... };
// The numbers are stored in saves as they stand: never renumber.

namespace mino {

// MenuManager.GameMode: the kind of run.
enum class GameMode : int32_t {
  infinite = 0,  // endless floors, high scores
  normal = 1,    // a fixed floor list ending in a last boss
};
MINO_ENUM_NAMES(GameMode, "GameMode", {{GameMode::infinite, "infinite"}, {GameMode::normal, "normal"}});

// MenuManager.VsCharacter: the opponent of a run; each adds a rule.
enum class VsCharacter : int32_t {
  infi = 0,     // endless mode; no extra rule
  alice = 1,    // the first opponent; no extra rule
  betty = 2,    // every turn every monster and the player take 1 damage
  carrol = 3,   // traps and potions appear two at a time
  dorothy = 4,  // every turn every monster and the player heal 2
  ellie = 5,    // every token starts with a countdown one turn shorter
};
MINO_ENUM_NAMES(VsCharacter, "VsCharacter",
                {{VsCharacter::infi, "infi"},
                 {VsCharacter::alice, "alice"},
                 {VsCharacter::betty, "betty"},
                 {VsCharacter::carrol, "carrol"},
                 {VsCharacter::dorothy, "dorothy"},
                 {VsCharacter::ellie, "ellie"}});

// TotalManager.Lang: the display language. Texts exist in Korean only.
enum class Lang : int32_t { kor = 0, eng = 1, jap = 2 };
MINO_ENUM_NAMES(Lang, "Lang", {{Lang::kor, "kor"}, {Lang::eng, "eng"}, {Lang::jap, "jap"}});

// StageManager.InteractiveState: the battle-screen input state.
enum class InteractiveState : int32_t {
  interactable = 0,       // the player may pick cards, skills and panels
  cardEffectWaiting = 1,  // a card was released; its attack fragments are in flight
  drawWaiting = 2,        // the end-of-action sequence runs
  deckView = 3,           // the deck panel is open
  systemMessage = 4,      // a short system alarm is shown
  mapping = 5,            // the floor map is in front
  menu = 6,               // the main menu or an end screen is in front
};
MINO_ENUM_NAMES(InteractiveState, "InteractiveState",
                {{InteractiveState::interactable, "interactable"},
                 {InteractiveState::cardEffectWaiting, "cardEffectWaiting"},
                 {InteractiveState::drawWaiting, "drawWaiting"},
                 {InteractiveState::deckView, "deckView"},
                 {InteractiveState::systemMessage, "systemMessage"},
                 {InteractiveState::mapping, "mapping"},
                 {InteractiveState::menu, "menu"}});

// RewardManager.RewardType: the kind of a reward page.
enum class RewardType : int32_t { card = 0, skill = 1, artifact = 2 };
MINO_ENUM_NAMES(RewardType, "RewardType",
                {{RewardType::card, "card"}, {RewardType::skill, "skill"}, {RewardType::artifact, "artifact"}});

}  // namespace mino
