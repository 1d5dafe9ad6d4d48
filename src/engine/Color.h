/*
 * A plain colour value, also built from a packed red, green, blue number.
 */
#pragma once

namespace mino {

// Channels from 0 to 1, opacity last.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Rgb(0xFF8000) gives r = 1, g = 128 / 255, b = 0.
  static constexpr Color Rgb(int hex, float alpha = 1) {
    return {((hex >> 16) & 255) / 255.f, ((hex >> 8) & 255) / 255.f, (hex & 255) / 255.f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace mino
