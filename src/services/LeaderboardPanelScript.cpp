/*
 * Fills the leaderboard panel's rows from the save store and shows or hides the panel. Open asks
 * LocalGameService for the best scores, looks up each row's opponent by name and writes the result
 * into the row's labels before the panel appears. Without a store the map stays empty, so each row
 * reads as not yet played.
 */
#include "services/LeaderboardPanelScript.h"

#include <string>

#include "core/EnumNames.h"
#include "core/GameEnums.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceIds.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
// Row order: entry i is shown in rows[i]. NameOf must give the same name that ReportScore stored
// the record under.
constexpr VsCharacter kRowOpponents[LeaderboardPanelScript::rowCount] = {
    VsCharacter::infi, VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy,
    VsCharacter::ellie};

constexpr Color kScore = Color::Rgb(0xF2E6C8);
constexpr Color kNoRecord = Color::Rgb(0x9089A6);  // dim: a row never played reads apart from a score

void SetText(Node* node, const std::string& text) {
  if (node) node->label().setText(text);
}

void SetScore(Node* node, const std::string& text, bool recorded) {
  if (!node) return;
  node->label().setText(text);
  // Set on both paths, since a row shown without a record may have one at the next opening.
  node->label().color = recorded ? kScore : kNoRecord;
  node->label().bold = recorded;
}
}  // namespace

void LeaderboardPanelScript::Open() {
  std::map<std::string, LocalGameService::BestScore> bests;
  if (SaveStore* store = scene().services.save) bests = LocalGameService::BestScores(*store, PlayServiceIds::leaderboard_highscore);
  for (int i = 0; i < rowCount; ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    const auto best = bests.find(std::string(NameOf(kRowOpponents[i])));
    if (best == bests.end()) {
      SetScore(row.score, "기록 없음", false);
      SetText(row.floor, "아직 도전하지 않았어요");
      SetText(row.date, "");
      continue;
    }
    SetScore(row.score, std::to_string(best->second.score) + "점", true);
    SetText(row.floor, std::to_string(best->second.floor) + "층");
    SetText(row.date, best->second.date);
  }
  if (panel) panel->SetActive(true);
}

void LeaderboardPanelScript::Close() {
  TotalManager::instance->sfxManager->PlaySfx(0);
  if (panel) panel->SetActive(false);
}

}  // namespace mino
