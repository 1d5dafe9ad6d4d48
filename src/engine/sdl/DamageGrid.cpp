/*
 * Compares two arrays of tile hashes, one for the frame being built and one for the frame before,
 * and turns the differing tiles into pixel rectangles. A frame runs Begin, then Add in drawing
 * order, then Finish. Finish swaps the arrays, so this frame becomes the next one's reference.
 */
#include "engine/sdl/DamageGrid.h"

#include <algorithm>

namespace mino {

namespace {

constexpr uint64_t emptyTile = 0x243F6A8885A308D3ull;

// Order matters: the same drawings in another order leave other pixels.
uint64_t Fold(uint64_t tileHash, uint64_t hash) {
  tileHash ^= hash + 0x9E3779B97F4A7C15ull + (tileHash << 6) + (tileHash >> 2);
  return tileHash * 0xFF51AFD7ED558CCDull;
}

}  // namespace

void DamageGrid::Begin(int w, int h) {
  if (w != width || h != height) {
    width = std::max(0, w);
    height = std::max(0, h);
    // Rounds up so a partial tile still counts: a width of 130 gives (130 + 63) / 64 = 3 columns,
    // the last 2 pixels wide.
    columns = (width + tile - 1) / tile;
    rows = (height + tile - 1) / tile;
    previous.assign(static_cast<size_t>(columns) * rows, emptyTile);
    all = true;
  }
  current.assign(previous.size(), emptyTile);
}

void DamageGrid::Add(Rect b, uint64_t hash) {
  const int x0 = std::max(b.x, 0), y0 = std::max(b.y, 0);
  const int x1 = std::min(b.x + b.w, width), y1 = std::min(b.y + b.h, height);
  if (x1 <= x0 || y1 <= y0) return;
  // The far edge is exclusive, hence the - 1: a box from x 0 to 64 stays in column 0.
  for (int r = y0 / tile; r <= (y1 - 1) / tile; ++r)
    for (int c = x0 / tile; c <= (x1 - 1) / tile; ++c) {
      uint64_t& t = current[static_cast<size_t>(r) * columns + c];
      t = Fold(t, hash);
    }
}

const std::vector<DamageGrid::Rect>& DamageGrid::Finish() {
  damaged.clear();
  open.clear();
  auto pixels = [this](const Rect& t) {  // tile units to pixels, the last row and column cut short
    const int x = t.x * tile, y = t.y * tile;
    return Rect{x, y, std::min((t.x + t.w) * tile, width) - x, std::min((t.y + t.h) * tile, height) - y};
  };
  for (int r = 0; r < rows; ++r) {
    size_t kept = 0;  // open runs that the row below has already extended come first
    for (int c = 0; c < columns;) {
      auto dirty = [&](int col) {
        const size_t i = static_cast<size_t>(r) * columns + col;
        return all || current[i] != previous[i];
      };
      if (!dirty(c)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < columns && dirty(c)) ++c;
      // The search starts at kept, so a run already extended or opened in this row is not matched
      // again.
      auto same = std::find_if(open.begin() + static_cast<std::ptrdiff_t>(kept), open.end(),
                               [&](const Rect& o) { return o.x == start && o.w == c - start; });
      if (same != open.end()) {
        ++same->h;
        std::iter_swap(same, open.begin() + static_cast<std::ptrdiff_t>(kept));
      } else {
        open.push_back({start, r, c - start, 1});
        // The new run takes slot kept; the older one it displaces moves to the back, still open to
        // a match.
        std::swap(open.back(), open[kept]);
      }
      ++kept;
    }
    for (size_t i = kept; i < open.size(); ++i) damaged.push_back(pixels(open[i]));  // ended above this row
    open.resize(kept);
  }
  for (const Rect& o : open) damaged.push_back(pixels(o));
  previous.swap(current);
  all = false;
  return damaged;
}

}  // namespace mino
