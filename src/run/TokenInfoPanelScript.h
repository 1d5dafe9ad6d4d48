#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/InfoPanel.h"
#include "engine/Behaviour.h"

namespace mino {

class ArtifactSlotScript;
class Label;
class Node;
class SkillSlotScript;
class TetrisCardScript;
class TokenScript;
class VsCharacterPortraitScript;
struct Image;

// The one detail panel: while the pointer is held on a token, a card, a skill, an artifact, the
// opponent portrait or a status box, it shows that thing's text beside it, and it closes itself
// (ending every highlight) when the pointer is released. Callers show the panel's node first,
// then call the fill operation; only a token is lifted into the highlight by the panel itself.
// Each fill plays the detail sound and moves the panel vertically to its reference (kept whole
// on screen); the text is built once, at that moment.
class TokenInfoPanelScript : public Behaviour, public InfoPanel {
 public:
  using StatusItems = InfoPanel::StatusItems;

  static constexpr float scrollSpeed = 3;  // world units per second
  static constexpr float scrollWrap = 4;   // the strips wrap within -4 ... 4 world units
  static constexpr float stripFadeLength = 120;  // interface units over which a strip fades at the panel's ends

  // With a title viewer wired, the text's first line (the name) goes there and the rest here;
  // without one, the whole text goes here.
  Label* tokenInfoTextViewer = nullptr;
  Label* tokenInfoTitleViewer = nullptr;
  Image* tokenInfoIconViewer = nullptr;  // the pressed thing's picture; switched off when it has none
  Node* scrolling1 = nullptr;   // decorative strips: the two "1" move right,
  Node* scrolling2 = nullptr;   // the two "2" move left
  Node* scrolling1_ = nullptr;
  Node* scrolling2_ = nullptr;

  void Show() override;  // shows the panel's node

  // The whole text the last fill put on the panel, title line included.
  const std::string& shownText() const { return shownTextInner; }

  void GetTokenInfoFrom(TokenScript* token) override;              // 1 unit above; lifts the token
  void GetCardInfoFrom(TetrisCardScript* card) override;           // a hand card: 2 units above, with its power
  void GetCardInfoFromInventory(TetrisCardScript* card) override;  // anywhere else: 1.2 units above
  void GetSkillInfoFrom(SkillSlotScript* skill) override;          // a field skill: 0.9 units below the hp label
  void GetSkillInfoFromInventory(SkillSlotScript* skill) override; // 1 unit above
  void GetArtifactInfo(ArtifactSlotScript* artifact) override;     // 1 unit above
  void GetVsCharInfo(VsCharacterPortraitScript* portrait);  // level with the portrait's picture
  // 1 unit above the pressed box (1.25 for the enemies left). Shown whatever the language; a
  // value outside the five keeps the previous text.
  void ShowStatusItem(StatusItems item, Node* box) override;

  void Update() override;

 private:
  void UpdateCloseOnRelease();
  void UpdateSideScroll();
  void FadeStripAtPanelEnds(Node& strip) const;
  void PlayDetailSound() const;
  void MoveBeside(const Node* reference, float offset);
  void SetText(std::string text);
  void SetIcon(std::string_view sprite);
  void SetIconOf(const Node* picture);
  void HideTutorialArrowsAt(int tutoSwitch) const;

  std::string shownTextInner;
};

}  // namespace mino
