#pragma once
#include <cstddef>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Widgets.h"

namespace mino {

// A Renderer that remembers what was drawn, in order, for tests and benchmarks. Each draw is
// kept as pointers to the drawn part, so recording a frame allocates nothing once the list has
// grown to the frame's size (Clear keeps the capacity).
class RecordingRenderer : public Renderer {
 public:
  struct Draw {
    const Image* image = nullptr;  // set for a picture
    const Label* label = nullptr;  // set for a text
    ScreenQuad quad;
    float alpha = 1;
  };

  void Clear(Color color) override {
    clearColor = color;
    draws.clear();
    ++frames;
  }
  void DrawImage(const Image& image, const ScreenQuad& quad, float alpha) override {
    draws.push_back({&image, nullptr, quad, alpha});
  }
  void DrawLabel(const Label& label, const ScreenQuad& quad, float alpha) override {
    draws.push_back({nullptr, &label, quad, alpha});
  }

  // The index of the first draw of this picture or text, or -1 when it was not drawn.
  int IndexOf(const Image* image) const {
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].image == image) return static_cast<int>(i);
    return -1;
  }
  int IndexOf(const Label* label) const {
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].label == label) return static_cast<int>(i);
    return -1;
  }

  std::vector<Draw> draws;
  Color clearColor;
  size_t frames = 0;
};

}  // namespace mino
