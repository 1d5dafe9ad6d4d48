#pragma once
#include <array>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/ArtifactDataClass.h"
#include "core/EnumNames.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"
#include "core/GameEvent.h"
#include "engine/Behaviour.h"

namespace mino {

// What the player has met in their runs: the tokens seen on the field, the card specials, skills
// and artifacts offered as a reward or carried, and the specials of the cards dealt. Noted as it
// happens (heard from the game's events: a token's spawn, a bag dealt, a reward page offered or
// taken, a battle starting with the run's kit; the hand is looked at each frame, for the cards a
// skill or an artifact made) and kept in the save with the run.
class CompendiumBook : public Behaviour {
 public:
  static constexpr const char* bookKey = "compendium";
  enum class Page : int32_t { monsters, specials, skills, artifacts };
  static constexpr int pageCount = 4;

  bool HasMet(TokenDataClass::TokenType token) const { return Has(Page::monsters, IndexOf(token)); }
  bool HasMet(TetrisCardData::SpecialType special) const { return Has(Page::specials, IndexOf(special)); }
  bool HasMet(SkillDataClass::SkillCode skill) const { return Has(Page::skills, IndexOf(skill)); }
  bool HasMet(ArtifactDataClass::ArtifactCode artifact) const { return Has(Page::artifacts, IndexOf(artifact)); }

  // Met since the book was last kept in the save.
  bool isChanged() const { return changed; }
  void MarkKept() { changed = false; }
  // {"monsters": [names], "specials": [...], "skills": [...], "artifacts": [...]}
  nlohmann::json Encode() const;
  // Reads the saved book; names it does not know are left out, a book that is not one is kept aside.
  void LoadFromSave();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static constexpr int kMaxCode = 128;  // enumerators a page can hold
  // The enumerator's place in its name table (the codes themselves are sparse), or -1.
  template <class E>
  static int IndexOf(E value) {
    int i = 0;
    for (const auto& e : Enumerators<E>()) {
      if (e.value == value) return i;
      ++i;
    }
    return -1;
  }
  bool Has(Page page, int index) const;
  void Meet(Page page, int index);
  void Hear(const GameEvent& event);
  void MeetTheChoice(RewardType kind, const GameEvent::RewardChoice& choice);
  void MeetTheKit();
  void MeetTheHand();

  std::array<std::array<bool, kMaxCode>, pageCount> met{};
  bool changed = false;
};

}  // namespace mino
