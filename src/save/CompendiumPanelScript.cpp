/*
 * Builds a paged picture grid from the game's data tables and marks which entries the player has
 * met. ShowPage rebuilds the entry list for a tab, goes back to sheet 0 and calls ShowSheet, which
 * maps one window of that list onto the fixed cells. TurnSheet and Select use the same list and
 * sheet, so a page must be shown before they have anything to act on. The met flags are taken when
 * the list is built, so a later change in the book shows only after the next ShowPage.
 */
#include "save/CompendiumPanelScript.h"

#include <algorithm>

#include "artifacts/ArtifactManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/TextSlots.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "core/SFXManager.h"
#include "skills/SkillManager.h"

namespace mino {

namespace {
constexpr int kClickSfx = 0;
constexpr Color kLit{1, 1, 1, 1};
constexpr Color kSilhouette{0.05f, 0.04f, 0.08f, 1};
constexpr Color kTabOn = Color::Rgb(0x5A4A2E);
constexpr Color kTabOff = Color::Rgb(0x2B2538);
using Page = CompendiumBook::Page;

void PlayClick() {
  TotalManager::instance->sfxManager->PlaySfx(kClickSfx);
}
}  // namespace

// What can appear: the monsters and bosses (not the potion and the trap), every card special,
// and the skills and artifacts play offers (a skill no reward gives, an artifact with no effect
// are left out).
std::vector<CompendiumPanelScript::Entry> CompendiumPanelScript::EntriesOf(Page page, const CompendiumBook* book) {
  // A null book is allowed: the `book &&` tests then give false and the whole page is listed as
  // not met.
  const TotalManager& hub = *TotalManager::instance;
  std::vector<Entry> list;
  switch (page) {
    case Page::monsters:
      for (const TokenDictStruct& row : hub.tokenManager->tokenRawDict.rows())
        if (row.tokenClass == TokenDataClass::TokenClass::monster)
          list.push_back({static_cast<int>(row.tokenType), row.tokenSprite,
                          FillTextSlots(row.tokenDetail, {{"turn", std::to_string(row.baseTurn)}, {"power", "?"}}),
                          book && book->HasMet(row.tokenType)});
      break;
    case Page::specials:
      for (const CardSpecialDictStruct& row : hub.tetrisCardManager->cardSpecialDict.rows())
        list.push_back({static_cast<int>(row.specialType), row.specialSprite, FillTextSlots(row.specialDetail, {{"power", ""}}),
                        book && book->HasMet(row.specialType)});
      break;
    case Page::skills:
      for (const SkillDictStruct& row : hub.skillManager->skillRawDict.rows())
        if (row.skillCode != SkillDataClass::SkillCode::superPowerUp)
          list.push_back({static_cast<int>(row.skillCode), row.skillSprite, row.skillDetail, book && book->HasMet(row.skillCode)});
      break;
    case Page::artifacts:
      for (const ArtifactDictStruct& row : hub.artiManager->artifactDict.rows())
        if (!HasNoEffect(row.artiCode))
          list.push_back({static_cast<int>(row.artiCode), row.artiSprite, row.artiDetail, book && book->HasMet(row.artiCode)});
      break;
  }
  return list;
}

int CompendiumPanelScript::metCount() const {
  return static_cast<int>(std::count_if(entriesInner.begin(), entriesInner.end(), [](const Entry& e) { return e.met; }));
}

void CompendiumPanelScript::Open() {
  PlayClick();
  if (panel) panel->SetActive(true);
  ShowPage(Page::monsters);
}

void CompendiumPanelScript::Close() {
  PlayClick();
  if (panel) panel->SetActive(false);
}

void CompendiumPanelScript::ShowPage(Page page) {
  pageInner = page;
  entriesInner = EntriesOf(page, book);
  // Must come before ShowSheet: an old sheet 2 would start at index 48 and leave every cell of a
  // shorter page hidden.
  sheet = 0;
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]) tabs[i]->image().color = static_cast<int>(i) == static_cast<int>(page) ? kTabOn : kTabOff;
  if (countTextViewer)
    countTextViewer->label().setText(std::to_string(metCount()) + " / " + std::to_string(entriesInner.size()));
  ShowSheet();
  if (detailTextViewer) detailTextViewer->label().setText("그림을 누르면 설명을 볼 수 있어요");
}

void CompendiumPanelScript::TurnSheet(int by) {
  PlayClick();
  // Rounds up: 41 entries give (41 + 23) / 24 = 2 sheets. An empty page would give 0, so the floor
  // of 1 keeps the modulo below from dividing by zero.
  const int sheets = std::max(1, (static_cast<int>(entriesInner.size()) + cellsPerSheet - 1) / cellsPerSheet);
  // Adding `sheets` keeps a step back from going negative: from sheet 0 of 2, by -1 gives (0 - 1 +
  // 2) % 2 = 1, the last sheet.
  sheet = (sheet + by + sheets) % sheets;
  ShowSheet();
}

void CompendiumPanelScript::ShowSheet() {
  const int sheets = std::max(1, (static_cast<int>(entriesInner.size()) + cellsPerSheet - 1) / cellsPerSheet);
  for (int i = 0; i < cellsPerSheet; ++i) {
    Node* cell = cells[static_cast<size_t>(i)];
    if (!cell) continue;
    const size_t index = static_cast<size_t>(sheet * cellsPerSheet + i);
    cell->SetActive(index < entriesInner.size());
    // The last sheet may be partly filled, so a cell past the end is hidden and left before its
    // entry is read.
    if (index >= entriesInner.size()) continue;
    const Entry& e = entriesInner[index];
    // A cell that is set needs both an "icon" and an "unknown" child, as neither lookup is
    // checked.
    Image& icon = cell->Find("icon")->image();
    icon.sprite = e.sprite;
    icon.color = e.met ? kLit : kSilhouette;
    icon.tinted = !e.met;
    cell->Find("unknown")->SetActive(!e.met);
  }
  for (Node* pager : {previousButton, nextButton})
    if (pager) pager->SetActive(sheets > 1);
  if (sheetTextViewer) {
    sheetTextViewer->SetActive(sheets > 1);
    sheetTextViewer->label().setText(std::to_string(sheet + 1) + " / " + std::to_string(sheets));
  }
}

void CompendiumPanelScript::Select(int cell) {
  // Same mapping as in ShowSheet: cell 3 on sheet 1 is entry 27. A cell past the end returns
  // before the click sound.
  const size_t index = static_cast<size_t>(sheet * cellsPerSheet + cell);
  if (index >= entriesInner.size()) return;
  PlayClick();
  const Entry& e = entriesInner[index];
  if (detailTextViewer) detailTextViewer->label().setText(e.met ? e.text : std::string(unknownText));
}

}  // namespace mino
