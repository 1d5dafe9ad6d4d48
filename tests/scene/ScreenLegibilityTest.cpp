#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenScript.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/TextRasterizer.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/RewardSlotScript.h"
#include "run/VsCharacterPortraitScript.h"
#include "scene/BattleLauncher.h"
#include "scene/Look.h"
#include "scene/ScreenPreset.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"
#include "text/TokenInfoPanelScript.h"
#include "text/TranslateManager.h"

namespace mino {
namespace {

// The style's floor for text and targets; the style file cannot set them lower.
float LegibleText() { return look::style().type.small; }
float FingerTarget() { return look::style().touch.minTarget; }

std::string PathOf(const Node& n) {
  std::string path = n.name();
  for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Interface units per local unit of this node: the interface root scales by 1 / pixelsPerUnit.
float UnitScale(const Node& n) { return std::fabs(n.lossyScale().y) * Camera::pixelsPerUnit; }

// What a walk over one screen found wrong, each entry naming the element.
struct Findings {
  std::vector<std::string> small, tiny, squeezed;
};

// Lays labels out with the game's own fonts at the reference screen's size, one interface unit a
// pixel, as a screenshot draws them: a text too long for its box is shrunk until it fits.
class Typesetter {
 public:
  Typesetter() {
    try {
      fonts = std::make_unique<FontSet>(FindFonts());
      text.emplace(*fonts);
    } catch (const FontError&) {
    }
  }
  ~Typesetter() {
    text.reset();
    fonts.reset();
  }
  bool ready() const { return text.has_value(); }

  // The size the text is drawn at in its box.
  int DrawnSize(const Label& l, float size, Vec2 box) {
    TextRasterizer::Request r;
    r.text = l.text();
    r.richText = l.richText;
    r.bold = l.bold;
    r.pixels = static_cast<int>(std::lround(size));
    r.boxWidth = box.x;
    r.boxHeight = box.y;
    r.align = l.align;
    int used = 0;
    if (SDL_Surface* s = text->Render(r, used)) SDL_FreeSurface(s);
    return used;
  }

 private:
  SdlLibrary sdl{false};
  std::unique_ptr<FontSet> fonts;
  std::optional<TextRasterizer> text;
};

// What is pressed and held (or dragged) without being a button: cards, skills, tokens, reward
// choices, map floors and the bag's artifacts. The battle's artifact bar is left out: it shrinks
// its icons to fit however many a run owns.
bool HeldToUse(const Node& n) {
  if (n.GetBehaviour<TetrisCardScript>() || n.GetBehaviour<SkillSlotScript>() || n.GetBehaviour<TokenScript>() ||
      n.GetBehaviour<RewardSlotScript>() || n.GetBehaviour<MapButtonScript>())
    return true;
  const ArtifactSlotScript* artifact = n.GetBehaviour<ArtifactSlotScript>();
  return artifact && artifact->artifactState == ArtifactSlotScript::ArtifactState::onInventory;
}

void Walk(const Node& n, Typesetter& type, Findings& found) {
  if (!n.activeInHierarchy()) return;
  if (const Label* l = n.labelIf(); l && l->enabled && !l->text().empty()) {
    const float size = l->fontSize * UnitScale(n);
    const std::string what = PathOf(n) + " '" + l->text() + "' ";
    if (size < LegibleText() - 0.5f) found.small.push_back(what + std::to_string(size));
    const Vec2 box = n.sizeDelta() * UnitScale(n);
    if (type.ready() && box.x > 0 && box.y > 0) {
      const int drawn = type.DrawnSize(*l, size, box);
      if (drawn < LegibleText() - 0.5f)
        found.squeezed.push_back(what + std::to_string(size) + " drawn at " + std::to_string(drawn) + " in " +
                                 std::to_string(box.x) + "x" + std::to_string(box.y));
    }
  }
  const Button* b = n.buttonIf();
  if ((b && b->interactable) || HeldToUse(n)) {
    // As each press test reads it: buttons and reward choices as drawn; the rest by their
    // rectangle alone, whatever their scale (the hub's press test).
    const bool asDrawn = b || n.GetBehaviour<RewardSlotScript>();
    const Vec2 s = asDrawn ? n.sizeDelta() * UnitScale(n) : n.sizeDelta();
    if (s.x < FingerTarget() - 0.5f || s.y < FingerTarget() - 0.5f)
      found.tiny.push_back(PathOf(n) + " " + std::to_string(s.x) + "x" + std::to_string(s.y));
  }
  for (const auto& c : n.children()) Walk(*c, type, found);
}

// Every screen --screen can show, in the state its screenshot shows: no text under the legible
// size, none squeezed under it to fit its box, and no pressable element smaller than a
// fingertip, counting every active element (the pages under the one in front are seen the
// moment it slides away).
TEST(ScreenLegibility, EveryScreenKeepsItsTextLegibleAndItsTargetsFingerSized) {
  Typesetter type;  // without the Korean font (tools/ensure-packages) only the fit goes unchecked
  for (const char* screen : CommandLine::screens) {
    const std::string_view name = screen;
    const Harness::Launch launch = name == "tutorial"  ? Harness::Launch::firstLaunch
                                   : name == "loading" ? Harness::Launch::firstFrame
                                                       : Harness::Launch::returning;
    Harness h(7, {}, launch);
    ScreenPreset::Show(h.game(), screen);
    Findings found;
    Walk(h.scene().root(), type, found);
    for (const std::string& s : found.small) ADD_FAILURE() << screen << ": text under the style's smallest size: " << s;
    for (const std::string& s : found.squeezed) ADD_FAILURE() << screen << ": text shrunk under it to fit its box: " << s;
    for (const std::string& s : found.tiny) ADD_FAILURE() << screen << ": target under the style's finger size: " << s;
  }
}

// A long run's numbers in the battle's boxes: hundreds of hp, mana and armour, a high level, a
// late turn, a six-digit score and a full row of artifacts counting into two digits stay at the
// legible size.
TEST(ScreenLegibility, ALongRunsNumbersFitTheBattleScreen) {
  Typesetter type;
  if (!type.ready()) GTEST_SKIP() << "no Korean font installed: tools/ensure-packages installs it";
  using Code = ArtifactDataClass::ArtifactCode;
  BattleLauncher::Kit kit;
  kit.artifacts = {{Code::hoof, Code::burningSkull, Code::frozenScale, Code::thunderForge, Code::moonArrow,
                    Code::goldenCrown, Code::goldShield, Code::present, Code::roundshield, Code::luckyShield,
                    Code::clover}};
  Harness h(7);
  h.Step();
  BattleLauncher::StartBattle(h.hub(), 2, VsCharacter::alice, kit);
  StageManager& stage = *h.hub().stageManager;
  h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 60, "the first turn");
  StatusManager& status = *h.hub().statusManager;
  status.setLv(99);  // before the hp: a level sets its own maximum
  status.setMaxHp(999);
  status.setHp(999);
  status.setMp(999);
  status.setAp(999);
  stage.setTurn(999);
  stage.setScore(999999);
  for (ArtifactSlotScript* artifact : h.hub().artiManager->artifactOnFieldList) {
    ArtifactDataStruct data = artifact->currentArtiData();
    data.artiAmount = 99;
    artifact->setCurrentArtiData(data);
  }
  h.Step();
  ASSERT_EQ(status.hpTextViewer->label().text(), "999");
  ASSERT_EQ(stage.scoreTextViewer->label().text(), "SCORE 999999");
  ASSERT_EQ(h.hub().artiManager->artifactOnFieldList.size(), 11u);
  Findings found;
  Walk(h.scene().root(), type, found);
  for (const std::string& s : found.small) ADD_FAILURE() << "text under the style's smallest size: " << s;
  for (const std::string& s : found.squeezed) ADD_FAILURE() << "text shrunk under the smallest size to fit its box: " << s;
}

// Every card special, skill and artifact the catalogues hold, read in the info panel from the bag
// and in the reward page's detail box, and the status boxes' and the opponent's texts in the
// panel: their names and texts fit at the legible size or larger.
TEST(ScreenLegibility, EveryDetailTextFitsItsPanels) {
  Typesetter type;
  if (!type.ready()) GTEST_SKIP() << "no Korean font installed: tools/ensure-packages installs it";
  Harness h(7);
  h.Step();
  TotalManager& hub = h.hub();
  hub.menuManager->OnGameStartButtonClick(VsCharacter::alice);
  h.Step(120);
  InventoryStruct& bag = hub.stageManager->currentInventory;
  bag.InventoryList_Card.clear();
  for (const CardSpecialDictStruct& row : hub.tetrisCardManager->cardSpecialDict.rows())
    bag.InventoryList_Card.push_back({row.specialType, 0, 1});
  bag.InventoryList_Skill.clear();
  for (const SkillDictStruct& row : hub.skillManager->skillRawDict.rows()) bag.InventoryList_Skill.push_back(row.skillCode);
  bag.InventoryList_Artifact.clear();
  for (const ArtifactDictStruct& row : hub.artiManager->artifactDict.rows()) bag.InventoryList_Artifact.push_back({row.artiCode, 0});
  hub.stageManager->OnInventoryButtonClick();

  TokenInfoPanelScript& info = *hub.tokenInfoPanel;
  RewardManager& rewards = *hub.rewardManager;
  std::vector<std::string> squeezed;
  const auto measure = [&](const Node* n, const std::string& what) {
    const Label& l = *n->labelIf();
    if (l.text().empty()) return;
    const float size = l.fontSize * UnitScale(*n);
    const int drawn = type.DrawnSize(l, size, n->sizeDelta() * UnitScale(*n));
    if (drawn < LegibleText() - 0.5f) squeezed.push_back(what + " " + n->name() + " drawn at " + std::to_string(drawn));
  };
  // The reward page puts a detail's first line in its name box and the rest in its text box.
  const auto inRewardBoxes = [&](const std::string& detail, const std::string& what) {
    const size_t lineEnd = detail.find('\n');
    rewards.rewardDetailNames[0]->label().setText(detail.substr(0, lineEnd));
    rewards.rewardDetailTexts[0]->label().setText(lineEnd == std::string::npos ? "" : detail.substr(lineEnd + 1));
    measure(rewards.rewardDetailNames[0], what);
    measure(rewards.rewardDetailTexts[0], what);
  };
  const auto inPanel = [&](const std::string& what) {
    measure(info.node().Find("title"), what);
    measure(info.node().Find("detail"), what);
  };
  for (TetrisCardScript* card : hub.stageManager->inventoryCards) {
    const std::string what(NameOf(card->currentCardData().special));
    info.GetCardInfoFromInventory(card);
    inPanel(what);
    inRewardBoxes(TranslateManager::GetDetailStringForTetrisCard(*card), what);
  }
  for (SkillSlotScript* skill : hub.stageManager->inventorySkills) {
    const std::string what(NameOf(skill->currentSkillData().skillCode));
    info.GetSkillInfoFromInventory(skill);
    inPanel(what);
    inRewardBoxes(TranslateManager::GetDetailStringForSkill(*skill, false), what);
  }
  for (ArtifactSlotScript* artifact : hub.stageManager->inventoryArtifacts) {
    const std::string what(NameOf(artifact->currentArtiData().artiCode));
    info.GetArtifactInfo(artifact);
    inPanel(what);
    inRewardBoxes(TranslateManager::GetDetailStringForArtifact(*artifact), what);
  }
  using Item = TokenInfoPanelScript::StatusItems;
  const StatusManager& status = *hub.statusManager;
  const std::pair<Item, Node*> boxes[] = {{Item::hp, status.hpInterfaceBox},
                                          {Item::mp, status.mpInterfaceBox},
                                          {Item::lv, status.lvInterfaceBox},
                                          {Item::monster, status.monsterInterfaceBox}};
  for (const auto& [item, box] : boxes) {
    info.ShowStatusItem(item, box);
    inPanel("status box " + std::to_string(static_cast<int>(item)));
  }
  info.GetVsCharInfo(hub.vsCharManager);
  inPanel("the opponent");
  EXPECT_FALSE(hub.stageManager->inventoryArtifacts.empty());
  for (const std::string& s : squeezed) ADD_FAILURE() << "text shrunk under the smallest size to fit its box: " << s;
}

}  // namespace
}  // namespace mino
