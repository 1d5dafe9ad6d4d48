/*
 * Keeps one row of flags per page, indexed by an enumerator's position in its name table, and
 * turns them into lists of names for the save. Game events and a look at the hand each frame both
 * end in Meet, which sets a flag and notes that the book has changed. Awake subscribes to the
 * events before Start reads the save, so loading merges into the flags instead of replacing them.
 * Saving is left to the caller, who takes Encode's result and then calls MarkKept.
 */
#include "save/CompendiumBook.h"

#include <nlohmann/json.hpp>

#include "battle/StageManager.h"
#include "battle/HandSlotScript.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"

namespace mino {

namespace {
// The save's keys, in the order of the Page values; Encode and LoadFromSave rely on the same
// positions.
constexpr const char* kPageNames[CompendiumBook::pageCount] = {"monsters", "specials", "skills", "artifacts"};

// Names are written rather than positions, so a saved book still reads correctly after enumerators
// are reordered. If flags 0 and 2 are set, the list holds the first and third names.
template <NamedEnum E>
void EncodePage(nlohmann::json& out, const char* name, const std::array<bool, 128>& met) {
  nlohmann::json list = nlohmann::json::array();
  size_t i = 0;
  // The bound is tested before the flag is read, so an enumerator past the 128th is skipped and
  // never read out of range.
  for (const auto& e : Enumerators<E>())
    if (i < met.size() && met[i++]) list.push_back(e.name);
  out[name] = std::move(list);
}

// A missing page counts as empty and passes. False is returned only for a page that is no array or
// holds something other than a string; an unknown name matches no enumerator and is dropped.
template <NamedEnum E>
bool DecodePage(const nlohmann::json& in, const char* name, std::array<bool, 128>& met) {
  const auto it = in.find(name);
  if (it == in.end()) return true;
  if (!it->is_array()) return false;
  for (const nlohmann::json& v : *it) {
    if (!v.is_string()) return false;
    size_t i = 0;
    for (const auto& e : Enumerators<E>()) {
      if (e.name == v.get<std::string>() && i < met.size()) met[i] = true;
      ++i;
    }
  }
  return true;
}
}  // namespace

// IndexOf gives -1 for a value without a name, which reads here as not met.
bool CompendiumBook::Has(Page page, int index) const {
  return index >= 0 && index < kMaxCode && met[static_cast<size_t>(page)][static_cast<size_t>(index)];
}

void CompendiumBook::Meet(Page page, int index) {
  if (index < 0 || index >= kMaxCode) return;
  bool& seen = met[static_cast<size_t>(page)][static_cast<size_t>(index)];
  // Meeting something again leaves the changed flag alone. MeetTheHand depends on this, since it
  // reports the same cards frame after frame.
  if (seen) return;
  seen = true;
  changed = true;
}

nlohmann::json CompendiumBook::Encode() const {
  nlohmann::json out = nlohmann::json::object();
  EncodePage<TokenDataClass::TokenType>(out, kPageNames[0], met[0]);
  EncodePage<TetrisCardData::SpecialType>(out, kPageNames[1], met[1]);
  EncodePage<SkillDataClass::SkillCode>(out, kPageNames[2], met[2]);
  EncodePage<ArtifactDataClass::ArtifactCode>(out, kPageNames[3], met[3]);
  return out;
}

void CompendiumBook::LoadFromSave() {
  SaveStore* store = scene().services.save;
  const std::optional<nlohmann::json> saved = store ? store->Load(bookKey) : std::nullopt;
  if (!saved) return;
  // Decoded into a separate set first, so a book that fails on its last page adds nothing from the
  // earlier ones.
  decltype(met) read{};
  const bool sound = saved->is_object() && DecodePage<TokenDataClass::TokenType>(*saved, kPageNames[0], read[0]) &&
                     DecodePage<TetrisCardData::SpecialType>(*saved, kPageNames[1], read[1]) &&
                     DecodePage<SkillDataClass::SkillCode>(*saved, kPageNames[2], read[2]) &&
                     DecodePage<ArtifactDataClass::ArtifactCode>(*saved, kPageNames[3], read[3]);
  if (!sound) {
    store->SetAside(bookKey, "not a compendium");
    return;
  }
  // Flags set before loading are kept, and those read from the save do not mark the book as
  // changed, since the save already has them.
  for (size_t p = 0; p < met.size(); ++p)
    for (size_t c = 0; c < met[p].size(); ++c) met[p][c] = met[p][c] || read[p][c];
}

void CompendiumBook::Awake() {
  scene().gameEvents.Subscribe([this](const GameEvent& event) { Hear(event); });
}

void CompendiumBook::Start() { LoadFromSave(); }

void CompendiumBook::Hear(const GameEvent& event) {
  // The payload holds one alternative at a time, so at most one of these tests matches per event.
  const GameEvent::Payload& e = event.payload;
  if (const auto* spawn = std::get_if<GameEvent::SpawnLaunched>(&e)) Meet(Page::monsters, IndexOf(spawn->token));
  if (const auto* bag = std::get_if<GameEvent::BagDealt>(&e))
    for (const GameEvent::DealtCard& card : bag->cards) Meet(Page::specials, IndexOf(card.special));
  if (const auto* offer = std::get_if<GameEvent::RewardOffered>(&e))
    for (const GameEvent::RewardChoice& choice : offer->choices) MeetTheChoice(offer->kind, choice);
  if (const auto* taken = std::get_if<GameEvent::RewardTaken>(&e)) MeetTheChoice(taken->kind, taken->choice);
  if (std::holds_alternative<GameEvent::BattleStart>(e)) MeetTheKit();
}

void CompendiumBook::MeetTheChoice(RewardType kind, const GameEvent::RewardChoice& choice) {
  // A place on the reward page that offered nothing must not count as a meeting.
  if (!choice.offered) return;
  switch (kind) {
    case RewardType::card: Meet(Page::specials, IndexOf(choice.special)); break;
    case RewardType::skill: Meet(Page::skills, IndexOf(choice.skill)); break;
    case RewardType::artifact: Meet(Page::artifacts, IndexOf(choice.artifact)); break;
  }
}

void CompendiumBook::Update() {
  if (TotalManager::instance) MeetTheHand();
}

// A card dealt to the hand is met, also one a skill or an artifact made.
void CompendiumBook::MeetTheHand() {
  const TetrisCardManager* cards = TotalManager::instance->tetrisCardManager;
  // Empty slots are passed over. Looking at the hand itself catches cards that reach it without a
  // bag being dealt.
  for (const HandSlotScript* slot : cards->handSlots)
    if (const TetrisCardScript* card = slot->tetrisCardBelonged) Meet(Page::specials, IndexOf(card->currentCardData().special));
}

// What the run carries into a battle was taken, as a reward or as the opponent's starting kit.
void CompendiumBook::MeetTheKit() {
  // Without a hub or stage manager there is no inventory to read, and the event is ignored.
  if (!TotalManager::instance || !TotalManager::instance->stageManager) return;
  const InventoryStruct& kit = TotalManager::instance->stageManager->currentInventory;
  for (const InventoryTetrisCard& card : kit.InventoryList_Card) Meet(Page::specials, IndexOf(card.cardSpecialType));
  for (SkillDataClass::SkillCode skill : kit.InventoryList_Skill) Meet(Page::skills, IndexOf(skill));
  for (const InventoryArtifact& a : kit.InventoryList_Artifact) Meet(Page::artifacts, IndexOf(a.artiCode));
}

}  // namespace mino
