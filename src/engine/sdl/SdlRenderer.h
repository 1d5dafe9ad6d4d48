#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/CornerTextures.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/TextRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace mino {

class FontSet;
class IconTable;

// Draws the element tree with an SDL renderer at the output's own pixel size: the reference
// screen is scaled into the letterbox, so text is rasterised at the size it is seen and stays
// sharp. Shapes are plain or rounded rectangles (corners from small cached textures) with an
// optional outline; sprites are icons drawn with the colour emoji font; labels are cached
// pictures, rasterised again only when their text, size or colour changes.
class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, const IconTable& icons);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Starts a frame on an output of outputWidth x outputHeight pixels: fills the bars around
  // `box` and confines drawing to it.
  void BeginFrame(const Letterbox& box, int outputWidth, int outputHeight);
  void Clear(Color color) override;
  void DrawImage(const Image& image, const ScreenQuad& quad, float alpha) override;
  void DrawLabel(const Label& label, const ScreenQuad& quad, float alpha) override;
  // Ends the frame: forgets label pictures that were not drawn for a few frames.
  void EndFrame();

  size_t cachedLabels() const { return labels.size(); }
  uint64_t labelRasterCount() const { return rasterCount; }  // pictures made so far

  static constexpr int64_t labelKeepFrames = 8;

 private:
  struct LabelKey {
    uint32_t version = 0;
    int pixels = 0, boxWidth = 0, boxHeight = 0;
    uint32_t rgb = 0;
    bool bold = false, richText = true;
    Label::Align align = Label::Align::center;
    bool operator==(const LabelKey&) const = default;
  };
  struct LabelPicture {
    LabelKey key;
    SDL_Texture* texture = nullptr;  // null: nothing to draw
    int width = 0, height = 0;
    int64_t lastFrame = 0;
  };
  struct SpritePicture {
    SDL_Texture* texture = nullptr;  // null: unknown icon, drawn as a placeholder
    int width = 0, height = 0;
  };
  struct Box {  // a local rectangle, y up, relative to the quad centre, in output pixels
    float x0, y0, x1, y1;
  };

  void DrawShape(const Image& image, const ScreenQuad& q, float alpha);
  void DrawSprite(const Image& image, const ScreenQuad& q, float alpha);
  void DrawPlaceholder(const ScreenQuad& q, float alpha);
  void FillRounded(int x0, int y0, int x1, int y1, int radius, Color c);
  void StrokeRounded(int x0, int y0, int x1, int y1, int radius, int width, Color c);
  void FillRect(int x, int y, int w, int h, Color c);
  void CopyCorners(int x0, int y0, int x1, int y1, int r, int ring, Color c);
  // Rotated shapes go through triangles: a nine-patch over a corner texture when rounded.
  void RotatedPatch(Box b, float radius, float ring, Vec2 center, float degrees, Color c);
  void RotatedQuad(Box b, Vec2 center, float degrees, Color c);
  void FlushGeometry(SDL_Texture* texture);
  SpritePicture& Sprite(const std::string& name);

  SDL_Renderer* renderer;
  FontSet& fonts;
  const IconTable& icons;
  TextRasterizer text;
  float scale = 1;  // output pixels per reference pixel
  int viewWidth = 0, viewHeight = 0;
  int64_t frame = 0;
  uint64_t rasterCount = 0;
  std::unordered_map<const Label*, LabelPicture> labels;
  std::unordered_map<std::string, SpritePicture> sprites;
  CornerTextures corners;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

}  // namespace mino
