#pragma once
#include <array>

#include "core/TetrisCardData.h"
#include "engine/Vec.h"

namespace mino {

// The four squares of each piece at rotate0, in cells (x right, y up). One square of every piece
// sits on (0, 0), the point the piece turns about and the point under the pointer while aiming,
// so a pointer over a slot's centre puts every square on a slot's centre, turned or not.
struct MinoShape {
  using Cells = std::array<Vec2, 4>;

  static constexpr Cells CellsOf(TetrisCardData::MinoType type) {
    using M = TetrisCardData::MinoType;
    switch (type) {
      case M::I: return {{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}};
      case M::Z: return {{{-1, 1}, {0, 1}, {0, 0}, {1, 0}}};
      case M::S: return {{{-1, 0}, {0, 0}, {0, 1}, {1, 1}}};
      case M::L: return {{{-1, 0}, {0, 0}, {1, 0}, {1, 1}}};
      case M::J: return {{{-1, 1}, {-1, 0}, {0, 0}, {1, 0}}};
      case M::T: return {{{-1, 0}, {0, 0}, {1, 0}, {0, 1}}};
      case M::O: return {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    }
    return {};
  }

  // The centre of the squares' bounding box, in cells: a picture centred on it stays centred
  // whichever way it is turned.
  static constexpr Vec2 CentreOf(TetrisCardData::MinoType type) {
    const Cells c = CellsOf(type);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
      minX = p.x < minX ? p.x : minX;
      maxX = p.x > maxX ? p.x : maxX;
      minY = p.y < minY ? p.y : minY;
      maxY = p.y > maxY ? p.y : maxY;
    }
    return {(minX + maxX) / 2, (minY + maxY) / 2};
  }
};

}  // namespace mino
