#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/CornerTextures.h"
#include "engine/sdl/DamageGrid.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/TextRasterizer.h"

namespace mino {

class FontSet;
class IconTable;

// Draws the element tree with an SDL renderer at the output's own pixel size: the reference
// screen is scaled into the letterbox, so text is rasterised at the size it is seen and stays
// sharp. Shapes are plain or rounded rectangles (corners from small cached textures) with an
// optional outline; sprites are icons drawn with the colour emoji font; labels are cached
// pictures, rasterised again only when their text, size or colour changes; for the software
// renderer icons are stretched once to the size they are drawn at.
//
// A frame is gathered as a DrawList and drawn at its end. With SDL's software renderer the
// picture is kept between frames and only the tiles whose drawing changed are drawn again
// (DamageGrid); a GPU renderer's picture is not kept, so it draws everything every frame.
class SdlRenderer : public Renderer {
 public:
  // `pixels`, when given, is the picture a software `renderer` draws into (an offscreen target's).
  SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, const IconTable& icons, SDL_Surface* pixels = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Starts a frame on an output of outputWidth x outputHeight pixels: fills the bars around
  // `box` and confines drawing to it.
  void BeginFrame(const Letterbox& box, int outputWidth, int outputHeight);
  void Clear(Color color) override;
  void DrawImage(const Image& image, const ScreenQuad& quad, float alpha) override;
  void DrawLabel(const Label& label, const ScreenQuad& quad, float alpha) override;
  // Ends the frame: draws it, then forgets label pictures that were not drawn for a few frames.
  void EndFrame();
  // The next frame draws every pixel again, as if nothing had been kept.
  void RedrawAll() { grid.DamageAll(); }

  size_t cachedLabels() const { return labels.size(); }
  uint64_t labelRasterCount() const { return rasterCount; }  // pictures made so far
  bool keepsPicture() const { return retained; }
  // The rectangles the last frame drew again, in view pixels.
  const std::vector<DamageGrid::Rect>& redrawn() const { return redrawnInner; }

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
    Picture picture;  // no texture: nothing to draw
    int width = 0, height = 0;
    int64_t lastFrame = 0;
  };
  struct SpritePicture {
    Picture picture;  // the emoji as the font draws it, its pixels kept; no texture: unknown icon
  };
  struct ScaledKey {  // an icon's part (src) at a size in pixels
    const SpritePicture* sprite = nullptr;
    int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct ScaledPicture {
    Picture picture;
    int64_t lastFrame = 0;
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
  void AddMesh(const Picture& picture);
  SpritePicture& Sprite(const std::string& name);
  const ScaledPicture* Scaled(const SpritePicture& sprite, const SDL_Rect& src, int width, int height);

  SDL_Renderer* renderer;
  FontSet& fonts;
  const IconTable& icons;
  TextRasterizer text;
  bool retained;
  SDL_Surface* pixels;  // null unless fills and tinted copies may go straight into it
  float scale = 1;  // output pixels per reference pixel
  int viewWidth = 0, viewHeight = 0;
  Letterbox lastBox{};
  int lastOutputWidth = 0, lastOutputHeight = 0;
  int64_t frame = 0;
  uint64_t rasterCount = 0;
  std::unordered_map<const Label*, LabelPicture> labels;
  std::unordered_map<std::string, SpritePicture> sprites;
  std::unordered_map<ScaledKey, ScaledPicture, ScaledKeyHash> scaled;
  CornerTextures corners;
  std::vector<SDL_Vertex> vertices;  // the mesh being built
  std::vector<int> indices;
  DrawList list;
  DamageGrid grid;
  std::vector<DamageGrid::Rect> redrawnInner;
};

}  // namespace mino
