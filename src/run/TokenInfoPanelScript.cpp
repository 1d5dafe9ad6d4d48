/*
 * Fills and places the single detail panel. Each fill operation plays the sound, moves the panel
 * to a height taken from its reference node, then sets text and icon; some also deal with the
 * highlight or the tutorial arrows. Update runs apart from the fills: it closes the panel on the
 * frame the mouse button is released and drives the decorative strips. Fills don't activate the
 * node, so a caller must do that itself, through Show or directly.
 */
#include "run/TokenInfoPanelScript.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "artifacts/ArtifactSlotScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenScript.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "run/VsCharacterPortraitScript.h"
#include "core/SFXManager.h"
#include "skills/SkillSlotScript.h"
#include "text/TranslateManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {

constexpr int kDetailSound = 7;

// The status boxes' texts and pictures, by StatusItems value (hp, mp, monster, lv).
struct StatusEntry {
  std::string_view text;
  std::string_view sprite;
};
// ShowStatusItem indexes this table with the enum value, so the order must follow StatusItems. The
// part of a text before its first line break becomes the title.
constexpr StatusEntry kStatusEntries[] = {
    {"체력\n체력이 0 이하로 떨어지면 게임에서 패배합니다.", "heart"},
    {"마나\n스킬 사용에 필요한 자원입니다. 적을 처치하면 얻을 수 있습니다.", "mana"},
    {"남은 적 수\n모두 처치해야 승리할 수 있습니다.", "skull"},
    {"레벨\n레벨이 오르면 최대체력과 카드의 위력이 상승합니다.", "level"},
    {"룬\n가방의 룬 자리 다섯 개가 모두 채워져 있습니다.\n룬은 모험 내내 그대로 남습니다.", "diamond_dot"},
};

// Room kept between the panel and the screen's top or bottom edge, in interface units.
constexpr float kScreenMargin = 16;

}  // namespace

void TokenInfoPanelScript::Show() { node().SetActive(true); }

// The token's picture is optional; without it an empty sprite name switches the icon off. Matching
// tutorial arrows are dismissed too, as the player has now done what step 1 waits on.
void TokenInfoPanelScript::GetTokenInfoFrom(TokenScript* token) {
  PlayDetailSound();
  MoveBeside(&token->node(), 1);
  SetText(TranslateManager::GetDetailStringForToken(token->detailFacts()));
  SetIcon(token->tokenSpriteImageViewer ? std::string_view(token->tokenSpriteImageViewer->sprite) : std::string_view{});
  TotalManager::instance->concentrateHighlighter->MakeHighLight(&token->node());
  HideTutorialArrowsAt(1);
}

void TokenInfoPanelScript::GetCardInfoFrom(TetrisCardScript* card) {
  PlayDetailSound();
  MoveBeside(&card->node(), 2);
  SetText(TranslateManager::GetDetailStringForTetrisCard(card->detailFacts()));
  SetIconOf(card->specialSpriteViewer);
}

void TokenInfoPanelScript::GetCardInfoFromInventory(TetrisCardScript* card) {
  PlayDetailSound();
  MoveBeside(&card->node(), 1.2f);
  SetText(TranslateManager::GetDetailStringForTetrisCard(card->detailFacts()));
  SetIconOf(card->specialSpriteViewer);
}

void TokenInfoPanelScript::GetSkillInfoFrom(SkillSlotScript* skill) {
  PlayDetailSound();
  // Always at the same place, whichever slot was pressed: the hand and the field stay clear.
  const StatusManager* status = TotalManager::instance->statusManager;
  // The negative offset puts the panel below the label, while the other fills use zero or a
  // positive one.
  MoveBeside(status->hpTextViewer, -0.9f);
  SetText(TranslateManager::GetDetailStringForSkill(skill->currentSkillData(), true));
  SetIconOf(skill->skillSpriteViewer);
  HideTutorialArrowsAt(2);
}

void TokenInfoPanelScript::GetSkillInfoFromInventory(SkillSlotScript* skill) {
  PlayDetailSound();
  MoveBeside(&skill->node(), 1);
  SetText(TranslateManager::GetDetailStringForSkill(skill->currentSkillData(), false));
  SetIconOf(skill->skillSpriteViewer);
}

void TokenInfoPanelScript::GetArtifactInfo(ArtifactSlotScript* artifact) {
  PlayDetailSound();
  MoveBeside(&artifact->node(), 1);
  SetText(TranslateManager::GetDetailStringForArtifact(artifact->currentArtiData()));
  SetIconOf(artifact->spriteViewer);
}

void TokenInfoPanelScript::GetVsCharInfo(VsCharacterPortraitScript* portrait) {
  PlayDetailSound();
  // The portrait element may live apart from its picture; the picture is what the player sees.
  MoveBeside(portrait->spriteViewer ? portrait->spriteViewer : &portrait->node(), 0);
  SetText(TranslateManager::GetDetailStringForVsChar(portrait->currentChar()));
  SetIconOf(portrait->spriteViewer);
}

void TokenInfoPanelScript::ShowStatusItem(StatusItems item, Node* box) {
  PlayDetailSound();
  MoveBeside(box, item == StatusItems::monster ? 1.25f : 1);
  const auto i = static_cast<std::size_t>(static_cast<int32_t>(item));
  // A negative value turns into a huge unsigned index, so this one comparison catches both ends.
  // By now the sound has played and the panel has moved; only the text and icon keep their
  // previous content.
  if (i >= std::size(kStatusEntries)) return;
  SetText(std::string(kStatusEntries[i].text));
  SetIcon(kStatusEntries[i].sprite);
}

