/*
 * Lays one run out over nodes made beforehand. Show copies the entry, writes the texts, then calls
 * ShowKit and ShowChart, which read the copy. ShowChart scales the floors to the plot, keeps the
 * points in two lists and passes each to Draw, which sets dots and turned bars. Nodes not needed
 * for a run are switched off, so the same page serves a short run after a long one. Back and Watch
 * hand control out through callbacks.
 */
#include "save/RunDetailPanelScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "artifacts/ArtifactManager.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "save/HistoryTexts.h"
#include "core/SFXManager.h"
#include "skills/SkillManager.h"

namespace mino {

namespace {
constexpr int kClickSfx = 0;
constexpr float kLineWidth = 8;

void PlayClick() {
  TotalManager::instance->sfxManager->PlaySfx(kClickSfx);
}

void SetText(Node* n, std::string_view text) {
  if (n) n->label().setText(text);
}

// Indices of at most `n` floors spread evenly over `count`, the first and the last kept.
std::vector<size_t> Sampled(size_t count, size_t n) {
  std::vector<size_t> picks;
  // Covers the empty run too. Past this point count exceeds `n`, and `n` must be at least 2 for
  // the division below.
  if (count <= n) {
    for (size_t i = 0; i < count; ++i) picks.push_back(i);
    return picks;
  }
  // For 100 floors and 40 picks, i = 1 gives 99 / 39 = 2 and i = 39 gives 99, the last. The step
  // is above 1, so no floor is picked twice.
  for (size_t i = 0; i < n; ++i) picks.push_back(i * (count - 1) / (n - 1));
  return picks;
}
}  // namespace

void RunDetailPanelScript::Show(const RunHistoryEntry& e) {
  // Copied because Watch passes the entry on later, when the caller's own may be gone.
  entryInner = e;
  if (panel) panel->SetActive(true);
  std::string title(HistoryTexts::OpponentTitle(e.opponent));
  if (!e.dailyDate.empty()) title = "오늘의 도전 " + e.dailyDate;
  SetText(titleTextViewer, title);
  SetText(resultTextViewer, std::string(HistoryTexts::ResultWord(e.result)) + " · " + std::to_string(e.floor) + "층 · " +
                                HistoryTexts::Grouped(e.score) + "점");
  SetText(factsTextViewer, std::to_string(e.turns) + "턴 · 레벨 " + std::to_string(e.level) + " · " +
                               HistoryTexts::PlayTime(e.playSeconds));
  SetText(endedByTextViewer, "마지막: " + HistoryTexts::EndedByWord(e));
  SetText(seedTextViewer, "시드 " + std::to_string(e.seed) + " · " + e.finishedAt);
  ShowKit();
  ShowChart();
}

void RunDetailPanelScript::Back() {
  PlayClick();
  if (panel) panel->SetActive(false);
  // Runs after the panel is hidden, so the callback can bring up another page in its place.
  if (onBack) onBack();
}

void RunDetailPanelScript::Watch() {
  PlayClick();
  if (onWatch) onWatch(entryInner);
}

// Cards, then skills, then artifacts, in the order the run carried them.
void RunDetailPanelScript::ShowKit() {
  const TotalManager* hub = TotalManager::instance;
  std::vector<std::string> sprites;
  for (const InventoryTetrisCard& c : entryInner.kit.InventoryList_Card)
    sprites.push_back(hub->tetrisCardManager->FindCardSpecialDataFromDict(c.cardSpecialType).specialSprite);
  for (SkillDataClass::SkillCode s : entryInner.kit.InventoryList_Skill)
    sprites.push_back(hub->skillManager->FindSkillRawDataFromDict(s).skillSprite);
  // An artifact missing from the table is left out, so it takes no icon and is not counted in the
  // "+" text either.
  for (const InventoryArtifact& a : entryInner.kit.InventoryList_Artifact)
    if (const ArtifactDictStruct* row = hub->artiManager->artifactDict.FindPtr(a.artiCode)) sprites.push_back(row->artiSprite);
  // With 34 sprites and 30 icons, 30 are shown and the text reads "+4". Artifacts come last in the
  // list, so they are the first to be cut.
  const size_t shownCount = std::min(sprites.size(), kit.size());
  for (size_t i = 0; i < kit.size(); ++i) {
    if (!kit[i]) continue;
    kit[i]->SetActive(i < shownCount);
    if (i < shownCount) kit[i]->image().sprite = sprites[i];
  }
  if (kitMoreTextViewer) {
    kitMoreTextViewer->SetActive(sprites.size() > kit.size());
    kitMoreTextViewer->label().setText("+" + std::to_string(sprites.size() - shownCount));
  }
}

void RunDetailPanelScript::ShowChart() {
  hpPointsInner.clear();
  scorePointsInner.clear();
  const auto& floors = entryInner.floors;
  const Vec2 size = chart ? chart->sizeDelta() : Vec2{};
  // Starting at 1 keeps the divisions below from dividing by zero when there are no floors or all
  // values are 0. The maxima cover all floors, so a peak that sampling skips still sets the scale
  // and the legend.
  int maxHp = 1, maxScore = 1;
  for (const RunHistoryEntry::FloorMark& f : floors) {
    maxHp = std::max(maxHp, f.hp);
    maxScore = std::max(maxScore, f.score);
  }
  const std::vector<size_t> picks = Sampled(floors.size(), chartPoints);
  for (size_t k = 0; k < picks.size(); ++k) {
    const RunHistoryEntry::FloorMark& f = floors[picks[k]];
    // Spaced by place among the picks, not by floor number: five points on a width of 400 stand at
    // -200, -100, 0, 100 and 200. A single point goes in the middle.
    const float x = picks.size() > 1 ? -size.x / 2 + size.x * static_cast<float>(k) / static_cast<float>(picks.size() - 1) : 0;
    // Height runs from the plot's bottom edge: hp 30 of 60 on a height of 200 gives -100 + 100 =
    // 0. Hp and score each have their own scale, so their heights cannot be compared.
    hpPointsInner.push_back({x, -size.y / 2 + size.y * static_cast<float>(f.hp) / static_cast<float>(maxHp)});
    scorePointsInner.push_back({x, -size.y / 2 + size.y * static_cast<float>(f.score) / static_cast<float>(maxScore)});
  }
  Draw(hpLine, hpPointsInner);
  Draw(scoreLine, scorePointsInner);
  SetText(hpLegend, "체력 (최대 " + std::to_string(maxHp) + ")");
  SetText(scoreLegend, "점수 (최대 " + HistoryTexts::Grouped(maxScore) + ")");
  SetText(firstFloorTextViewer, floors.empty() ? "" : std::to_string(floors.front().floor) + "층");
  // Left empty for a single floor, which the first label already names.
  SetText(lastFloorTextViewer, floors.size() < 2 ? "" : std::to_string(floors.back().floor) + "층");
}

// Each segment is a thin bar from one point to the next, turned to the slope between them.
void RunDetailPanelScript::Draw(Line& line, const std::vector<Vec2>& points) {
  for (size_t i = 0; i < line.dots.size(); ++i) {
    Node* dot = line.dots[i];
    if (!dot) continue;
    dot->SetActive(i < points.size());
    if (i < points.size()) dot->setLocalPosition({points[i].x, points[i].y, 0});
  }
  for (size_t i = 0; i < line.segments.size(); ++i) {
    Node* segment = line.segments[i];
    if (!segment) continue;
    // Written as `i + 1 <` because size() - 1 would wrap round to a huge number for an empty list.
    // Forty points use 39 segments.
    const bool used = i + 1 < points.size();
    segment->SetActive(used);
    if (!used) continue;
    const Vec2 a = points[i], b = points[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    segment->setLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    // The extra half width helps neighbouring bars meet at a bend: dx 30 and dy 40 give a length
    // of 50 + 4.
    segment->setSizeDelta({std::sqrt(dx * dx + dy * dy) + kLineWidth / 2, kLineWidth});
    // Radians to degrees: equal dx and dy above zero give 45.
    segment->setRotation(std::atan2(dy, dx) * 180.f / std::numbers::pi_v<float>);
  }
}

}  // namespace mino
