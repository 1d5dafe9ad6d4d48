/*
 * Walks a table that pairs each pool field of the hub with a name and an effect flag, and turns
 * every row into a pool node. The loop only installs a factory in each pool; the placeholder
 * elements come into being when that factory is called with a parent. The hub's pool pointers are
 * filled in along the way, so code that uses them has to run after this build.
 */
#include "scene/HubPoolsBuilder.h"

#include <iterator>
#include <string>
#include <string_view>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"

namespace mino {

namespace {

struct PoolEntry {
  // A pointer to member: it says which field of a hub to fill, so the table can be constexpr and
  // hold no hub.
  ObjectPooler* TotalManager::*field;
  const char* name;
  bool effect;  // effects return to their pool by themselves
};

// In the hub's field order.
constexpr PoolEntry kPools[] = {
    {&TotalManager::manaFragmentOp, "manaFragmentOp", false},
    {&TotalManager::tokenAttackFragmentOp, "tokenAttackFragmentOp", false},
    {&TotalManager::cardAttackFragmentOp, "cardAttackFragmentOp", false},
    {&TotalManager::cardDisappearEffectOp, "cardDisappearEffectOp", true},
    {&TotalManager::textAlarmOp, "textAlarmOp", false},
    {&TotalManager::drawCardFragmentOp, "drawCardFragmentOp", false},
    {&TotalManager::spawnTokenFragmentOp, "spawnTokenFragmentOp", false},
    {&TotalManager::skillEffectOp, "skillEffectOp", true},
    {&TotalManager::healFragOp, "healFragOp", false},
    {&TotalManager::mapButtonOp, "mapButtonOp", false},
    {&TotalManager::harmfulEffectOp, "harmfulEffectOp", true},
    {&TotalManager::fireEffectOp, "fireEffectOp", true},
    {&TotalManager::iceEffectOp, "iceEffectOp", true},
    {&TotalManager::elecEffectOp, "elecEffectOp", true},
    {&TotalManager::tokenDisappearEffectOp, "tokenDisappearEffectOp", true},
    {&TotalManager::lockBreakEffectOp, "lockBreakEffectOp", true},
    {&TotalManager::rewardFragmentOp, "rewardFragmentOp", false},
    {&TotalManager::emptyManaFragmentOp, "emptyManaFragmentOp", false},
    {&TotalManager::artiAttackFragmentOp, "artiAttackFragmentOp", false},
    {&TotalManager::bossSpawnFragmentOp, "bossSpawnFragmentOp", false},
};
// Catches a row added or dropped by mistake, but not a field listed twice, which would leave
// another field unset.
static_assert(std::size(kPools) == 20, "the hub has twenty pools");

// Placeholder effects show for this long; each effect's Part sets its own time.
constexpr float kPlaceholderEffectTime = 1.0f;

}  // namespace

void HubPoolsBuilder::Build(TotalManager& hub, Node* poolsRoot, Node* fxLayer) {
  for (const PoolEntry& entry : kPools) {
    auto* pool = poolsRoot->AddChild(entry.name)->AddBehaviour<ObjectPooler>();
    pool->pooledObjectParent = fxLayer;
    // Drops the two-letter "Op" ending to name the copies: "fireEffectOp" has 12 characters, so
    // the first 10 give "fireEffect". Every name in the table must keep that ending.
    const std::string elementName = std::string(entry.name, std::string_view(entry.name).size() - 2);
    const bool effect = entry.effect;
    // Captures by value because the pool keeps the factory after this loop pass, when the locals
    // are gone.
    pool->pooledObject = [elementName, effect](Node* parent) {
      Node* n = parent->AddChild(elementName);
      auto* member = n->AddBehaviour<ObjectPooledScript>();
      member->autoDisable = effect;
      member->autoDisableTime = effect ? kPlaceholderEffectTime : 0;
      return member;
    };
    hub.*entry.field = pool;
  }
}

}  // namespace mino