void TokenInfoPanelScript::Update() {
  UpdateCloseOnRelease();
  UpdateSideScroll();
}

void TokenInfoPanelScript::UpdateCloseOnRelease() {
  // The release is looked for anywhere on screen, not just over the panel, and it ends all
  // highlights whichever fill opened the panel.
  if (!input().GetMouseButtonUp()) return;
  node().SetActive(false);
  TotalManager::instance->concentrateHighlighter->EndHighLightAll();
}

void TokenInfoPanelScript::UpdateSideScroll() {
  const float step = scrollSpeed * time().deltaTime;
  for (Node* strip : {scrolling1, scrolling1_}) {
    if (!strip) continue;
    Vec3 p = strip->position();
    p.x += step;
    // Jumps back by the whole span of 8 instead of resetting to the left end, which keeps the
    // overshoot: 4.05 becomes -3.95. The spacing between the two strips of a pair therefore
    // survives the wrap.
    if (p.x > scrollWrap) p.x -= 2 * scrollWrap;
    strip->setPosition(p);
    FadeStripAtPanelEnds(*strip);
  }
  for (Node* strip : {scrolling2, scrolling2_}) {
    if (!strip) continue;
    Vec3 p = strip->position();
    p.x -= step;
    // The mirror case for the strips moving left: -4.05 becomes 3.95.
    if (p.x < -scrollWrap) p.x += 2 * scrollWrap;
    strip->setPosition(p);
    FadeStripAtPanelEnds(*strip);
  }
}

void TokenInfoPanelScript::FadeStripAtPanelEnds(Node& strip) const {
  // Nothing clips a picture to the panel: a strip fades out as it reaches either end instead of
  // running on over the screen (it travels 4 units each way, the panel is narrower).
  const float scale = node().lossyScale().x;
  // How far the strip's centre may lie from the panel's before their edges meet, in world units.
  // With a panel 600 wide, a strip 100 wide and a scale of 0.01 this is 2.5.
  const float room = (node().sizeDelta().x - strip.sizeDelta().x) * scale / 2;
  const float inside = room - std::fabs(strip.position().x - node().position().x);
  // The fade length is scaled to world units as well. Continuing those numbers, a strip 1.9 from
  // the centre has 0.6 left out of a fade length of 1.2, so its alpha is 0.5; at 2.5 or beyond it
  // is 0.
  strip.fadeGroup().alpha = std::clamp(inside / (stripFadeLength * scale), 0.f, 1.f);
}

void TokenInfoPanelScript::PlayDetailSound() const {
  TotalManager::instance->sfxManager->PlaySfx(kDetailSound);
}

// Only the height changes; x and z stay where they were. A null reference leaves the panel in
// place.
void TokenInfoPanelScript::MoveBeside(const Node* reference, float offset) {
  if (!reference) return;
  Vec3 p = node().position();
  p.y = reference->position().y + offset;
  // Kept whole on screen: a box near the top (the enemies left) would push it half off.
  const float halfHeight = node().sizeDelta().y * node().lossyScale().y / 2;
  const float margin = kScreenMargin * node().lossyScale().y;
  const float centre = TotalManager::instance->camPos.y;
  // The greatest distance the panel's centre may have from the camera's. With a screen half height
  // of 5, a panel half height of 2 and a margin of 0.25 it is 2.75, so a target 4 above the camera
  // is pulled down to 2.75. The floor of 0 centres a panel too tall for the screen and keeps the
  // clamp's lower bound from passing its upper one.
  const float limit = std::max(0.f, Camera::halfHeight - halfHeight - margin);
  p.y = std::clamp(p.y, centre - limit, centre + limit);
  node().setPosition(p);
}

void TokenInfoPanelScript::SetText(std::string text) {
  // Stored before it is split, because the views below point into this member and not into the
  // parameter.
  shownTextInner = std::move(text);
  const std::string_view all = shownTextInner;
  const std::size_t lineEnd = all.find('\n');
  // Without a title label or a line break the whole text goes to the body, and a wired title is
  // cleared so that the last fill's name does not linger.
  if (!tokenInfoTitleViewer || lineEnd == std::string_view::npos) {
    if (tokenInfoTitleViewer) tokenInfoTitleViewer->setText({});
    if (tokenInfoTextViewer) tokenInfoTextViewer->setText(all);
    return;
  }
  tokenInfoTitleViewer->setText(all.substr(0, lineEnd));
  if (tokenInfoTextViewer) tokenInfoTextViewer->setText(all.substr(lineEnd + 1));
}

void TokenInfoPanelScript::SetIcon(std::string_view sprite) {
  if (!tokenInfoIconViewer) return;
  tokenInfoIconViewer->sprite.assign(sprite);
  tokenInfoIconViewer->enabled = !sprite.empty();
}

// A missing node and a node without an image both end as an empty name, which hides the icon.
void TokenInfoPanelScript::SetIconOf(const Node* picture) {
  const Image* image = picture ? picture->imageIf() : nullptr;
  SetIcon(image ? std::string_view(image->sprite) : std::string_view{});
}

void TokenInfoPanelScript::HideTutorialArrowsAt(int tutoSwitch) const {
  const TotalManager& hub = *TotalManager::instance;
  // Arrows belonging to another tutorial step stay up.
  if (hub.cursorScript->tutoSwitch == tutoSwitch)
    hub.tutoManager->ArrowDisolver();
}

}  // namespace mino
