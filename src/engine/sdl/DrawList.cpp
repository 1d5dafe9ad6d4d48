/*
 * Records a frame's drawing as items and later replays them, whole or one rectangle at a time.
 * Fill, Copy, CopyTurned and Mesh each append through Add, which stamps the current clip on the
 * item, and then store a hash. Mark hands bounds and hashes to a DamageGrid, and Draw walks the
 * items in the order they were added, writing some straight to a surface and passing the others to
 * SDL. Items hold plain pointers to textures and source surfaces, so those must stay alive until
 * the last Draw.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/sdl/SoftwarePixels.h"

namespace mino {

namespace {

// A fingerprint built field by field (never over raw bytes: padding holds garbage).
struct Hasher {
  uint64_t h = 0xCBF29CE484222325ull;
  Hasher& operator<<(uint64_t v) {
    // Multiplying carries a change only towards the higher bits; the shift below brings it back
    // down to the low ones.
    h = (h ^ v) * 0x100000001B3ull;
    h ^= h >> 29;
    return *this;
  }
  // Goes through uint32_t so that a negative value is not sign-extended: -1 enters as 0xFFFFFFFF.
  Hasher& operator<<(int v) { return *this << static_cast<uint64_t>(static_cast<uint32_t>(v)); }
  Hasher& operator<<(float v) { return *this << static_cast<uint64_t>(std::bit_cast<uint32_t>(v)); }
  Hasher& operator<<(double v) { return *this << std::bit_cast<uint64_t>(v); }
  Hasher& operator<<(const SDL_Rect& r) { return *this << r.x << r.y << r.w << r.h; }
  Hasher& operator<<(const SDL_FRect& r) { return *this << r.x << r.y << r.w << r.h; }
  Hasher& operator<<(SDL_Color c) {
    return *this << ((uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a);
  }
};

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
  return r;
}

// The box around points, grown by a margin each way for the rounding of the edges.
struct Extent {
  // Starts inside out, so the first point sets all four sides and an Extent without points gives
  // an empty rectangle.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  SDL_Rect Pixels(int margin) const {
    if (!(x1 >= x0 && y1 >= y0)) return SDL_Rect{0, 0, 0, 0};
    // Rounds outwards: x from 2.3 to 5.1 with margin 1 gives l = 2 - 1 = 1 and a width of 6 + 1 -
    // 1 = 6.
    const int l = static_cast<int>(std::floor(x0)) - margin, t = static_cast<int>(std::floor(y0)) - margin;
    return SDL_Rect{l, t, static_cast<int>(std::ceil(x1)) + margin - l, static_cast<int>(std::ceil(y1)) + margin - t};
  }
};

}  // namespace

void DrawList::Clear() {
  items.clear();
  vertices.clear();
  indices.clear();
  clipping = false;
}

void DrawList::SetClip(const SDL_Rect* c) {
  clipping = c != nullptr;
  if (c) clip = *c;
}

// The reference points into items and holds only until the next Add, so callers fill the item in
// at once.
DrawList::Item& DrawList::Add(Kind kind, SDL_Rect bounds) {
  Item& item = items.emplace_back();
  item.kind = kind;
  item.clipped = clipping;
  item.clip = clip;
  item.bounds = clipping ? Intersect(bounds, clip) : bounds;
  return item;
}

void DrawList::Fill(const SDL_Rect& rect, SDL_Color color) {
  Item& item = Add(Kind::fill, rect);
  item.color = color;
  // The leading number keeps the kinds apart. The bounds are hashed after clipping, so a clip that
  // cuts the fill differently changes the hash.
  item.hash = (Hasher{} << 1 << item.bounds << color).h;
}

void DrawList::Copy(const Picture& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod) {
  Item& item = Add(Kind::copy, dst);
  item.texture = picture.texture;
  item.source = picture.pixels;
  item.src = src;
  item.dst = dst;
  item.color = mod;
  // Clipped bounds do not tell which texels land where, so src and dst are hashed as well.
  item.hash = (Hasher{} << 2 << item.bounds << picture.id << src << dst << mod).h;
}

void DrawList::CopyTurned(const Picture& picture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                          double degrees, SDL_FPoint pivot, SDL_RendererFlip flip) {
  // Turns the four corners of dst about the pivot, which is given relative to dst's top left. As y
  // points down, a positive angle is clockwise: at 90 degrees a corner 10 to the right of the
  // pivot lands 10 below it.
  const double rad = degrees * std::numbers::pi / 180;
  const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  const float px = dst.x + pivot.x, py = dst.y + pivot.y;
  Extent e;
  for (float x : {dst.x, dst.x + dst.w})
    for (float y : {dst.y, dst.y + dst.h}) e.Add(px + (x - px) * cs - (y - py) * sn, py + (x - px) * sn + (y - py) * cs);
  // A turned picture is made whole, then placed: its size may round a pixel or two either way.
  Item& item = Add(Kind::copyTurned, e.Pixels(2));
  item.texture = picture.texture;
  item.src = src;
  item.dstF = dst;
  item.color = mod;
  item.degrees = degrees;
  item.pivot = pivot;
  item.flip = flip;
  item.hash = (Hasher{} << 3 << item.bounds << picture.id << src << dst << mod << degrees << pivot.x << pivot.y
                        << static_cast<int>(flip))
                  .h;
}

void DrawList::Mesh(const Picture& picture, const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount) {
  Extent e;
  Hasher h;
  h << 4 << picture.id;
  for (int i = 0; i < vertexCount; ++i) {
    e.Add(v[i].position.x, v[i].position.y);
    h << v[i].position.x << v[i].position.y << v[i].color << v[i].tex_coord.x << v[i].tex_coord.y;
  }
  for (int i = 0; i < indexCount; ++i) h << idx[i];
  Item& item = Add(Kind::mesh, e.Pixels(1));
  item.texture = picture.texture;
  // Offsets rather than pointers, because later insertions may move the vectors' storage. The
  // indices stay relative to this mesh's own first vertex, which DrawItem passes as the base.
  item.first = static_cast<int>(vertices.size());
  item.count = vertexCount;
  item.firstIndex = static_cast<int>(indices.size());
  item.indexCount = indexCount;
  item.hash = (h << item.bounds).h;
  vertices.insert(vertices.end(), v, v + vertexCount);
  indices.insert(indices.end(), idx, idx + indexCount);
}

void DrawList::Mark(DamageGrid& grid) const {
  for (const Item& item : items) grid.Add({item.bounds.x, item.bounds.y, item.bounds.w, item.bounds.h}, item.hash);
}

// A copy SoftwarePixels can draw: its pixels at hand and a tint on it. Untinted copies stay with
// SDL, whose plain blend rounds differently.
bool DrawList::Tinted(const Item& item) {
  const SDL_Color& c = item.color;
  return item.kind == Kind::copy && item.source && (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255);
}

// Tests the clipped bounds, so a fill counts only for the part it really paints.
bool DrawList::Hides(const Item& item, const SDL_Rect& area) {
  if (item.kind != Kind::fill || item.color.a != 255) return false;
  const SDL_Rect& b = item.bounds;
  return b.x <= area.x && b.y <= area.y && b.x + b.w >= area.x + area.w && b.y + b.h >= area.y + area.h;
}

void DrawList::Draw(SDL_Renderer* renderer, const DamageGrid::Rect* area, const Pixels& pixels) const {
  const SDL_Rect view{0, 0, pixels.view.w, pixels.view.h};
  const SDL_Rect whole = area ? SDL_Rect{area->x, area->y, area->w, area->h} : SDL_Rect{};
  size_t start = 0;
  // Searches from the end, because the last covering fill makes the most earlier items needless.
  // Without an area everything is drawn from item 0.
  if (area)
    for (size_t i = items.size(); i-- > 0;)
      if (Hides(items[i], whole)) {
        start = i;
        break;
      }
  bool queued = false;  // SDL holds drawing not yet done: it must land before pixels are written
  for (size_t i = start; i < items.size(); ++i) {
    const Item& item = items[i];
    SDL_Rect shown = area ? Intersect(item.bounds, whole) : item.bounds;
    if (area && (shown.w <= 0 || shown.h <= 0)) continue;
    if (pixels.surface && (item.kind == Kind::fill || Tinted(item))) {
      // Direct writes do not pass through SDL's clip rectangle, so the rectangle is cut to the
      // view here, before it is shifted to the view's place in the surface.
      shown = Intersect(shown, view);
      if (shown.w <= 0 || shown.h <= 0) continue;
      // One flush serves a whole run of direct writes, as queued turns true again only after
      // DrawItem.
      if (queued) SDL_RenderFlush(renderer);
      queued = false;
      const SDL_Rect to{shown.x + pixels.view.x, shown.y + pixels.view.y, shown.w, shown.h};
      if (item.kind == Kind::fill) {
        SoftwarePixels::Fill(pixels.surface, to, item.color);
      } else {
        // Moves the source by as much as was cut from dst: with src.x 5, dst.x 100 and shown.x
        // 110, reading starts at 15. This holds only while src and dst have the same size.
        const SDL_Rect from{item.src.x + shown.x - item.dst.x, item.src.y + shown.y - item.dst.y, shown.w, shown.h};
        SoftwarePixels::CopyTinted(item.source, from, pixels.surface, to, item.color);
      }
      continue;
    }
    if (area) {
      // SDL keeps a single clip rectangle, so the item's own clip and the area are merged into
      // one.
      const SDL_Rect c = item.clipped ? Intersect(item.clip, whole) : whole;
      SDL_RenderSetClipRect(renderer, &c);
    } else {
      SDL_RenderSetClipRect(renderer, item.clipped ? &item.clip : nullptr);
    }
    DrawItem(renderer, item);
    queued = true;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::DrawItem(SDL_Renderer* renderer, const Item& item) const {
  switch (item.kind) {
    case Kind::fill: {
      // Opaque fills skip blending: in software that is a plain copy, several times cheaper.
      SDL_SetRenderDrawBlendMode(renderer, item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, item.color.r, item.color.g, item.color.b, item.color.a);
      SDL_RenderFillRect(renderer, &item.bounds);
      break;
    }
    case Kind::copy:
    case Kind::copyTurned:
      // Colour and alpha modulation stay on a texture between draws, so they are set before each
      // copy, even an untinted one.
      SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
      SDL_SetTextureAlphaMod(item.texture, item.color.a);
      if (item.kind == Kind::copy)
        SDL_RenderCopy(renderer, item.texture, &item.src, &item.dst);
      else
        SDL_RenderCopyExF(renderer, item.texture, &item.src, &item.dstF, item.degrees, &item.pivot, item.flip);
      break;
    case Kind::mesh:
      if (item.texture) {
        SDL_SetTextureColorMod(item.texture, 255, 255, 255);  // the vertices carry the colour
        SDL_SetTextureAlphaMod(item.texture, 255);
      } else {
        // Geometry without a texture follows the renderer's draw blend mode, which an opaque fill
        // before it may have left at SDL_BLENDMODE_NONE.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      }
      SDL_RenderGeometry(renderer, item.texture, vertices.data() + item.first, item.count,
                         indices.data() + item.firstIndex, item.indexCount);
      break;
  }
}

}  // namespace mino
