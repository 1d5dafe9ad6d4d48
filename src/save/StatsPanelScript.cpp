/*
 * Fills the statistics page from the stored run history. Open loads the history and counts it into
 * statisticsInner, and the three Show methods only read that result, so the count has to come
 * first. The page is not updated while it stays open; the next Open counts again. Rows, slots and
 * bars are fixed arrays of nodes, and slots and bars without data are hidden.
 */
#include "save/StatsPanelScript.h"

#include <algorithm>

#include "artifacts/ArtifactManager.h"
#include "battle/TetrisCardManager.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "save/HistoryTexts.h"
#include "core/SFXManager.h"
#include "skills/SkillManager.h"

namespace mino {

namespace {
constexpr int kClickSfx = 0;
constexpr Color kWonBar = Color::Rgb(0xE0B862);
constexpr Color kLostBar = Color::Rgb(0xC0564A);
constexpr Color kLeftBar = Color::Rgb(0x6E6884);

void PlayClick() {
  TotalManager::instance->sfxManager->PlaySfx(kClickSfx);
}

// `kind` is the index ShowTaken uses: 0 cards, 1 skills, 2 artifacts. A name that matches no enum
// value gives an empty sprite name.
std::string SpriteOf(size_t kind, const std::string& name) {
  const TotalManager& hub = *TotalManager::instance;
  if (kind == 0)
    if (const auto s = FromName<TetrisCardData::SpecialType>(name))
      return hub.tetrisCardManager->FindCardSpecialDataFromDict(*s).specialSprite;
  if (kind == 1)
    if (const auto s = FromName<SkillDataClass::SkillCode>(name)) return hub.skillManager->FindSkillRawDataFromDict(*s).skillSprite;
  if (kind == 2)
    if (const auto a = FromName<ArtifactDataClass::ArtifactCode>(name))
      if (const ArtifactDictStruct* row = hub.artiManager->artifactDict.FindPtr(*a)) return row->artiSprite;
  return {};
}
}  // namespace

void StatsPanelScript::Open() {
  PlayClick();
  SaveStore* store = scene().services.save;
  // Without a store an empty history is counted, so the page still opens.
  statisticsInner = RunHistoryBook::Count(store ? RunHistoryBook::Load(*store) : std::vector<RunHistoryEntry>{});
  if (panel) panel->SetActive(true);
  ShowOpponents();
  ShowTaken();
  ShowBars();
}

void StatsPanelScript::Close() {
  PlayClick();
  if (panel) panel->SetActive(false);
}

void StatsPanelScript::ShowOpponents() {
  for (size_t i = 0; i < opponents.size(); ++i) {
    const RunHistoryBook::OpponentLine& line = statisticsInner.opponents[i];
    // The first row is the endless mode, which shows only the runs played ("12판"); the others add
    // the wins ("12판 3승").
    const bool endless = i == 0;
    opponents[i].played->label().setText(std::to_string(line.played) + "판" +
                                         (endless ? std::string() : " " + std::to_string(line.won) + "승"));
    opponents[i].best->label().setText(line.played == 0 ? std::string("기록 없음")
                                                        : "최고 " + std::to_string(line.bestFloor) + "층 · " +
                                                              HistoryTexts::Grouped(line.bestScore) + "점");
  }
  if (totalTextViewer)
    totalTextViewer->label().setText("모두 " + std::to_string(statisticsInner.runs) + "판 · 플레이 시간 " +
                                     HistoryTexts::PlayTime(statisticsInner.playSeconds));
}

void StatsPanelScript::ShowTaken() {
  const std::array<const std::vector<RunHistoryBook::Taken>*, 3> lists = {&statisticsInner.cards, &statisticsInner.skills,
                                                                          &statisticsInner.artifacts};
  for (size_t kind = 0; kind < taken.size(); ++kind) {
    for (size_t i = 0; i < taken[kind].size(); ++i) {
      const TakenSlot& slot = taken[kind][i];
      const bool used = i < lists[kind]->size();
      for (Node* n : {slot.icon, slot.count, slot.rate}) n->SetActive(used);
      if (!used) continue;
      const RunHistoryBook::Taken& t = (*lists[kind])[i];
      slot.icon->image().sprite = SpriteOf(kind, t.name);
      slot.count->label().setText(std::to_string(t.runs) + "회");
      // Multiplying before the integer division keeps the percentage, rounded down: 2 wins in 3
      // runs give 200 / 3 = 66. An entry with no runs shows 0.
      slot.rate->label().setText("승률 " + std::to_string(t.runs > 0 ? t.won * 100 / t.runs : 0) + "%");
    }
  }
}

// One bar per run, oldest on the left, as high as its floor against the deepest of them.
void StatsPanelScript::ShowBars() {
  const auto& runs = statisticsInner.lastRuns;
  // Starting from 1 keeps the division below valid when there are no runs or every floor is 0.
  int deepest = 1;
  for (const RunHistoryEntry& e : runs) deepest = std::max(deepest, e.floor);
  const Vec2 size = chart ? chart->sizeDelta() : Vec2{};
  const float pitch = size.x / static_cast<float>(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    Node* bar = bars[i];
    if (!bar) continue;
    bar->SetActive(i < runs.size());
    if (i >= runs.size()) continue;
    const RunHistoryEntry& e = runs[i];
    // In a chart 200 high with a deepest floor of 20, floor 5 gives a bar of 50. The minimum of 6
    // keeps a run that ended on floor 0 visible.
    const float h = std::max(6.f, size.y * static_cast<float>(e.floor) / static_cast<float>(deepest));
    bar->setSizeDelta({pitch * 0.72f, h});
    // Positions count from the chart's centre. With a width of 500 and 50 bars the pitch is 10, so
    // the first bar is centred at -245 and is 7.2 wide, which leaves a gap. Adding half the height
    // stands each bar on the lower edge.
    bar->setLocalPosition({-size.x / 2 + pitch * (static_cast<float>(i) + 0.5f), -size.y / 2 + h / 2, 0});
    bar->image().color = e.result == RunHistoryEntry::Result::won    ? kWonBar
                         : e.result == RunHistoryEntry::Result::lost ? kLostBar
                                                                     : kLeftBar;
  }
  if (chartMaxTextViewer) chartMaxTextViewer->label().setText(std::to_string(deepest) + "층");
  if (emptyChartTextViewer) emptyChartTextViewer->SetActive(runs.empty());
}

}  // namespace mino
