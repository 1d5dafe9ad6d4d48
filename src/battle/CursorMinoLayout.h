#pragma once
#include <vector>

#include "core/TetrisCardData.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace mino {

class CursorBlockSlotPoint;

// One piece shape of the cursor: its squares laid out at rotate0 as child elements. While it is
// the cursor's shown shape it measures, every frame, whether every square lies on the field, and
// when it does it sits snapped onto the cells its squares point at.
class CursorMinoLayout : public Behaviour {
 public:
  TetrisCardData::MinoType minoType{};
  std::vector<CursorBlockSlotPoint*> slotPointers;  // the pointing squares, in child order

  // Gives every pointing square the overlay colour `c`.
  void ColorChange(Color c);

  void Awake() override;
  void Update() override;

 private:
  bool EverySquareOnField() const;
  void SnapToCells();
};

}  // namespace mino
