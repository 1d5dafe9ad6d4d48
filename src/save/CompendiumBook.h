#pragma once
#include <array>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/ArtifactDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"

namespace mino {

// What the player has met in their runs: the tokens seen on the field, the card specials, skills
// and artifacts offered as a reward or carried. Noted as it happens (each frame it looks at the
// field, the open reward page and the run's kit) and kept in the save with the run.
class CompendiumBook : public Behaviour {
 public:
  static constexpr const char* bookKey = "compendium";
  enum class Page : int32_t { monsters, specials, skills, artifacts };
  static constexpr int pageCount = 4;

  bool HasMet(TokenDataClass::TokenType token) const { return Has(Page::monsters, static_cast<int>(token)); }
  bool HasMet(TetrisCardData::SpecialType special) const { return Has(Page::specials, static_cast<int>(special)); }
  bool HasMet(SkillDataClass::SkillCode skill) const { return Has(Page::skills, static_cast<int>(skill)); }
  bool HasMet(ArtifactDataClass::ArtifactCode artifact) const { return Has(Page::artifacts, static_cast<int>(artifact)); }

  // Met since the book was last kept in the save.
  bool isChanged() const { return changed; }
  void MarkKept() { changed = false; }
  // {"monsters": [names], "specials": [...], "skills": [...], "artifacts": [...]}
  nlohmann::json Encode() const;
  // Reads the saved book; names it does not know are left out, a book that is not one is kept aside.
  void LoadFromSave();

  void Start() override;
  void Update() override;

 private:
  static constexpr int kMaxCode = 128;
  bool Has(Page page, int code) const;
  void Meet(Page page, int code);
  void MeetTheField();
  void MeetTheRewardPage();
  void MeetTheKit();

  std::array<std::array<bool, kMaxCode>, pageCount> met{};
  bool changed = false;
};

}  // namespace mino
