#include "scene/TitleScreenBuilder.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/TitleFlicker.h"
#include "scene/Look.h"

namespace mino {

namespace {
// A J piece standing on the board, as a hint of what the game is about: slots 2, 6, 10, 9.
constexpr int kPieceSlots[] = {2, 6, 10, 9};
constexpr int kPieceKind = 4;  // J
}  // namespace

TitleScreen TitleScreenBuilder::Build(Node* screens) {
  const Vec2 screen = Camera::screenSize;  // interface units
  TitleScreen t;
  t.root = screens->AddChild("title");
  t.root->setSizeDelta(screen);

  look::Panel(t.root, "background", {}, screen, look::background);
  // Soft torchlight behind the name and the board, and shade over the floor: nested opaque
  // discs and bands, each a shade lighter or darker, make a gradient that costs no blending.
  Color glow = look::background;
  const float discs[][3] = {{1080, 0, 420}, {820, 0, 500}, {560, 0, 580}};  // size, x, y
  for (const auto& d : discs) {
    glow = look::Over(look::backgroundGlow.WithAlpha(0.12f), glow);
    look::Panel(t.root, "glow" + std::to_string(static_cast<int>(d[0])), {d[1], d[2]}, {d[0], d[0]},
                glow, d[0] / 2);
  }
  Color shade = look::background;
  for (int i = 0; i < 4; ++i) {
    const float h = 420.f - 100.f * static_cast<float>(i);
    shade = look::Over(Color::Rgb(0x000000, 0.09f), shade);
    look::Panel(t.root, "floorShade" + std::to_string(i), {0, -960 + h / 2}, {1080, h}, shade);
  }

  // The name, large, centred on the top third; a thin gold rule under it.
  t.titleTextViewer = look::ShadowedText(t.root, "titleTextViewer", {0, 660}, {1000, 220}, "미노 던전",
                                         170, look::textMain);
  look::Panel(t.root, "titleRule", {0, 540}, {520, 6}, look::frameOutline, 3);
  t.subtitleTextViewer = look::Text(t.root, "subtitleTextViewer", {0, 478}, {1000, 80},
                                    "테트로미노 카드 배틀", 50, look::textGold);
  t.subtitleTextViewer->AddBehaviour<TitleFlicker>();  // a torch-lit caption

  // A little smaller than the battle's, so the best score fits between it and the buttons.
  t.field = FieldBoardBuilder::Build(t.root, {0, 10}, 165, 14);
  const Color piece = look::pieceColors[kPieceKind];
  for (int s : kPieceSlots) {
    Image& tile = t.field.fieldSlots[s]->image();
    tile.color = piece.WithAlpha(0.85f);
    tile.outlineColor = Color::Rgb(0xFFFFFF, 0.35f);
  }

  t.versionTextViewer = look::Text(t.root, "versionTextViewer", {0, -900}, {1000, 60},
                                   std::string("v") + MINO_VERSION, look::style().type.small, look::textMuted);
  return t;
}

}  // namespace mino
