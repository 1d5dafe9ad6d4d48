#include "scene/FieldBuilder.h"

#include <string>

#include "battle/CircularFlyingScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenOuterTurnColorScript.h"
#include "battle/TokenScript.h"
#include "core/ContentLoader.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "fx/BurstEffectScript.h"
#include "fx/ImageGradualer.h"
#include "scene/FieldBoardBuilder.h"
#include "scene/Look.h"

namespace mino {

namespace {

using FragType = CircularFlyingScript::FragType;

// Ring colour by turns left: 1 red (it acts next turn) through 6 and more blue.
constexpr Color kTurnColors[] = {Color::Rgb(0xE0484F), Color::Rgb(0xF08A3C), Color::Rgb(0xF0D84A),
                                 Color::Rgb(0x6FD36F), Color::Rgb(0x4AC8C8), Color::Rgb(0x4AA3F0)};
// Tile colour by class: monster, item, obj.
constexpr Color kClassColors[] = {Color::Rgb(0x3A2130), Color::Rgb(0x1C3326), Color::Rgb(0x38301E)};
constexpr Color kRedFlash = Color::Rgb(0xE0302F);
const Color& kHighlight = look::style().palette.accent;
constexpr Color kBadge = Color::Rgb(0x0C0A12, 0.82f);

constexpr float kTile = 170;     // a token's square, inside its 180 slot
constexpr float kRingWidth = 8;  // the turn ring around the tile

// A dark round badge with an icon on it, hidden until its status comes.
Node* StatusBadge(Node* parent, std::string name, const char* sprite) {
  Node* badge = look::Panel(parent, std::move(name), {56, 56}, {58, 58}, kBadge, 29);
  look::Icon(badge, "icon", {}, 44, sprite);
  badge->SetActive(false);
  return badge;
}

// The token template: a tile with the kind's icon, the power big and bold, the turns left in a
// badge, the status badge, the shield, the boss crown and the aiming looks.
ObjectPooledScript* MakeToken(Node* parent) {
  Node* root = parent->AddChild("token");
  root->setSizeDelta({kTile, kTile});  // the press rectangle
  auto* member = root->AddBehaviour<ObjectPooledScript>();
  auto* token = root->AddBehaviour<TokenScript>();
  token->op = member;

  Node* center = root->AddChild("center");
  center->setSizeDelta({0, 0});
  token->centerPoint = center;

  Node* body = root->AddChild("vibrate");
  body->setSizeDelta({kTile, kTile});
  token->VibrateObj = body;

  Node* ring = look::Panel(body, "ring", {}, {kTile, kTile}, kTurnColors[3], look::slotRadius + 4);
  auto* ringScript = ring->AddBehaviour<TokenOuterTurnColorScript>();
  ringScript->image = &ring->image();
  token->tokenTurnRemainedColorViewer = ringScript;

  Node* mask = look::Panel(body, "mask", {}, {kTile - 2 * kRingWidth, kTile - 2 * kRingWidth}, kClassColors[0],
                           look::slotRadius - 2);
  token->classMasks.push_back(&mask->image());

  Node* alarm = look::Panel(body, "overlapped", {}, {kTile, kTile}, kHighlight.WithAlpha(0.5f), look::slotRadius + 4,
                            kHighlight, 6);
  alarm->SetActive(false);
  token->isOverlappedAlarm = alarm;

  token->tokenSpriteImageViewer = &look::Icon(body, "icon", {0, 22}, 74, "skull")->image();

  Node* skull = look::Icon(body, "skull", {0, 22}, 90, "skull_crossbones");
  auto* skullFade = skull->AddBehaviour<ImageGradualer>();
  skullFade->image = &skull->image();
  token->skullAlarm = skullFade;

  Node* mana = look::Icon(body, "mana", {0, 22}, 56, "mana");
  mana->SetActive(false);
  token->manaAlarm = mana;

  // Power: the number that matters most, bold on a dark pill under the icon, clear of it.
  look::Panel(body, "powerPill", {0, -52}, {112, 52}, kBadge, 26);
  token->tokenPowerTextViewer = &look::Text(body, "power", {0, -52}, {150, 60}, "1", 52, look::textMain, true)->label();

  Node* turns = look::Panel(body, "turns", {-56, 56}, {58, 58}, kBadge, 29);
  token->tokenTurnRemainedTextViewer = &look::Text(turns, "number", {}, {58, 58}, "0", 38, look::textMain, true)->label();

  token->badStatusIconList = {StatusBadge(body, "fire", "fire"), StatusBadge(body, "ice", "snowflake"),
                              StatusBadge(body, "elec", "elec")};

  // Under the turns, in the tile's left column, clear of the power.
  Node* shield = look::Icon(body, "shield", {-58, -2}, 50, "armour");
  shield->SetActive(false);
  token->shieldSprite = shield;

  Node* crown = look::Icon(body, "boss", {0, 84}, 60, "crown");
  crown->SetActive(false);
  token->bossEffect = crown;
  return member;
}

// Each kind of fragment in its own colour.
Color ColorOf(FragType type) {
  switch (type) {
    case FragType::mana: return Color::Rgb(0x4AA3F0);
    case FragType::cardAttack: return Color::Rgb(0xF0B45A);
    case FragType::tokenAttack: return Color::Rgb(0xE0484F);
    case FragType::drawCard: return Color::Rgb(0xDCE4FF);
    case FragType::tokenSpawn: return Color::Rgb(0xB068E0);
    case FragType::heal: return Color::Rgb(0x6FD36F);
    case FragType::none: return Color::Rgb(0xFFFFFF);
    case FragType::emptyMana: return Color::Rgb(0x7FE0FF);
    case FragType::artiAttack: return Color::Rgb(0xFFD86B);
    case FragType::bossSpawn: return Color::Rgb(0xFF3A8C);
  }
  return Color::Rgb(0xFFFFFF);
}

// A small glowing dot: a soft halo, a bright core and a white heart; a streak behind it while it
// flies; a burst when it lands.
ObjectPooledScript* MakeFragment(Node* parent, FragType type) {
  const Color c = ColorOf(type);
  Node* root = parent->AddChild("fragment");
  root->setSizeDelta({40, 40});
  auto* member = root->AddBehaviour<ObjectPooledScript>();
  auto* frag = root->AddBehaviour<CircularFlyingScript>();
  frag->op = member;
  frag->fragType = type;

  Node* trail = root->AddChild("trail");  // turned along the path; the streak hangs behind
  trail->setSizeDelta({0, 0});
  look::Panel(trail, "streak", {-44, 0}, {88, 14}, c.WithAlpha(0.4f), 7);
  frag->trail = trail;

  Node* flight = root->AddChild("flight");
  flight->setSizeDelta({60, 60});
  look::Panel(flight, "halo", {}, {60, 60}, c.WithAlpha(0.3f), 30);
  look::Panel(flight, "core", {}, {30, 30}, c, 15);
  look::Panel(flight, "heart", {}, {12, 12}, Color{1, 1, 1, 0.9f}, 6);
  frag->efftects = flight;

  Node* hit = root->AddChild("hit");
  hit->setSizeDelta({90, 90});
  look::Panel(hit, "burst", {}, {90, 90}, c.WithAlpha(0.55f), 45);
  look::Panel(hit, "flare", {}, {36, 36}, Color{1, 1, 1, 0.8f}, 18);
  auto* burst = hit->AddBehaviour<BurstEffectScript>();
  burst->lifeTime = 0.45f;
  burst->startScale = 0.5f;
  burst->endScale = 1.8f;
  hit->SetActive(false);
  frag->hitEffect = hit;
  return member;
}

void SetFragmentTemplate(ObjectPooler* pool, FragType type) {
  if (!pool) return;
  pool->pooledObject = [type](Node* parent) { return MakeFragment(parent, type); };
}

void WireFragmentPools(TotalManager& hub) {
  SetFragmentTemplate(hub.manaFragmentOp, FragType::mana);
  SetFragmentTemplate(hub.tokenAttackFragmentOp, FragType::tokenAttack);
  SetFragmentTemplate(hub.cardAttackFragmentOp, FragType::cardAttack);
  SetFragmentTemplate(hub.drawCardFragmentOp, FragType::drawCard);
  SetFragmentTemplate(hub.spawnTokenFragmentOp, FragType::tokenSpawn);
  SetFragmentTemplate(hub.healFragOp, FragType::heal);
  SetFragmentTemplate(hub.emptyManaFragmentOp, FragType::emptyMana);
  SetFragmentTemplate(hub.artiAttackFragmentOp, FragType::artiAttack);
  SetFragmentTemplate(hub.bossSpawnFragmentOp, FragType::bossSpawn);
  SetFragmentTemplate(hub.rewardFragmentOp, FragType::none);
}

}  // namespace

void FieldBuilder::Build(TotalManager& hub, Node* battleScreen, Node* managers, bool debug) {
  const FieldBoard board = FieldBoardBuilder::Build(battleScreen, {0, fieldCentreY}, slotSide, slotPitch - slotSide);

  Node* managerNode = managers->AddChild("tokenManager");
  // At the field's centre: the full-field strike flies from here.
  managerNode->setPosition(board.board->position());
  auto* tm = managerNode->AddBehaviour<TokenManager>();
  hub.tokenManager = tm;
  tm->fullField = board.board;
  for (Node* slot : board.fieldSlots) tm->fieldSlots.push_back(slot->AddBehaviour<FieldSlotScript>());
  tm->mormot2 = board.fieldSlots[0];
  tm->mormot1 = board.fieldSlots[1];

  Node* flash = look::Panel(board.board, "redFlash", {}, {4 * slotPitch, 4 * slotPitch}, kRedFlash, 28);
  tm->fieldRedFlash = flash;
  tm->fieldRedFlashCg = &flash->fadeGroup();
  tm->fieldRedFlashCg->alpha = 0;
  tm->fieldRedFlashCg->blocksRaycasts = false;

  tm->tokenTurnRemainedColorList.assign(std::begin(kTurnColors), std::end(kTurnColors));
  for (const Color& c : kClassColors) {
    Image frame;
    frame.color = c;
    frame.cornerRadius = look::slotRadius - 2;
    frame.outlineColor = c.WithAlpha(0);
    tm->maskList.push_back(frame);
  }
  tm->tokenRawDict.setRows(hub.content->tokens);

  auto* tokens = managerNode->AddBehaviour<ObjectPooler>();
  tokens->pooledObjectParent = board.board;  // made in interface units, then moved onto a slot
  tokens->pooledObject = MakeToken;
  tm->tokenOp = tokens;

  WireFragmentPools(hub);

  if (debug) {
    Node* button = look::Panel(battleScreen, "debugSpawn", {-478, -250}, {100, 100}, look::panel, 20,
                               look::panelOutline, 3);
    look::Icon(button, "icon", {}, 60, "dragon");
    button->button().onClick.Subscribe([tm] { tm->OnDebugSpawnButtonClick(); });
  }
}

}  // namespace mino
