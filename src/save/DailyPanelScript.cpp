/*
 * Shows the day's challenge and decides whether it may still be started. Open derives the opponent
 * and the seed from the date text in `daily`, then reads the history for the best run of each day.
 * TriedToday is the shared gate: Open sets the start button by it, and StartToday asks it again
 * before starting.
 */
#include "save/DailyPanelScript.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "run/DailyChallenge.h"
#include "run/VsCharacterPortraitScript.h"
#include "save/HistoryTexts.h"
#include "save/RunHistoryBook.h"
#include "save/RunJournal.h"
#include "save/SaveLoadManager.h"
#include "core/SFXManager.h"
#include "text/TranslateManager.h"

namespace mino {

namespace {
void PlayClick() {
  TotalManager::instance->sfxManager->PlaySfx(0);
}
}  // namespace

bool DailyPanelScript::TriedToday() const {
  // With no challenge set, the day counts as tried, so nothing can be started.
  if (!daily) return true;
  SaveStore* store = scene().services.save;
  if (!store) return false;
  // Three places are asked in turn: the stored journal, the journal being kept now, and the
  // history. The object check comes first because `value` throws on JSON that is not an object.
  if (const std::optional<nlohmann::json> saved = store->Load(RunJournal::journalKey))
    if (saved->is_object() && saved->value("dailyDate", std::string()) == daily->today) return true;
  const RunJournal* journal = TotalManager::instance->saveLoadManager->journal;
  if (journal->isKeeping() && journal->entry().dailyDate == daily->today) return true;
  return RunHistoryBook::TriedDaily(RunHistoryBook::Load(*store), daily->today);
}

void DailyPanelScript::Open() {
  PlayClick();
  if (panel) panel->SetActive(true);
  if (!daily) return;
  const VsCharacter vs = DailyChallenge::OpponentOf(daily->today);
  dateTextViewer->label().setText(daily->today);
  const TotalManager& hub = *TotalManager::instance;
  if (portrait)
    portrait->image().sprite = hub.vsCharManager->spriteList.at(static_cast<size_t>(vs));
  const std::string_view text = TranslateManager::GetVsCharText(vs);
  // The first line is the opponent, the rest the rule. Without a line break `find` gives npos,
  // which the clamp turns into the text's length; the rule is then empty instead of `substr`
  // throwing.
  const size_t lineEnd = std::min(text.find('\n'), text.size());
  opponentTextViewer->label().setText(text.substr(0, lineEnd));
  ruleTextViewer->label().setText(text.substr(std::min(lineEnd + 1, text.size())));
  seedTextViewer->label().setText("시드 " + std::to_string(DailyChallenge::SeedOf(daily->today)));

  const bool tried = TriedToday();
  startButton->button().interactable = !tried;
  stateTextViewer->label().setText(tried ? "오늘은 이미 도전했어요. 진행 중이면 이어하기로 계속해요."
                                         : "하루에 한 번, 모두 같은 층과 카드로 도전해요.");

  // The best run of each day, the latest day first.
  std::map<std::string, RunHistoryEntry, std::greater<>> best;
  SaveStore* store = scene().services.save;
  for (const RunHistoryEntry& e : store ? RunHistoryBook::Load(*store) : std::vector<RunHistoryEntry>{}) {
    if (e.dailyDate.empty()) continue;
    // The first run seen for a date takes its place; a later one replaces it only with a strictly
    // higher score, so a tie keeps the earlier in the list.
    auto [it, fresh] = best.try_emplace(e.dailyDate, e);
    if (!fresh && e.score > it->second.score) it->second = e;
  }
  size_t i = 0;
  // Dates are compared as text, so latest first holds only while their text order matches their
  // time order.
  for (const auto& [date, e] : best) {
    if (i == bestRowsTextViewers.size()) break;
    Node* row = bestRowsTextViewers[i++];
    row->SetActive(true);
    row->label().setText(date + " · " + std::string(HistoryTexts::OpponentTitle(e.opponent)) + " · " +
                         std::to_string(e.floor) + "층 · " + HistoryTexts::Grouped(e.score) + "점");
  }
  // `i` carries on from the loop above: with two days played, rows 0 and 1 are filled and 2 to 5
  // are hidden.
  for (; i < bestRowsTextViewers.size(); ++i) bestRowsTextViewers[i]->SetActive(false);
  if (noBestTextViewer) noBestTextViewer->SetActive(best.empty());
}

void DailyPanelScript::Close() {
  PlayClick();
  if (panel) panel->SetActive(false);
}

void DailyPanelScript::StartToday() {
  // Asked again here because the button's state dates from the last Open.
  if (!daily || TriedToday()) return;
  PlayClick();
  if (panel) panel->SetActive(false);
  if (onStart) onStart();
  daily->StartToday();
}

}  // namespace mino
