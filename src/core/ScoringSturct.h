#pragma once

namespace mino {

// The factors of one scoring event. The misspelt name is kept: saves and callers know it.
struct ScoringSturct {
  int isMultiKill = 0;      // number of monsters killed by the action
  int isComboKill = 0;      // consecutive killing actions so far (0 when this one killed nothing)
  bool isFieldClear = false;  // no monster is left on the field
  bool isLast = false;        // this action killed the battle's last monster

  bool operator==(const ScoringSturct&) const = default;
};

}  // namespace mino
