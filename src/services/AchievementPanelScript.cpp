/*
 * Shows the achievements a page at a time by refilling one fixed set of rows. Opening and page
 * turns all end in ShowPage, which joins the entries of AchievementBook with the unlocked ones
 * read afresh from the save store, so an unlock made meanwhile appears at the next redraw.
 */
#include "services/AchievementPanelScript.h"

#include <map>
#include <string>

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/AchievementBook.h"
#include "services/LocalGameService.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
constexpr int kClickSfx = 0;
constexpr Color kUnlockedPlate = Color::Rgb(0x2B2538);
constexpr Color kLockedPlate = Color::Rgb(0x1A1722);
constexpr Color kUnlockedName = Color::Rgb(0xE0B862);
constexpr Color kLockedText = Color::Rgb(0x9089A6);  // dim, yet readable on the dark plate
constexpr Color kUnlockedText = Color::Rgb(0xF2E6C8);
constexpr Color kIconLit{1, 1, 1, 1};
constexpr Color kIconGrey{0.35f, 0.35f, 0.4f, 0.55f};

void PlayClick() {
  TotalManager::instance->sfxManager->PlaySfx(kClickSfx);
}

// Tolerates a null node, so a row may lack some of its texts.
void SetText(Node* node, std::string_view text, Color color) {
  if (!node) return;
  node->label().setText(text);
  node->label().color = color;
}
}  // namespace

// Starts again from the first page each time and, unlike the other controls, plays no click
// itself.
void AchievementPanelScript::Open() {
  if (panel) panel->SetActive(true);
  ShowPage(0);
}

void AchievementPanelScript::Close() {
  PlayClick();
  if (panel) panel->SetActive(false);
}

void AchievementPanelScript::NextPage() {
  PlayClick();
  ShowPage((pageInner + 1) % pageCount);
}

void AchievementPanelScript::PreviousPage() {
  PlayClick();
  // Adding pageCount first keeps the value from going negative: with 3 pages, page 0 gives (0 + 3
  // - 1) % 3 = 2, the last one.
  ShowPage((pageInner + pageCount - 1) % pageCount);
}

void AchievementPanelScript::ShowPage(int page) {
  pageInner = page;
  std::map<std::string, std::string> unlocked;
  // Without a save store the map stays empty and every row shows as locked.
  if (SaveStore* store = scene().services.save) unlocked = LocalGameService::UnlockedAchievements(*store);
  const auto entries = AchievementBook::Entries();
  int reached = 0;
  // Counts over the book's entries, so a saved identifier the book does not list cannot push the
  // total past its size.
  for (const auto& entry : entries) reached += unlocked.contains(std::string(entry.id));
  if (countTextViewer)
    countTextViewer->label().setText("달성 " + std::to_string(reached) + " / " + std::to_string(entries.size()));
  if (pageTextViewer) pageTextViewer->label().setText(std::to_string(page + 1) + " / " + std::to_string(pageCount));

  for (int i = 0; i < rowsPerPage; ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    // The index is not checked, so pageCount * rowsPerPage must not exceed the number of entries.
    const auto& entry = entries[static_cast<size_t>(page * rowsPerPage + i)];
    const auto date = unlocked.find(std::string(entry.id));
    const bool lit = date != unlocked.end();
    if (row.back) row.back->image().color = lit ? kUnlockedPlate : kLockedPlate;
    if (row.icon) {
      row.icon->image().sprite = lit ? std::string(entry.icon) : "lock";
      row.icon->image().color = lit ? kIconLit : kIconGrey;
    }
    SetText(row.name, entry.name, lit ? kUnlockedName : kLockedText);
    SetText(row.description, entry.description, lit ? kUnlockedText : kLockedText);
    // The iterator is read only when lit, since for a locked entry it is the map's end.
    SetText(row.date, lit ? "달성 " + date->second : std::string("잠김"), lit ? kUnlockedText : kLockedText);
  }
}

}  // namespace mino
