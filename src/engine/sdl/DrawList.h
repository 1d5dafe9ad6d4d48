#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/DamageGrid.h"
#include "engine/sdl/Picture.h"

namespace mino {

// One frame's drawing as SDL primitives, kept so that it can be drawn again into parts of the
// picture only: fills, texture copies and triangle meshes, each with the pixels it may touch and
// a fingerprint of everything that decides those pixels (a texture by its Picture id).
// The lists keep their capacity from frame to frame, so a warm frame allocates nothing.
class DrawList {
 public:
  void Clear();
  // Confines the primitives added next to `clip` (view pixels); none: the whole view.
  void SetClip(const SDL_Rect* clip);
  void Fill(const SDL_Rect& rect, SDL_Color color);
  // A copy of texel for pixel (src and dst the same size), tinted with `mod`. When the picture
  // kept its pixels, a tinted copy can be drawn by SoftwarePixels.
  void Copy(const Picture& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod);
  // A copy turned `degrees` clockwise about `pivot` and mirrored by `flip`.
  void CopyTurned(const Picture& picture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod, double degrees,
                  SDL_FPoint pivot, SDL_RendererFlip flip);
  // Triangles over the picture, or in plain colour when it has no texture.
  void Mesh(const Picture& picture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

  // Tells `grid` the pixels and fingerprint of every primitive, in order.
  void Mark(DamageGrid& grid) const;
  // The picture a software renderer draws into and where its view lies in it: fills are then
  // written there directly (SoftwarePixels) rather than through SDL, and so are tinted copies.
  struct Pixels {
    SDL_Surface* surface = nullptr;
    SDL_Rect view{};
  };
  // Draws the primitives that touch `area` (null: all of them, unclipped). A primitive that covers
  // the whole area with an opaque fill hides everything before it there, so drawing starts at it.
  void Draw(SDL_Renderer* renderer, const DamageGrid::Rect* area, const Pixels& pixels) const;

  size_t size() const { return items.size(); }

 private:
  enum class Kind : uint8_t { fill, copy, copyTurned, mesh };
  struct Item {
    Kind kind = Kind::fill;
    bool clipped = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect bounds{};  // view pixels it may touch
    SDL_Rect clip{};
    SDL_Color color{};  // fill colour or texture tint
    SDL_Texture* texture = nullptr;
    const SDL_Surface* source = nullptr;
    SDL_Rect src{}, dst{};
    SDL_FRect dstF{};
    double degrees = 0;
    SDL_FPoint pivot{};
    int first = 0, count = 0, firstIndex = 0, indexCount = 0;  // a mesh's vertices and indices
    uint64_t hash = 0;
  };
  Item& Add(Kind kind, SDL_Rect bounds);
  static bool Hides(const Item& item, const SDL_Rect& area);
  static bool Tinted(const Item& item);
  void DrawItem(SDL_Renderer* renderer, const Item& item) const;

  std::vector<Item> items;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool clipping = false;
  SDL_Rect clip{};
};

}  // namespace mino
