#include "scene/LoadoutBuilder.h"

#include <string>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "scene/BattleHudBuilder.h"
#include "scene/Look.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {

const Color& kPanel = look::style().palette.raised;
const Color& kBorder = look::style().palette.raisedOutline;
const Color& kMana = look::style().palette.manaText;
const Color& kWarm = look::style().palette.accent;
constexpr Color kText = Color::Rgb(0xFFFFFF);
constexpr Color kCover = Color::Rgb(0x0B0A10, 0.72f);
constexpr Color kSpentCover = Color::Rgb(0x3A0E14, 0.78f);
constexpr Color kBadge = Color::Rgb(0x0B0A10);

// The skills row: six slots side by side under the status row.
constexpr float kSkillRowY = -540;
constexpr Vec2 kSkillSize{150, 120};  // a fingertip tall: skills are pressed and dragged
constexpr float kSkillGap = 18;
// The artifact bar: a row of small icons under the opponent's panel.
constexpr float kArtifactBarY = 560;
constexpr Vec2 kArtifactBarSize{1040, 84};
constexpr Vec2 kArtifactSize{84, 84};

// One skill element in four corners that never overlap: the picture top left, the cooldown it
// takes (behind a small hourglass) under it, the mana cost on a blue gem top right and the
// charges left under the gem; then the two covers over everything.
ObjectPooledScript* MakeSkillElement(Node* parent) {
  Node* root = parent->AddChild("skill");
  root->setSizeDelta(kSkillSize);
  auto* pooled = root->AddBehaviour<ObjectPooledScript>();
  auto* skill = root->AddBehaviour<SkillSlotScript>();
  look::Panel(root, "face", {}, kSkillSize, kPanel, 24, kBorder, 3);
  skill->skillSpriteViewer = look::Icon(root, "picture", {-27, 20}, 60, "skill");
  Node* gem = look::Panel(root, "manaGem", {48, 28}, {50, 50}, kMana, 25, kText, 2);
  skill->skillManaNeededViewer = look::Text(gem, "mana", {}, {50, 50}, "0", 36, kText, true);
  skill->skillCooltimmNeededViewer = look::Text(root, "cooldown", {-25, -33}, {34, 44}, "0", 36, kWarm, true);
  look::Icon(skill->skillCooltimmNeededViewer, "hourglass", {-30, 0}, 24, "hourglass");
  skill->skillAmmoViewer = look::Text(root, "charges", {42, -32}, {64, 44}, "x0", 36, kText, true);
  skill->inCooltimeObj = look::Panel(root, "coolingCover", {}, kSkillSize, kCover, 24);
  skill->cooltimeRemainedTextViewer =
      look::Text(skill->inCooltimeObj, "coolingTurns", {}, kSkillSize, "0", 64, kWarm, true);
  skill->ammoExhasutImage = look::Panel(root, "spentCover", {}, kSkillSize, kSpentCover, 24);
  look::Icon(skill->ammoExhasutImage, "spentMark", {}, 64, "lock");
  skill->inCooltimeObj->SetActive(false);
  skill->ammoExhasutImage->SetActive(false);
  return pooled;
}

// One artifact element: its picture and, for artifacts that count, the counter on a dark badge
// at the corner, so the digit reads over any picture.
ObjectPooledScript* MakeArtifactElement(Node* parent) {
  Node* root = parent->AddChild("artifact");
  root->setSizeDelta(kArtifactSize);
  auto* pooled = root->AddBehaviour<ObjectPooledScript>();
  auto* slot = root->AddBehaviour<ArtifactSlotScript>();
  look::Panel(root, "face", {}, kArtifactSize, kPanel, 18, kBorder, 2);
  slot->spriteViewer = look::Icon(root, "picture", {}, 64, "artifact");
  // The badge carries the counter's label itself, so showing the counter shows its badge; a pill
  // in the corner, wide enough for two digits at the legible size.
  Node* badge = look::Panel(root, "amount", {13, -19}, {56, 44}, kBadge, 22, kWarm, 2);
  Label& amount = badge->label();
  amount.setText("0");
  amount.fontSize = look::style().type.small;
  amount.color = kWarm;
  amount.bold = true;
  slot->amountTextViewer = badge;
  slot->amountTextViewer->SetActive(false);
  return pooled;
}

ObjectPooler* MakePool(Node* managers, const char* name, Node* parent, ObjectPooler::Factory factory) {
  auto* pool = managers->AddChild(name)->AddBehaviour<ObjectPooler>();
  pool->pooledObjectParent = parent;
  pool->pooledObject = std::move(factory);
  return pool;
}

void BuildSkillsRow(TotalManager& hub, Node* battleScreen, Node* managers) {
  SkillManager& skills = *hub.skillManager;
  Node* row = battleScreen->AddChild("skillsRow");
  row->setLocalPosition({0, kSkillRowY});
  row->setSizeDelta({1080, kSkillSize.y + 10});
  const float pitch = kSkillSize.x + kSkillGap;
  const float left = -(LoadoutBuilder::skillSlotCount - 1) * pitch / 2;
  for (int i = 0; i < LoadoutBuilder::skillSlotCount; ++i) {
    // An empty slot shows as a faint frame where an owned skill sits.
    Node* slot = look::Panel(row, "skillSlot" + std::to_string(i), {left + i * pitch, 0}, kSkillSize, {0, 0, 0, 0},
                             24, kBorder, 3);
    skills.skillSlots.push_back(slot);
  }
  skills.op = MakePool(managers, "skillSlotOp", &skills.node(), MakeSkillElement);
  BattleHudBuilder::AddBattlePanel(hub, row, true);
}

void BuildArtifactBar(TotalManager& hub, Node* battleScreen, Node* managers) {
  ArtifactManager& artifacts = *hub.artiManager;
  Node* bar = battleScreen->AddChild("artifactBar");
  bar->setLocalPosition({0, kArtifactBarY});
  bar->setSizeDelta(kArtifactBarSize);
  // A grid: the artifact manager picks its columns and shrink for the number owned.
  Layout& layout = bar->layout();
  layout.kind = Layout::Kind::grid;
  layout.cellSize = kArtifactSize;
  layout.spacing = 10;
  layout.centered = true;
  artifacts.artifactFieldLayoutParent = bar;
  artifacts.artifactSlotOp = MakePool(managers, "artifactSlotOp", &artifacts.node(), MakeArtifactElement);
  BattleHudBuilder::AddBattlePanel(hub, bar, false);
}

}  // namespace

void LoadoutBuilder::Build(TotalManager& hub, Node* battleScreen, Node* managers) {
  BuildArtifactBar(hub, battleScreen, managers);
  BuildSkillsRow(hub, battleScreen, managers);
}

}  // namespace mino
