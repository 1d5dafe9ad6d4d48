/*
 * Switches between the map, inventory and shop views and builds the inventory page. Each tab
 * handler shows one view, hides the other two and then tints the tabs. Opening the inventory also
 * releases the elements of the last opening, takes new ones from the pools for the run's current
 * inventory and lays them out. The three lists tie these steps together: filling records what it
 * took, and the next clearing goes by that record. Meanwhile Update watches the rune stones.
 */
#include "run/InventoryViewScript.h"

#include <string>
#include <string_view>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/InfoPanel.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/ObjectPooler.h"
#include "core/SFXManager.h"
#include "core/Style.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "text/TranslateManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
constexpr Color kOpenTabTint{0.35f, 0.6f, 0.8f, 1};
constexpr Color kClosedTabTint{1, 1, 1, 1};
// References, so the style's colours are read when a tab is tinted rather than copied here.
const Color& kOpenCaption = look::textGold;
const Color& kClosedCaption = look::textMain;
constexpr int kRuneSlots = 5;

TotalManager& Hub() { return *TotalManager::instance; }

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void PlaySfx(int index) {
  Hub().sfxManager->PlaySfx(index);
}
}  // namespace

void InventoryViewScript::Update() { UpdateRunePress(); }

void InventoryViewScript::UpdateRunePress() {
  // The stones are tested only while the page is really visible, which also depends on its
  // parents.
  if (!inventoryRunes || !inventoryObj || !inventoryObj->activeInHierarchy()) return;
  TotalManager& hub = Hub();
  for (const auto& child : inventoryRunes->children()) {
    Node* stone = child.get();
    if (!hub.CheckIsClicked(stone)) continue;
    hub.concentrateHighlighter->MakeHighLight(stone);
    hub.infoPanel->Show();
    hub.infoPanel->ShowStatusItem(InfoPanel::StatusItems::rune, stone);
    // One stone is handled per frame; the first one found pressed wins.
    return;
  }
}

// Tabs are matched by pointer, and unwired ones are skipped. The mark and the caption are optional
// children, looked up by name on each call.
void InventoryViewScript::TintTabs(const Node* openTab) {
  for (Node* tab : {mapButton, inventoryButton, shopButton}) {
    if (!tab) continue;
    tab->image().color = tab == openTab ? kOpenTabTint : kClosedTabTint;
    if (Node* mark = tab->Find("openMark")) mark->SetActive(tab == openTab);
    if (Node* caption = tab->Find("caption")) caption->label().color = tab == openTab ? kOpenCaption : kClosedCaption;
  }
}

void InventoryViewScript::OnMapButtonClick() {
  PlaySfx(0);
  Hub().tutoManager->ArrowDisolver();
  SetShown(Hub().stageManager->mapObj, true);
  SetShown(inventoryObj, false);
  SetShown(shopObj, false);
  TintTabs(mapButton);
}

void InventoryViewScript::OnShopButtonClick() {
  SetShown(Hub().stageManager->mapObj, false);
  SetShown(inventoryObj, false);
  SetShown(shopObj, true);
  TintTabs(shopButton);
}

void InventoryViewScript::OnInventoryButtonClick() {
  PlaySfx(0);
  Hub().tutoManager->ArrowDisolver();
  SetShown(Hub().stageManager->mapObj, false);
  SetShown(inventoryObj, true);
  SetShown(shopObj, false);
  TintTabs(inventoryButton);
  // Clearing comes before filling, or the elements of the previous opening would stay on the page
  // beside the new ones.
  ClearInventoryView();
  FillInventoryView();
  SetInventoryCaptions();
}

void InventoryViewScript::ClearInventoryView() {
  for (TetrisCardScript* card : inventoryCards) card->DisableThis();
  for (SkillSlotScript* skill : inventorySkills) skill->DisableThis();
  for (ArtifactSlotScript* artifact : inventoryArtifacts) artifact->DisableThis();
  // Emptied after the elements are disabled; a pointer left here would be disabled again at the
  // next opening, when its element may already be in use elsewhere.
  inventoryCards.clear();
  inventorySkills.clear();
  inventoryArtifacts.clear();
}

void InventoryViewScript::FillInventoryView() {
  TotalManager& hub = Hub();
  const InventoryStruct& inventory = hub.stageManager->currentInventory;
  for (const InventoryTetrisCard& entry : inventory.InventoryList_Card) {
    auto* card = hub.tetrisCardManager->op->MakeFromPool<TetrisCardScript>();
    TetrisCardManager::PlaceCard(card, inventoryCardParent, 1);  // at full size, wherever it was last
    card->setTetrisCardState(TetrisCardScript::TetrisCardState::onInventory);
    // The card's data is read whole, three fields are replaced and the result is written back, so
    // the other fields keep the values the card already had.
    TetrisCardDataStruct data = card->currentCardData();
    // A stack of equal cards is one element here: an entry with a cardCount of 3 adds one card
    // that carries the number 3.
    data.special = entry.cardSpecialType;
    data.minoPowerUp = entry.powerUp;
    data.howManyOnInventory = entry.cardCount;
    card->setCurrentCardData(data);
    inventoryCards.push_back(card);
  }
  for (SkillDataClass::SkillCode code : inventory.InventoryList_Skill) {
    auto* skill = hub.skillManager->op->MakeFromPool<SkillSlotScript>();
    skill->node().SetParent(inventorySkillParent, false);
    skill->InitializeFromRaw(code, false);
    inventorySkills.push_back(skill);
  }
  for (const InventoryArtifact& entry : inventory.InventoryList_Artifact) {
    auto* artifact = hub.artiManager->artifactSlotOp->MakeFromPool<ArtifactSlotScript>();
    artifact->node().SetParent(inventoryArtifactParent, false);
    // Pooled slots serve other places too, so the state is set on each one taken.
    artifact->artifactState = ArtifactSlotScript::ArtifactState::onInventory;
    artifact->setCurrentArtiData({entry.artiCode, entry.artiAmount});
    inventoryArtifacts.push_back(artifact);
  }
  // Laid out now, so the elements stand in their places in this very frame.
  for (Node* area : {inventoryCardParent, inventorySkillParent, inventoryArtifactParent})
    if (area) area->RebuildImmediate();
  // Runs after the rebuild above, once the slots have been laid out.
  for (ArtifactSlotScript* artifact : inventoryArtifacts) artifact->FitPressRectToScale();
}

void InventoryViewScript::SetInventoryCaptions() {
  using Word = TranslateManager::MiscWord;
  // A missing caption node is skipped, so a page may leave some areas untitled.
  auto caption = [](Node* tag, std::string_view text) {
    if (tag) tag->label().setText(text);
  };
  caption(inventoryCardTag, TranslateManager::GetMiscWord(Word::card));
  caption(inventorySkillTag, TranslateManager::GetMiscWord(Word::skill));
  caption(inventoryArtifactTag, TranslateManager::GetMiscWord(Word::artifact));
  const std::string slots = std::to_string(kRuneSlots);
  // Both numbers come from kRuneSlots, so the caption reads "(5/5)" after the word whatever the
  // run holds.
  caption(inventoryRuneTag, std::string(TranslateManager::GetMiscWord(Word::rune)) + " (" + slots + "/" + slots + ")");
}

}  // namespace mino
