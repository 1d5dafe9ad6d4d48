#pragma once
#include <cstdint>
#include <vector>

namespace mino {

// Which parts of a picture kept from the last frame must be drawn again. The view is cut into
// square tiles; each remembers a fingerprint of every drawing that touched it, in order. A tile
// whose fingerprint changed (something under it moved, appeared, vanished or changed colour)
// is damaged; the others keep last frame's pixels. Damaged tiles come back merged into a few
// rectangles: runs along a row, stacked where the runs of the rows below match.
class DamageGrid {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
  };
  static constexpr int tile = 64;  // pixels

  // Starts a frame over a view of width x height pixels. A new size damages everything.
  void Begin(int width, int height);
  // A drawing touching `bounds` (clipped to the view here), told apart from others by `hash`.
  void Add(Rect bounds, uint64_t hash);
  // Damages every tile this frame: the kept picture cannot be trusted.
  void DamageAll() { all = true; }
  // Ends the frame: the rectangles to draw again, inside the view and not overlapping.
  const std::vector<Rect>& Finish();

 private:
  int width = 0, height = 0, columns = 0, rows = 0;
  bool all = true;
  std::vector<uint64_t> current, previous;  // a fingerprint per tile, row by row
  std::vector<Rect> damaged;
  std::vector<Rect> open;  // runs of the row above, still growing downwards
};

}  // namespace mino
