#pragma once
#include "core/ArtifactDataClass.h"

namespace mino {

// What the battle and the skills ask of the player's artifacts, at the moment a rule applies.
// The artifacts answer (ArtifactManager); the battle never needs to know who does.
class ArtifactQuery {
 public:
  // Whether the battle's artifacts hold one of `code`; the first such fires before the answer.
  // Asking is firing: ask exactly when the rule applies, and only then.
  virtual bool ReturnIsSpecificArtiExist(ArtifactDataClass::ArtifactCode code) = 0;
  // The player's maximum hp from the level's base value `hp` with what the run owns applied.
  virtual int SetStatusHpByArtifact(int hp) const = 0;

 protected:
  ~ArtifactQuery() = default;
};

}  // namespace mino
