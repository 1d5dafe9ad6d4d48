/*
 * Draws and caches antialiased discs and rings, from which rounded corners can be taken. A request
 * looks in the cache first; a colour not found there gets the shared white picture until it has
 * been asked for again within two frames, and only then a texture of its own. The caller's frame
 * number drives both that wait and eviction, so it has to keep rising.
 */
#include "engine/sdl/CornerTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>


namespace mino {

namespace {

constexpr uint32_t white = 0xFFFFFFFFu;

uint32_t Argb(Color c) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// Colour fills the upper 32 bits, radius the next 16 and ring the lowest 16; the callers' clamping
// keeps ring no larger than radius.
uint64_t Key(int radius, int ring, uint32_t argb) {
  return (uint64_t{argb} << 32) | (static_cast<uint64_t>(radius) << 16) | static_cast<uint64_t>(ring);
}

}  // namespace

CornerTextures::~CornerTextures() {
  for (auto& [key, e] : entries) e.picture.Free();
}

const CornerTextures::Entry* CornerTextures::Find(uint64_t key, int64_t frame) {
  auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  it->second.lastFrame = frame;
  return &it->second;
}

const CornerTextures::Entry* CornerTextures::Make(uint64_t key, int radius, int ring, uint32_t argb, int64_t frame) {
  const int size = 2 * radius;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float r = static_cast<float>(radius), inner = static_cast<float>(radius - ring);
  const float alpha = static_cast<float>(argb >> 24);
  const uint32_t rgb = argb & 0xFFFFFFu;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      // Coverage of the pixel by the disc, from its centre's distance to the edge.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      float cover = std::clamp(r - d + 0.5f, 0.f, 1.f);
      // A ring is the outer disc less the inner one. With radius 8 and ring 2, a pixel 6.25 from
      // the centre has cover 1 - 0.25 = 0.75. A ring as wide as the radius leaves the disc full.
      if (ring > 0 && inner > 0) cover = std::max(0.f, cover - std::clamp(inner - d + 0.5f, 0.f, 1.f));
      row[x] = (static_cast<Uint32>(std::lround(cover * alpha)) << 24) | rgb;
    }
  }
  const Picture picture = Picture::Make(renderer, s, keepPixels);
  if (!picture.texture) return nullptr;
  return &(entries[key] = Entry{picture, frame});
}

CornerTextures::Pick CornerTextures::White(int radius, int ring, int64_t frame) {
  radius = std::clamp(radius, 1, maxRadius);
  ring = std::clamp(ring, 0, radius);
  const uint64_t key = Key(radius, ring, white);
  const Entry* e = Find(key, frame);
  if (!e) e = Make(key, radius, ring, white, frame);
  if (!e) return {};
  return {e->picture, true};
}

CornerTextures::Pick CornerTextures::Get(int radius, int ring, Color color, int64_t frame) {
  radius = std::clamp(radius, 1, maxRadius);
  ring = std::clamp(ring, 0, radius);
  const uint32_t argb = Argb(color);
  if (argb == white) return White(radius, ring, frame);
  const uint64_t key = Key(radius, ring, argb);
  if (const Entry* e = Find(key, frame)) return {e->picture, false};
  Miss* seen = nullptr;
  for (Miss& m : misses)
    if (m.key == key) seen = &m;
  // First asked for in frame 100, a colour gets its texture if asked for again in 101 or 102; at
  // 103 the wait restarts. A fade, with a new colour each frame, thus makes no texture per step.
  if (seen && seen->frame < frame && frame - seen->frame <= 2) {
    // Puts the record out of reach of the two-frame window, so a failed Make is not retried on the
    // very next frame.
    seen->frame = -10;
    if (const Entry* e = Make(key, radius, ring, argb, frame)) return {e->picture, false};
  } else if (!seen) {
    misses[nextMiss] = Miss{key, frame};
    nextMiss = (nextMiss + 1) % misses.size();
  } else if (seen->frame != frame) {
    seen->frame = frame;
  }
  return White(radius, ring, frame);
}

void CornerTextures::Evict(int64_t frame, int64_t unusedFrames) { ForgetUnused(entries, frame, unusedFrames); }

}  // namespace mino
