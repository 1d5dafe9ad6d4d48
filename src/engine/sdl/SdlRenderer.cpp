/*
 * Turns each frame's images and labels into output pixels in two stages. BeginFrame paints the
 * bars at once and empties the draw list; the Draw calls scale reference units to view pixels,
 * round them and queue fills, texture copies and meshes; EndFrame marks the queue on the damage
 * grid and plays it back for the changed areas, or whole on a renderer that keeps no picture.
 * Queued entries refer to textures held by the label, icon and corner caches, so unused pictures
 * are dropped only after playback. The frame counter stamps what was used and drives that
 * clean-up.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/Widgets.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/IconTable.h"
#include "engine/sdl/SoftwarePixels.h"
#include "engine/sdl/Utf8.h"

namespace mino {

namespace {

constexpr float invisible = 0.002f;  // opacity below which nothing is drawn

// Clamps before scaling, so a colour outside 0 to 1 saturates instead of wrapping: 1.2 gives 255,
// 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
// Leaves alpha out. The label key uses this, so a label that only fades keeps its picture and has
// its opacity applied when it is copied.
uint32_t PackRgb(Color c) {
  return (uint32_t{Channel(c.r)} << 16) | (uint32_t{Channel(c.g)} << 8) | Channel(c.b);
}

// Rotations that leave a rectangle axis-aligned take the fast paths.
bool Upright(float degrees) {
  // The second test catches angles just short of a full turn: 359.995 degrees is as upright as
  // 0.005.
  const float r = std::fmod(std::fabs(degrees), 360.f);
  return r < 0.01f || r > 359.99f;
}

// A shape turned by a whole number of quarter turns is the upright shape, its sides swapped for
// an odd number: drawn so, it keeps the upright path's clean edges (a turned patch shows its
// seams where its pieces meet, plainest in a see-through outline).
bool QuarterTurned(float degrees, bool& sidesSwapped) {
  // The sign can go because only the parity of the turns matters: -90 and 90 both swap the sides.
  // 270 gives three turns, so swapped; 180 gives two, so not. sidesSwapped is written only when
  // the answer is true.
  const float r = std::fmod(std::fabs(degrees), 360.f);
  const float turns = std::round(r / 90.f);
  if (std::fabs(r - turns * 90.f) > 0.01f) return false;
  sidesSwapped = static_cast<int>(turns) % 2 == 1;
  return true;
}

// Colour modulation multiplies, so white at full alpha leaves a texture as it is, and white at a
// lower alpha changes its opacity alone.
constexpr SDL_Color untinted{255, 255, 255, 255};
SDL_Color Opacity(float a) { return SDL_Color{255, 255, 255, Channel(a)}; }

bool SameBox(const Letterbox& a, const Letterbox& b) {
  return a.scale == b.scale && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Only the software renderer draws into a picture that stays as it was between frames.
bool KeepsPicture(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A magenta box with a dark frame: an icon name the table does not know.
const Image& PlaceholderImage() {
  static const Image image = [] {
    Image i;
    i.color = Color{1, 0, 1, 0.85f};
    i.outlineColor = Color{0.15f, 0, 0.15f, 1};
    i.outlineWidth = 4;
    return i;
  }();
  return image;
}

}  // namespace

// The order of the members in the class matters here: retained is set before pixels, which depends
// on it, and pixels before corners. The parameter hides the member of the same name, so corners
// asks this->pixels, which is null when the surface was turned down.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, const IconTable& icons, SDL_Surface* pixels)
    : renderer(renderer),
      fonts(fonts),
      icons(icons),
      text(fonts),
      retained(KeepsPicture(renderer)),
      pixels(retained && SoftwarePixels::Supports(pixels) ? pixels : nullptr),
      corners(renderer, this->pixels != nullptr) {}

// Pictures do not free themselves when their map entry goes, so each cache is walked here.
SdlRenderer::~SdlRenderer() {
  for (auto& [label, pic] : labels) pic.picture.Free();
  for (auto& [key, pic] : scaled) pic.picture.Free();
  for (auto& [name, pic] : sprites)
    pic.picture.Free();
}

// Multiplies first, then mixes in the next number by xor, so the order of the six values counts.
// The sprite's address can serve as identity because an unordered_map keeps its elements in place
// when it grows and nothing is erased from sprites.
size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<const void*>()(k.sprite);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

// Must come before any drawing of the frame: it sets the scale and view size the other methods
// use. The bars skip the draw list and are painted every frame, whatever the damage grid says.
void SdlRenderer::BeginFrame(const Letterbox& box, int outputWidth, int outputHeight) {
  scale = box.scale;
  viewWidth = box.width;
  viewHeight = box.height;
  // A new output or letterbox: the kept picture no longer matches.
  if (!SameBox(box, lastBox) || outputWidth != lastOutputWidth || outputHeight != lastOutputHeight) grid.DamageAll();
  lastBox = box;
  lastOutputWidth = outputWidth;
  lastOutputHeight = outputHeight;
  // The bars are given in output pixels, so the viewport is lifted for them and set to the
  // letterbox afterwards, from where (0, 0) is the corner of the view.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Left, right, top and bottom. With a 1440 x 1080 box at x = 240 on a 1920 x 1080 output, the
  // sides are 240 wide and the other two have no height and are skipped.
  const SDL_Rect bars[4] = {{0, 0, box.x, outputHeight},
                            {box.x + box.width, 0, outputWidth - box.x - box.width, outputHeight},
                            {0, 0, outputWidth, box.y},
                            {0, box.y + box.height, outputWidth, outputHeight - box.y - box.height}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
  const SDL_Rect view{box.x, box.y, box.width, box.height};
  SDL_RenderSetViewport(renderer, &view);
  list.Clear();
}

// Queues an opaque fill of the view like any other shape, so it takes part in the damage
// comparison; alpha is forced to 1 because a blend would let the last frame show through.
void SdlRenderer::Clear(Color color) { FillRect(0, 0, viewWidth, viewHeight, color.WithAlpha(1)); }

// The surface covers the whole output while the list works in view pixels, so the view's place
// goes along with it.
void SdlRenderer::EndFrame() {
  const DrawList::Pixels into{pixels, SDL_Rect{lastBox.x, lastBox.y, viewWidth, viewHeight}};
  if (retained) {
    grid.Begin(viewWidth, viewHeight);
    list.Mark(grid);
    redrawnInner = grid.Finish();
    // The whole list is played once per damaged rectangle, cut to it, so overlapping shapes keep
    // their order inside each area.
    for (const DamageGrid::Rect& area : redrawnInner) list.Draw(renderer, &area, into);
  } else {
    redrawnInner.assign(1, DamageGrid::Rect{0, 0, viewWidth, viewHeight});
    list.Draw(renderer, nullptr, into);
  }
  // Only now may textures go, since the list needed them until the last Draw. Corners are checked
  // against the frame just drawn, labels and scaled icons against the next number.
  corners.Evict(frame);
  ++frame;
  ForgetUnused(labels, frame, labelKeepFrames);
  ForgetUnused(scaled, frame, labelKeepFrames);
}

// The common gate for plain fills: callers may pass strips of zero or negative size and count on
// them being dropped here.
void SdlRenderer::FillRect(int x, int y, int w, int h, Color c) {
  if (w <= 0 || h <= 0 || c.a <= invisible) return;
  SDL_Color s = ToSdl(c);
  if (c.a >= 0.999f) s.a = 255;
  list.Fill(SDL_Rect{x, y, w, h}, s);
}

// The corner texture is 2r x 2r, one quarter per corner; ring 0 asks for a filled disc, otherwise
// ring is the line's thickness. The colour is applied during the copy only when the pick asks for
// a tint.
void SdlRenderer::CopyCorners(int x0, int y0, int x1, int y1, int r, int ring, Color c) {
  const CornerTextures::Pick pick = corners.Get(r, ring, c, frame);
  if (!pick.picture.texture) return;
  const SDL_Color tint = pick.tint ? ToSdl(c) : untinted;
  const int xs[2] = {x0, x1 - r}, ys[2] = {y0, y1 - r};
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 chooses the column and bit 1 the row: corner 3 takes the quarter at (r, r) and puts it
    // at (x1 - r, y1 - r).
    const int i = corner & 1, j = corner >> 1;
    const SDL_Rect src{i * r, j * r, r, r};
    const SDL_Rect dst{xs[i], ys[j], r, r};
    list.Copy(pick.picture, src, dst, tint);
  }
}

// The pieces meet without overlapping, because a see-through colour would show darker where two of
// them blended. A 100 x 40 box with radius 30 is limited to r = 20: four corners, a 60 x 40
// middle, and side strips of no height that FillRect drops.
void SdlRenderer::FillRounded(int x0, int y0, int x1, int y1, int radius, Color c) {
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int r = std::min(radius, std::min(w, h) / 2);
  if (r <= 0) {
    FillRect(x0, y0, w, h, c);
    return;
  }
  CopyCorners(x0, y0, x1, y1, r, 0, c);
  FillRect(x0 + r, y0, w - 2 * r, h, c);
  FillRect(x0, y0 + r, r, h - 2 * r, c);
  FillRect(x1 - r, y0 + r, r, h - 2 * r, c);
}

void SdlRenderer::StrokeRounded(int x0, int y0, int x1, int y1, int radius, int width, Color c) {
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  // At least one pixel, at most half the shorter side, so opposite lines do not cross: width 8 on
  // a 20 x 10 box becomes 5.
  const int line = std::clamp(width, 1, std::max(1, std::min(w, h) / 2));
  if (radius <= 0) {
    FillRect(x0, y0, w, line, c);
    FillRect(x0, y1 - line, w, line, c);
    // The side lines run between the top and bottom ones, so the corners are not blended twice.
    FillRect(x0, y0 + line, line, h - 2 * line, c);
    FillRect(x1 - line, y0 + line, line, h - 2 * line, c);
    return;
  }
  // The radius is raised to the line's thickness so that the ring fits in its corner quarter, then
  // limited to half the shorter side.
  const int r = std::min(std::max(radius, line), std::max(1, std::min(w, h) / 2));
  CopyCorners(x0, y0, x1, y1, r, line, c);
  FillRect(x0 + r, y0, w - 2 * r, line, c);
  FillRect(x0 + r, y1 - line, w - 2 * r, line, c);
  FillRect(x0, y0 + r, line, h - 2 * r, c);
  FillRect(x1 - line, y0 + r, line, h - 2 * r, c);
}

// Hands over the scratch mesh and empties it for the next one. The list is drawn much later, so it
// must not rely on these vectors keeping their contents. A picture without a texture means plain
// coloured triangles.
void SdlRenderer::AddMesh(const Picture& picture) {
  if (!vertices.empty())
    list.Mesh(picture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
              static_cast<int>(indices.size()));
  vertices.clear();
  indices.clear();
}

// Corners are pushed top left, top right, bottom left, bottom right; the two triangles share the
// diagonal from 0 to 3.
void SdlRenderer::RotatedQuad(Box b, Vec2 center, float degrees, Color c) {
  if (b.x1 <= b.x0 || b.y1 <= b.y0 || c.a <= invisible) return;
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const SDL_Color color = ToSdl(c);
  const float xs[2] = {b.x0, b.x1}, ys[2] = {b.y1, b.y0};  // top first: local y points up
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const float x = xs[j], y = ys[i];
      // Local y points up and screen y down, hence the minus. Positive angles turn
      // counter-clockwise: at 90 degrees the local point (10, 0) lands 10 pixels above the centre.
      vertices.push_back({{center.x + x * cs - y * sn, center.y - (x * sn + y * cs)}, color, {0, 0}});
    }
  for (int k : {0, 1, 3, 0, 3, 2}) indices.push_back(k);
  AddMesh(Picture{});
}

// Builds a 4 x 4 grid of vertices over one corner texture. The outer cells show its quarters; the
// bands between them sample its middle line at 0.5, which stretches the edge without distorting
// the corners.
void SdlRenderer::RotatedPatch(Box b, float radius, float ring, Vec2 center, float degrees, Color c) {
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (w <= 0 || h <= 0 || c.a <= invisible) return;
  const float r = std::min(radius, std::min(w, h) / 2);
  // The texture needs a whole radius while the mesh keeps the exact one: a radius of 6.4 uses the
  // texture for 6, stretched slightly. It is white, and the vertices bring the colour.
  const int ri = std::max(1, static_cast<int>(std::lround(r)));
  const CornerTextures::Pick disc =
      corners.White(ri, ring > 0 ? std::max(1, static_cast<int>(std::lround(ring))) : 0, frame);
  if (!disc.picture.texture) return;
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const SDL_Color color = ToSdl(c);
  const float xs[4] = {b.x0, b.x0 + r, b.x1 - r, b.x1};
  const float ys[4] = {b.y1, b.y1 - r, b.y0 + r, b.y0};
  const float uv[4] = {0, 0.5f, 0.5f, 1};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const float x = xs[j], y = ys[i];
      vertices.push_back({{center.x + x * cs - y * sn, center.y - (x * sn + y * cs)}, color, {uv[j], uv[i]}});
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (ring > 0 && i == 1 && j == 1) continue;  // a ring's middle is empty
      // a is the cell's top left vertex in rows of four, so a + 4 is the one below it and a + 5
      // the one diagonally across.
      const int a = i * 4 + j;
      for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) indices.push_back(k);
    }
  AddMesh(disc.picture);
}

void SdlRenderer::DrawImage(const Image& image, const ScreenQuad& q, float alpha) {
  if (image.sprite.empty())
    DrawShape(image, q, alpha);
  else
    DrawSprite(image, q, alpha);
}

// Chooses between two paths: turned shapes become triangles with fractional edges, upright ones
// become fills and corner copies on whole pixels. A negative size counts as its absolute value.
void SdlRenderer::DrawShape(const Image& image, const ScreenQuad& q, float alpha) {
  const float fill = std::clamp(image.fillAmount, 0.f, 1.f);
  Color body = image.color, line = image.outlineColor;
  body.a *= alpha;
  line.a *= alpha;
  const float unit = std::fabs(q.scale) * scale;  // output pixels per interface unit
  // An outline that is asked for never gets thinner than one pixel, however small the output.
  const float ring = image.outlineWidth > 0 ? std::max(1.f, image.outlineWidth * unit) : 0.f;
  const bool drawBody = body.a > invisible, drawLine = ring > 0 && line.a > invisible;
  if (fill <= 0 || (!drawBody && !drawLine)) return;
  const float cx = q.center.x * scale, cy = q.center.y * scale;
  float w = std::fabs(q.size.x) * scale, h = std::fabs(q.size.y) * scale;
  const float radius = std::max(0.f, image.cornerRadius * unit);
  const bool horizontal = image.fillMethod == Image::Fill::horizontal;
  bool sidesSwapped = false;
  // The quarter turn shortcut is for full shapes only: a partly filled one has a direction, which
  // swapping the sides would lose.
  const bool upright = Upright(q.rotation) || (fill >= 1 && QuarterTurned(q.rotation, sidesSwapped));
  if (sidesSwapped) std::swap(w, h);

  if (!upright) {
    // The fill is cut along the shape's own axes before turning, from the left edge for horizontal
    // and from the bottom otherwise.
    Box b{-w / 2, -h / 2, w / 2, h / 2};
    if (horizontal)
      b.x1 = b.x0 + w * fill;
    else
      b.y1 = b.y0 + h * fill;
    if (drawBody) {
      // A radius below half a pixel would round to nothing, so such a shape is drawn square.
      if (radius >= 0.5f)
        RotatedPatch(b, radius, 0, {cx, cy}, q.rotation, body);
      else
        RotatedQuad(b, {cx, cy}, q.rotation, body);
    }
    if (drawLine) {
      if (radius >= 0.5f) {
        RotatedPatch(b, std::max(radius, ring), ring, {cx, cy}, q.rotation, line);
      } else {
        RotatedQuad({b.x0, b.y1 - ring, b.x1, b.y1}, {cx, cy}, q.rotation, line);
        RotatedQuad({b.x0, b.y0, b.x1, b.y0 + ring}, {cx, cy}, q.rotation, line);
        RotatedQuad({b.x0, b.y0 + ring, b.x0 + ring, b.y1 - ring}, {cx, cy}, q.rotation, line);
        RotatedQuad({b.x1 - ring, b.y0 + ring, b.x1, b.y1 - ring}, {cx, cy}, q.rotation, line);
      }
    }
    return;
  }

  // Edges are rounded rather than sizes, so neighbours that share an edge meet exactly: spans 0 to
  // 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21.
  const int x0 = static_cast<int>(std::lround(cx - w / 2)), x1 = static_cast<int>(std::lround(cx + w / 2));
  const int y0 = static_cast<int>(std::lround(cy - h / 2)), y1 = static_cast<int>(std::lround(cy + h / 2));
  const int r = static_cast<int>(std::lround(radius));
  const int lineWidth = drawLine ? std::max(1, static_cast<int>(std::lround(ring))) : 0;
  SDL_Rect shown{x0, y0, x1 - x0, y1 - y0};  // what the fill amount leaves
  if (fill < 1) {
    if (horizontal) {
      shown.w = static_cast<int>(std::lround(cx - w / 2 + w * fill)) - x0;
    } else {
      // Vertical fill keeps the bottom: a height of 40 from y = 0 at a quarter shows y = 30 to 40.
      shown.y = static_cast<int>(std::lround(cy + h / 2 - h * fill));
      shown.h = y1 - shown.y;
    }
    if (shown.w <= 0 || shown.h <= 0) return;
  }
  if (r == 0 && !drawLine) {
    FillRect(shown.x, shown.y, shown.w, shown.h, body);
    return;
  }
  // The full shape is drawn through a clip, so its corners and outline stay where they are as the
  // amount changes. The clip belongs to the list and has to be lifted again before the next shape
  // is queued.
  if (fill < 1) list.SetClip(&shown);
  if (drawBody) FillRounded(x0, y0, x1, y1, r, body);
  if (drawLine) StrokeRounded(x0, y0, x1, y1, r, lineWidth, line);
  if (fill < 1) list.SetClip(nullptr);
}

// Looks an icon up once per name. Failures are stored too, without a texture, so the warning is
// printed once and the font is not asked again each frame. The reference stays valid while the map
// grows.
SdlRenderer::SpritePicture& SdlRenderer::Sprite(const std::string& name) {
  if (auto it = sprites.find(name); it != sprites.end()) return it->second;
  SpritePicture pic;
  const std::string* emoji = icons.Find(name);
  TTF_Font* font = fonts.emoji();
  if (emoji && !emoji->empty() && font) {
    size_t i = 0;
    // Only the first code point is checked against the font; the whole sequence is then rendered
    // as one picture.
    if (fonts.EmojiHas(NextCodePoint(*emoji, i))) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, emoji->c_str(), SDL_Color{255, 255, 255, 255});
      if (s && s->w > 0 && s->h > 0) pic.picture = Picture::Make(renderer, s, true);  // stretched from
      else if (s) SDL_FreeSurface(s);
    }
  }
  if (!pic.picture.texture) {
    const char* why = !emoji ? "is not in assets/content/icons.json"
                      : !font ? "needs the colour emoji font (fonts-noto-color-emoji)"
                              : "has an emoji the emoji font cannot draw";
    std::fprintf(stderr, "minodungeon: icon '%s' %s; drawing a placeholder\n", name.c_str(), why);
  }
  return sprites.emplace(name, pic).first->second;
}

// The icon part `src` stretched to width x height once (as SDL's software renderer stretches it
// on every copy), then copied texel for pixel while it is drawn at that size: in a kept picture a
// copy may be drawn again in parts, and a stretch cut to a part lands a little differently.
const SdlRenderer::ScaledPicture* SdlRenderer::Scaled(const SpritePicture& sprite, const SDL_Rect& src, int width,
                                                      int height) {
  // The source part is in the key because a partly filled icon stretches a different piece at each
  // amount.
  const ScaledKey key{&sprite, src.x, src.y, src.w, src.h, width, height};
  if (auto it = scaled.find(key); it != scaled.end()) {
    it->second.lastFrame = frame;
    return &it->second;
  }
  // Made in the icon's own pixel format, which the stretch needs on both sides.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, sprite.picture.pixels->format->format);
  if (!s) return nullptr;
  if (SDL_SoftStretchLinear(sprite.picture.pixels, &src, s, nullptr) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  const Picture picture = Picture::Make(renderer, s, pixels != nullptr);
  if (!picture.texture) return nullptr;
  // The pointer is good until the clean-up in EndFrame. Failures above are not cached, so the next
  // draw tries again.
  return &(scaled[key] = ScaledPicture{picture, frame});
}

void SdlRenderer::DrawPlaceholder(const ScreenQuad& q, float alpha) {
  ScreenQuad box = q;
  // Size and centre stay; only the outline's unit changes, so the frame is 4 reference pixels
  // thick whatever the element's scale. At half output size that is 2 pixels.
  box.scale = 1;
  DrawShape(PlaceholderImage(), box, alpha);
}

void SdlRenderer::DrawSprite(const Image& image, const ScreenQuad& q, float alpha) {
  const SpritePicture& pic = Sprite(image.sprite);
  if (!pic.picture.texture) {
    DrawPlaceholder(q, alpha * image.color.a);
    return;
  }
  const float a = image.color.a * alpha;
  const float fill = std::clamp(image.fillAmount, 0.f, 1.f);
  const int pw = pic.picture.pixels->w, ph = pic.picture.pixels->h;
  if (a <= invisible || fill <= 0) return;
  const float cx = q.center.x * scale, cy = q.center.y * scale;
  const float w = std::fabs(q.size.x) * scale, h = std::fabs(q.size.y) * scale;
  // Fit inside the quad, keeping the picture's shape.
  const float aspect = static_cast<float>(pw) / static_cast<float>(ph);
  // The smaller limit wins: a square icon in a 100 x 50 quad is drawn 50 x 50, centred.
  const float dw = std::min(w, h * aspect), dh = dw / aspect;
  SDL_Rect src{0, 0, pw, ph};
  SDL_FRect dst{cx - dw / 2, cy - dh / 2, dw, dh};
  if (fill < 1) {
    if (image.fillMethod == Image::Fill::horizontal) {
      // Source and destination are cut by the same share, so the icon is uncovered rather than
      // squeezed; at least one texel is kept because an empty source cannot be stretched.
      src.w = std::max(1, static_cast<int>(std::lround(pw * fill)));
      dst.w = dw * fill;
    } else {
      src.h = std::max(1, static_cast<int>(std::lround(ph * fill)));
      // Keeps the bottom part: at a quarter of a 128 texel picture, rows 96 to 127 are shown at
      // the foot of the icon.
      src.y = ph - src.h;
      dst.h = dh * fill;
      dst.y = cy + dh / 2 - dst.h;
    }
  }
  // Icons take the picture's opacity only (their own colours are the point of them), unless tinted.
  const SDL_Color mod = image.tinted ? SDL_Color{Channel(image.color.r), Channel(image.color.g), Channel(image.color.b), Channel(a)}
                                     : Opacity(a);
  // The sizes above lost their sign; a negative one means mirrored along that axis.
  const int flip = (q.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  // The turn is about the quad's centre, given from the corner of dst. After a cut this is no
  // longer the middle of dst: a 40 pixel icon filled to a quarter is 10 wide but still turns about
  // x = 20.
  const SDL_FPoint pivot{cx - dst.x, cy - dst.y};
  if (!retained) {  // a GPU stretches the icon as it copies it, at no cost
    list.CopyTurned(pic.picture, src, dst, mod, Upright(q.rotation) ? 0 : -q.rotation, pivot,
                    static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Whole pixels, as SDL places a copy: truncated size, the corner on the pixel grid.
  const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
  if (width <= 0 || height <= 0) return;
  const ScaledPicture* sized = Scaled(pic, src, width, height);
  if (!sized) return;
  const SDL_Rect whole{0, 0, width, height};
  if (Upright(q.rotation) && flip == 0) {
    // Floor and not a plain cast, which would round towards zero: an icon at -0.5 starts at -1.
    const SDL_Rect at{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)), width, height};
    list.Copy(sized->picture, whole, at, mod);
  } else {
    const SDL_FRect at{dst.x, dst.y, static_cast<float>(width), static_cast<float>(height)};
    // SDL turns clockwise for positive angles, the quads counter-clockwise, hence the minus.
    list.CopyTurned(sized->picture, whole, at, mod, -q.rotation, pivot, static_cast<SDL_RendererFlip>(flip));
  }
}

// Rasterises the label when its key has changed, then places the cached picture in the quad.
// Vertical alignment is left out of the key because it only moves the picture.
void SdlRenderer::DrawLabel(const Label& label, const ScreenQuad& q, float alpha) {
  const int size = static_cast<int>(std::lround(label.fontSize * std::fabs(q.scale) * scale));
  if (size < 1) return;
  const float w = std::fabs(q.size.x) * scale, h = std::fabs(q.size.y) * scale;
  const LabelKey key{label.version(), size, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)),
                     PackRgb(label.color), label.bold, label.richText, label.align};
  auto [it, firstSight] = labels.try_emplace(&label);
  LabelPicture& pic = it->second;
  if (firstSight || !(pic.key == key)) {
    // The old texture has to be freed before the entry is reset, which would lose the handle.
    pic.picture.Free();
    pic = LabelPicture{};
    pic.key = key;
    TextRasterizer::Request request;
    request.text = label.text();
    request.color = label.color;
    request.richText = label.richText;
    request.bold = label.bold;
    request.pixels = size;
    // The box comes from the rounded key, not from w and h, so the picture depends on nothing the
    // key does not hold: widths 100.2 and 100.4 share one.
    request.boxWidth = static_cast<float>(key.boxWidth);
    request.boxHeight = static_cast<float>(key.boxHeight);
    request.align = label.align;
    int used = 0;
    // When nothing is rendered the entry stays without a texture but with its key, so the attempt
    // is not repeated until the key changes.
    if (SDL_Surface* s = text.Render(request, used)) {
      pic.width = s->w;
      pic.height = s->h;
      pic.picture = Picture::Make(renderer, s, pixels != nullptr);
    }
    ++rasterCount;
  }
  // Stamped before the opacity test, so a label faded to nothing keeps its picture as long as it
  // is still submitted.
  pic.lastFrame = frame;
  const float a = label.color.a * alpha;
  if (!pic.picture.texture || a <= invisible) return;
  const float cx = q.center.x * scale, cy = q.center.y * scale;
  const float pw = static_cast<float>(pic.width), ph = static_cast<float>(pic.height);
  // A picture 80 wide in a box 200 wide centred at 300 starts at 200, 260 or 320 for left, centre
  // or right.
  const float x = label.align == Label::Align::left    ? cx - w / 2
                  : label.align == Label::Align::right ? cx + w / 2 - pw
                                                       : cx - pw / 2;
  const float y = label.valign == Label::VAlign::top      ? cy - h / 2
                  : label.valign == Label::VAlign::bottom ? cy + h / 2 - ph
                                                          : cy - ph / 2;
  const SDL_Rect whole{0, 0, pic.width, pic.height};
  if (Upright(q.rotation)) {
    // Whole pixels: the picture was made at this size, so it lands texel for pixel.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), pic.width, pic.height};
    list.Copy(pic.picture, whole, dst, Opacity(a));
  } else {
    const SDL_FRect dst{x, y, pw, ph};
    // The pivot is the quad's centre, so a label aligned to one side swings round the box and not
    // round its own middle.
    const SDL_FPoint pivot{cx - x, cy - y};
    list.CopyTurned(pic.picture, whole, dst, Opacity(a), -q.rotation, pivot, SDL_FLIP_NONE);
  }
}

}  // namespace mino
