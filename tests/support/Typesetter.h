#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Vec.h"
#include "engine/sdl/SdlLibrary.h"

namespace mino {

class FontSet;
class Label;
class Node;
class TextRasterizer;

// Lays labels out with the game's own fonts at the reference screen's size, one interface unit a
// pixel, as a screenshot draws them: a text too long for its box is shrunk until it fits. Without
// the Korean font (tools/ensure-packages installs it) it is not ready and measures nothing.
class Typesetter {
 public:
  Typesetter();
  ~Typesetter();
  bool ready() const { return text != nullptr; }

  // The size `l` is drawn at when its wanted size is `size` in a `box` (both interface units).
  // Remembered: the screens hold many labels alike (pooled counters, "0", "x1").
  int DrawnSize(const Label& l, float size, Vec2 box);

  // Interface units per local unit of this node: the interface root scales by 1 / pixelsPerUnit.
  static float UnitScale(const Node& n);

 private:
  SdlLibrary sdl{false};
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<TextRasterizer> text;
  using Key = std::tuple<std::string, int, int, int, bool, bool, int>;
  std::map<Key, int> drawn;
};

}  // namespace mino
