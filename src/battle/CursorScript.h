#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Vec.h"

namespace mino {

class Node;
class CircularFlyingScript;
class CursorMinoLayout;
class ImageGradualer;

// The aiming cursor. It sits at the pointer every frame; while a card is aimed it shows the
// card's piece (blue while every square lies on the field, grey otherwise) and a small panel
// with the card's power and special, above the field. Releasing the pointer uses the card when the piece fits and
// the card was held for more than half a second: every covered token reacts through
// `OnCursorClickUp`. It also carries out the card hit of each landing card-attack fragment.
class CursorScript : public Behaviour {
 public:
  enum class CursorState : int32_t { idle = 0, tetrisCardAiming = 1 };

  static constexpr float minHoldSeconds = 0.5f;  // a release must come strictly later
  static constexpr Color fitColor{0.35f, 0.6f, 0.8f, 1};
  static constexpr Color unfitColor{0.3f, 0.3f, 0.3f, 1};
  static constexpr float squareAlpha = 0.5f;
  static constexpr float infoFadeSpeed = 10;
  static constexpr int outOfRangeSfx = 8;
  // Interface units between the centres of neighbouring squares as the shapes are built; a
  // shown shape is scaled so that this matches the field's own slot pitch.
  static constexpr float squarePitch = 195;
  // Height of the power panel's centre over the field's top edge, in field cells.
  static constexpr float infoAboveField = 0.42f;

  CursorMinoLayout* currentCursorMinoLayout = nullptr;  // the shown shape, or none
  std::vector<CursorMinoLayout*> minoIndicator;         // one shape per kind (scene data)
  float clickTimer = 0;  // seconds since aiming began
  int tutoSwitch = 0;    // tutorial progress of card use: 0, 1 or 2
  std::vector<TetrisCardData::SpecialType> cardHistory;      // specials used in this battle
  std::vector<TokenDataClass::TokenType> tokenHistory;       // tokens covered by the last card
  std::vector<TokenDataClass::TokenClass> tokenClassHistory;  // and their classes
  Node* tetrisCardInfoViewer = nullptr;  // the panel beside the piece
  Node* tetrisCardInfoPowerText = nullptr;
  ImageGradualer* tetrisCardInfoBg = nullptr;
  ImageGradualer* tetrisCardInfoSword = nullptr;
  Node* tetrisCardSpriteViewer = nullptr;  // picture: the special's icon
  // Raised when a card is used; every token on the field subscribes while it is shown. Handlers
  // run in subscription order within the frame.
  Event<> OnCursorClickUp;
  // What the skill being held aims at, none while no skill is held. The skills set it; the
  // cards and tokens under the pointer light up as targets when they are of that kind.
  std::optional<SkillDataClass::TargetType> skillAim;

  // Aiming shows the selected card's piece and restarts the hold timer; idle hides the piece
  // and clears the selected card.
  CursorState cursorState() const { return cursorStateInner; }
  void setCursorState(CursorState value);
  // Every square of the shown shape lies on the field. Set every frame by that shape; it also
  // recolours the squares and the panel.
  bool isFitInFullfield() const { return isFitInFullfieldInner; }
  void setIsFitInFullfield(bool value);

  // Shows the shape of `data`'s kind, turned by its rotation, with the panel beside it.
  void ShowSpecificMino(const TetrisCardDataStruct& data);
  // Hides every shape and the panel.
  void UnshowMino();

  // The card hit of a landing card-attack fragment: its fragEffectAmount with the special of its
  // cardData on its target token. A target that left the field meanwhile (or whose element was
  // reused) still shows the number and gives experience for min(its last power, amount), and
  // nothing on the field changes. Lowers StageManager.cardEffectFragCounter exactly once.
  void CardHit(CircularFlyingScript& fragment);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FitShapeToField(CursorMinoLayout& shape) const;
  void PlaceInfoAboveField();
  void UseCard();
  void UnlockCardAchievements();
  // The field slots under the piece's four squares, in slot order, written into `out`.
  std::span<const int> CoveredSlots(std::array<int, 4>& out) const;

  CursorState cursorStateInner = CursorState::idle;
  bool isFitInFullfieldInner = false;
};

}  // namespace mino
