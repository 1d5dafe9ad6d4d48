/*
 * Turns a table of effect looks into template functions and stores one in each matching hub pool,
 * then does the same for the floating text. Nothing is drawn here: a template builds a node under
 * the parent it is given and returns that node's ObjectPooledScript, the handle the pool works
 * with.
 */
#include "scene/EffectPoolsBuilder.h"

#include <string>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "fx/BurstEffectScript.h"
#include "fx/ScalePopUp.h"
#include "text/TextAlarmScript.h"

namespace mino {

namespace {

// One effect's look: its icon, size (interface units), life and motion.
struct EffectLook {
  // A pointer to a hub member, so the constant table can name a pool before any hub exists.
  ObjectPooler* TotalManager::*pool;
  const char* name;
  const char* sprite;
  float size;
  float lifeTime;
  float startScale, endScale;
  float rise;  // world units per second
};

// Scales multiply the size: fireEffect runs from 170 * 0.7 = 119 to 170 * 1.2 = 204 units.
// iceEffect alone shrinks, from 1.3 to 0.8.
constexpr EffectLook kEffects[] = {
    {&TotalManager::cardDisappearEffectOp, "cardDisappearEffect", "exp", 230, 0.5f, 0.6f, 1.5f, 0},
    {&TotalManager::skillEffectOp, "skillEffect", "glowing_star", 260, 0.6f, 0.4f, 1.6f, 0},
    {&TotalManager::harmfulEffectOp, "harmfulEffect", "explosion", 200, 0.45f, 0.5f, 1.3f, 0},
    {&TotalManager::fireEffectOp, "fireEffect", "fire", 170, 0.6f, 0.7f, 1.2f, 0.45f},
    {&TotalManager::iceEffectOp, "iceEffect", "snowflake", 170, 0.6f, 1.3f, 0.8f, 0},
    {&TotalManager::elecEffectOp, "elecEffect", "elec", 170, 0.5f, 0.6f, 1.3f, 0},
    {&TotalManager::tokenDisappearEffectOp, "tokenDisappearEffect", "dash", 200, 0.5f, 0.6f, 1.6f, 0.35f},
    {&TotalManager::lockBreakEffectOp, "lockBreakEffect", "unlock", 200, 0.6f, 0.8f, 1.6f, 0.25f},
};

void SetEffectTemplate(TotalManager& hub, const EffectLook& look) {
  ObjectPooler* pool = hub.*look.pool;
  // A pool the hub lacks is skipped and the other effects still get their templates.
  if (!pool) return;
  // Captures the look by value, so the stored template does not depend on the reference passed in.
  pool->pooledObject = [look](Node* parent) {
    Node* n = parent->AddChild(look.name);
    n->setSizeDelta({look.size, look.size});
    n->image().sprite = look.sprite;
    auto* member = n->AddBehaviour<ObjectPooledScript>();
    member->autoDisable = true;
    // The same lifeTime drives the burst below, so the return to the pool and the end of the
    // animation stay in step.
    member->autoDisableTime = look.lifeTime;
    auto* burst = n->AddBehaviour<BurstEffectScript>();
    burst->lifeTime = look.lifeTime;
    burst->startScale = look.startScale;
    burst->endScale = look.endScale;
    burst->rise = look.rise;
    return member;
  };
}

void SetTextAlarmTemplate(TotalManager& hub) {
  // hub.textAlarmOp must be set before this runs.
  hub.textAlarmOp->pooledObject = [](Node* parent) {
    Node* n = parent->AddChild("textAlarm");
    n->setSizeDelta({460, 100});
    // Makes both labels alike except for offset and colour, and returns the label so that
    // TextAlarmScript can be given the pair.
    auto text = [n](const char* name, Vec2 offset, Color color) {
      Node* t = n->AddChild(name);
      t->setLocalPosition(offset);
      t->setSizeDelta({460, 100});
      Label& label = t->label();
      label.fontSize = 64;
      label.bold = true;
      label.color = color;
      return &label;
    };
    // The shadow first: it is drawn behind the text.
    Label* shadow = text("textAlarm.shadow", {4, -5}, {0, 0, 0, 0.7f});
    Label* front = text("textAlarm.text", {}, {1, 1, 1, 1});
    auto* member = n->AddBehaviour<ObjectPooledScript>();
    auto* alarm = n->AddBehaviour<TextAlarmScript>();
    alarm->textViewer = front;
    alarm->shadowViewer = shadow;
    n->AddBehaviour<ScalePopUp>();  // a number that pops reads as a hit
    return member;
  };
}

}  // namespace

void EffectPoolsBuilder::Build(TotalManager& hub) {
  for (const EffectLook& look : kEffects) SetEffectTemplate(hub, look);
  SetTextAlarmTemplate(hub);
}

}  // namespace mino
