#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/InventoryViewScript.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/VsCharacterPortraitScript.h"
#include "bot/ScreenPreset.h"
#include "save/CompendiumBook.h"
#include "save/CompendiumPanelScript.h"
#include "save/DailyPanelScript.h"
#include "save/HistoryPanelScript.h"
#include "save/RunDetailPanelScript.h"
#include "save/StatsPanelScript.h"
#include "services/AchievementBook.h"
#include "services/AchievementPanelScript.h"
#include "services/LeaderboardPanelScript.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceIds.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"
#include "support/Typesetter.h"
#include "text/ShortDialogueScript.h"
#include "run/TokenInfoPanelScript.h"
#include "text/TranslateManager.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"

namespace mino {
namespace {

using Item = TokenInfoPanelScript::StatusItems;

// Measures the texts put in a screen's boxes and keeps each one that does not fit its box at the
// box's own font size: the renderer would shrink it, and a shrunk text reads as a mistake.
class FitCheck {
 public:
  explicit FitCheck(Typesetter& type) : type(type) {}

  // `box` holds a label with the text already set; `what` names the content it came from.
  void Measure(const Node* box, std::string_view what) {
    const Label& l = *box->labelIf();
    if (l.text().empty()) return;
    const float scale = Typesetter::UnitScale(*box);
    const int wanted = static_cast<int>(std::lround(l.fontSize * scale));
    const int drawn = type.DrawnSize(l, l.fontSize * scale, box->sizeDelta() * scale);
    if (drawn < wanted)
      shrunk.push_back(std::string(what) + " in " + box->name() + ": " + std::to_string(wanted) + " shrunk to " +
                       std::to_string(drawn) + " '" + l.text() + "'");
  }
  // Puts `text` in `box`'s label first.
  void Measure(Node* box, std::string_view text, std::string_view what) {
    box->label().setText(text);
    Measure(static_cast<const Node*>(box), what);
  }

  std::vector<std::string> shrunk;

 private:
  Typesetter& type;
};

// The info panel's two boxes: the name line and the rest.
void MeasurePanel(TotalManager& hub, FitCheck& fit, std::string_view what) {
  fit.Measure(hub.tokenInfoPanel->node().Find("title"), what);
  fit.Measure(hub.tokenInfoPanel->node().Find("detail"), what);
}

// The reward page's detail boxes (the choices' and the full bag's) take a detail's first line as
// the name and the rest as the text.
void MeasureRewardDetail(TotalManager& hub, FitCheck& fit, const std::string& detail, std::string_view what) {
  RewardManager& rewards = *hub.rewardManager;
  const size_t lineEnd = detail.find('\n');
  for (size_t page = 0; page < rewards.rewardDetailNames.size(); ++page) {
    Node* name = rewards.rewardDetailNames[page];
    Node* text = rewards.rewardDetailTexts[page];
    fit.Measure(name, detail.substr(0, lineEnd), what);
    fit.Measure(text, lineEnd == std::string::npos ? "" : detail.substr(lineEnd + 1), what);
  }
}

// Every card special, skill and artifact the catalogues hold, carried in the bag: read in the
// info panel from there and in both reward detail boxes.
void BagAndRewards(TotalManager& hub, Harness& h, FitCheck& fit) {
  InventoryStruct& bag = hub.stageManager->currentInventory;
  bag.InventoryList_Card.clear();
  for (const CardSpecialDictStruct& row : hub.tetrisCardManager->cardSpecialDict.rows())
    bag.InventoryList_Card.push_back({row.specialType, 0, 1});
  bag.InventoryList_Skill.clear();
  for (const SkillDictStruct& row : hub.skillManager->skillRawDict.rows()) bag.InventoryList_Skill.push_back(row.skillCode);
  bag.InventoryList_Artifact.clear();
  for (const ArtifactDictStruct& row : hub.artiManager->artifactDict.rows())
    bag.InventoryList_Artifact.push_back({row.artiCode, 0});
  hub.inventoryView->OnInventoryButtonClick();
  h.Step();
  TokenInfoPanelScript& info = *hub.tokenInfoPanel;
  ASSERT_EQ(hub.inventoryView->inventoryArtifacts.size(), hub.artiManager->artifactDict.rows().size());
  for (TetrisCardScript* card : hub.inventoryView->inventoryCards) {
    const std::string what(NameOf(card->currentCardData().special));
    info.GetCardInfoFromInventory(card);
    MeasurePanel(hub, fit, what);
    MeasureRewardDetail(hub, fit, TranslateManager::GetDetailStringForTetrisCard(card->detailFacts()), what);
  }
  for (SkillSlotScript* skill : hub.inventoryView->inventorySkills) {
    const std::string what(NameOf(skill->currentSkillData().skillCode));
    info.GetSkillInfoFromInventory(skill);
    MeasurePanel(hub, fit, what);
    MeasureRewardDetail(hub, fit, TranslateManager::GetDetailStringForSkill(skill->currentSkillData(), false), what);
  }
  for (ArtifactSlotScript* artifact : hub.inventoryView->inventoryArtifacts) {
    const std::string what(NameOf(artifact->currentArtiData().artiCode));
    info.GetArtifactInfo(artifact);
    MeasurePanel(hub, fit, what);
    MeasureRewardDetail(hub, fit, TranslateManager::GetDetailStringForArtifact(artifact->currentArtiData()), what);
  }
}

// In a battle, the panel over what is held: every token kind late in a long run (its full
// countdown, a three-digit power) under each status and a shield, every special in the hand with
// a three-digit power and the vanishing note, every skill in a battle slot, the status boxes and
// every opponent's portrait.
void BattleDetails(TotalManager& hub, Harness&, FitCheck& fit) {
  TokenInfoPanelScript& info = *hub.tokenInfoPanel;
  const TokenList monsters = hub.tokenManager->ReturnAllMonsterToken();
  ASSERT_FALSE(monsters.empty());
  TokenScript& token = *monsters[0];
  using BadState = TokenDataClass::BadState;
  for (const TokenDictStruct& row : hub.tokenManager->tokenRawDict.rows()) {
    for (const BadState status : {BadState::empty, BadState::fire, BadState::ice, BadState::elec}) {
      TokenDataStruct data = token.currentTokenData();
      data.tokenType = row.tokenType;
      data.tokenPower = 999;
      data.remainedTurn = row.baseTurn;
      data.tokenBadStatus = status;
      token.currentClass = row.tokenClass;
      token.setCurrentTokenData(data);
      token.setIsHavingShield(true);
      info.GetTokenInfoFrom(&token);
      MeasurePanel(hub, fit, std::string(NameOf(row.tokenType)) + " " + std::string(NameOf(status)));
    }
  }
  TetrisCardScript& card = *hub.tetrisCardManager->CardInHand(0);
  card.leftestChaosAlarm->SetActive(true);
  for (const CardSpecialDictStruct& row : hub.tetrisCardManager->cardSpecialDict.rows()) {
    TetrisCardDataStruct data = card.currentCardData();
    data.special = row.specialType;
    data.minoPower = 999;
    card.setCurrentCardData(data);
    info.GetCardInfoFrom(&card);
    MeasurePanel(hub, fit, std::string(NameOf(row.specialType)) + " in the hand");
  }
  SkillSlotScript& skill = *hub.skillManager->currentSkillSlotList.at(0);
  for (const SkillDictStruct& row : hub.skillManager->skillRawDict.rows()) {
    SkillDataStruct data = skill.currentSkillData();
    data.skillCode = row.skillCode;
    skill.setCurrentSkillData(data);
    info.GetSkillInfoFrom(&skill);
    MeasurePanel(hub, fit, std::string(NameOf(row.skillCode)) + " in a battle slot");
  }
  const StatusManager& status = *hub.statusManager;
  const std::pair<Item, Node*> boxes[] = {{Item::hp, status.hpInterfaceBox},
                                          {Item::mp, status.mpInterfaceBox},
                                          {Item::lv, status.lvInterfaceBox},
                                          {Item::monster, status.monsterInterfaceBox}};
  for (const auto& [item, box] : boxes) {
    info.ShowStatusItem(item, box);
    MeasurePanel(hub, fit, "status box " + std::to_string(static_cast<int>(item)));
  }
  VsCharacterPortraitScript& portrait = *hub.vsCharManager;
  for (const VsCharacter vs : {VsCharacter::infi, VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol,
                               VsCharacter::dorothy, VsCharacter::ellie}) {
    portrait.setCurrentChar(vs);
    info.GetVsCharInfo(&portrait);
    MeasurePanel(hub, fit, NameOf(vs));
  }
}

// The reward page's title and instruction, for each kind of reward.
void RewardTags(TotalManager& hub, Harness&, FitCheck& fit) {
  RewardManager& rewards = *hub.rewardManager;
  for (const RewardType type : {RewardType::card, RewardType::skill, RewardType::artifact}) {
    const std::string what(NameOf(type));
    fit.Measure(rewards.rewardSelectorTag1, TranslateManager::GetRewardTag(true, type), what);
    fit.Measure(rewards.rewardSelectorTag2, TranslateManager::GetRewardTag(false, type), what);
  }
}

// Every achievement's name and goal in a row of the panel, with an unlock date beside the name.
void Achievements(TotalManager& hub, Harness&, FitCheck& fit) {
  const AchievementPanelScript::Row& row = hub.Find<AchievementPanelScript>()->rows[0];
  for (const AchievementBook::Entry& entry : AchievementBook::Entries()) {
    fit.Measure(row.name, entry.name, entry.id);
    fit.Measure(row.description, entry.description, entry.id);
  }
  fit.Measure(row.date, "달성 2027-12-31", "a date");
  fit.Measure(row.date, "잠김", "a locked row");
}

// Every tutorial panel's step, title and body, in its own panel.
void Tutorial(TotalManager& hub, Harness&, FitCheck& fit) {
  const std::vector<Node*>& panels = hub.tutoManager->tutoPanelList;
  ASSERT_EQ(panels.size(), static_cast<size_t>(TutorialManager::panelCount));
  for (size_t i = 0; i < panels.size(); ++i) {
    const std::string what = "panel " + std::to_string(i + 1);
    for (const char* box : {"step", "title", "body"}) fit.Measure(panels[i]->Find(box), what);
  }
}

// Every last boss's line, typed out whole in the dialogue box.
void BossLines(TotalManager& hub, Harness&, FitCheck& fit) {
  Node* box = hub.shortDialogue->shortDialogueTextViewer;
  for (const VsCharacter vs :
       {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy, VsCharacter::ellie})
    fit.Measure(box, ShortDialogueScript::LineOf(vs), NameOf(vs));
}

// The power-ups far into a player's purchases: two-digit levels, six-digit prices and
// points to spend.
void PowerUps(TotalManager& hub, Harness&, FitCheck& fit) {
  BasePowerUpManager& m = *hub.basePowerManager;
  m.initialMana = 99;
  m.initialHp = 995;
  m.additionalExp = 99;
  m.evasion = 98;
  m.setPowerUpPoint(999999);
  fit.Measure(m.pointTextViewer, "points");
  for (BasePowerUpButtonScript* button : {m.button_mana, m.button_hp, m.button_exp, m.button_evasion}) {
    button->currentCost = 999999;
    button->UpdateText();
    fit.Measure(button->textViewer, "power-up " + std::to_string(static_cast<int>(button->basePowerUpType)));
  }
}

// The battle's system alarm, for each refusal it tells, and the hint line over the field.
void Alarms(TotalManager& hub, Harness&, FitCheck& fit) {
  using Word = TranslateManager::MiscWord;
  Node* box = hub.stageManager->systemAlarmTextViewer;
  for (const Word word : {Word::notEnoughMana, Word::notEnoughCoolTime, Word::notEnoughSkillAmmo})
    fit.Measure(box, TranslateManager::GetMiscWord(word), "alarm " + std::to_string(static_cast<int>(word)));
  Node* hint = hub.upperAlertManager->node().Find("upperAlert.text");
  fit.Measure(hint, SkillManager::aimHint, "the aiming hint");
  fit.Measure(hint, SkillManager::bossRefusedHint, "the boss's refusal");
}

// A map node's floor and a dangerous battle's warning beside it, on a deep floor.
void MapNodes(TotalManager& hub, Harness&, FitCheck& fit) {
  MapButtonScript& node = *hub.menuManager->mapButtonList.front();
  node.setCurrentMapButtonData({.floor = 999, .mapButtonType = MapButtonDataClass::MapButtonType::midBoss});
  fit.Measure(node.floorTextViewer, "a deep floor");
  fit.Measure(node.textViewer, "a dangerous battle");
}

// The menu's lines about a long endless run: the one to continue and the best.
void MenuRecords(TotalManager& hub, Harness&, FitCheck& fit) {
  MenuManager& menu = *hub.menuManager;
  fit.Measure(menu.loadButtonScoreViewer, "진행기록 : 999999(999층)", "a long run to continue");
  fit.Measure(menu.infiniteModeHighScoreTextViewer, "최고기록 : 999999(999층)", "a long run's best");
}

// The end screens' numbers after a long endless run: a six-digit score on a deep floor, the
// points it brings.
void EndOfRun(TotalManager& hub, Harness&, FitCheck& fit) {
  EndGameScoreIndicatorScript& view = *hub.endGameScoreViewer;
  for (Node* score : {view.thisScoreViewer, view.hiScoreViewer}) fit.Measure(score, "999999", "a long run's score");
  for (Node* floor : {view.thisFloorViewer, view.hiFloorViewer}) fit.Measure(floor, "(999F)", "a deep floor");
  fit.Measure(view.spGainViewer, "+" + std::to_string(EndGameScoreIndicatorScript::SpGainOf(999999)), "its points");
}

// The leaderboard's row of a long endless run, as the local play service keeps it.
void Leaderboard(TotalManager& hub, Harness& h, FitCheck& fit) {
  LocalGameService(&h.save).ReportScore(PlayServiceIds::leaderboard_highscore, 999999, "infi:999");
  LeaderboardPanelScript& board = *hub.Find<LeaderboardPanelScript>();
  board.Open();
  const LeaderboardPanelScript::Row& row = board.rows[0];
  ASSERT_EQ(row.score->label().text(), "999999점");
  for (Node* box : {row.score, row.floor, row.date}) fit.Measure(box, "a long run's record");
}

// Every monster's, special's, skill's and artifact's text in the compendium's detail box.
void CompendiumTexts(TotalManager&, Harness& h, FitCheck& fit) {
  CompendiumPanelScript& book = *h.game().records().compendium;
  for (int page = 0; page < CompendiumBook::pageCount; ++page)
    for (const CompendiumPanelScript::Entry& e : CompendiumPanelScript::EntriesOf(static_cast<CompendiumBook::Page>(page), nullptr))
      fit.Measure(book.detailTextViewer, e.text, e.sprite);
}

// A long endless run's numbers in the history's row, its page and the statistics.
void HistoryNumbers(TotalManager&, Harness& h, FitCheck& fit) {
  const RecordsScreens& r = h.game().records();
  const HistoryPanelScript::Row& row = r.history->rows[0];
  fit.Measure(row.title, "무한 모드", "the endless run");
  fit.Measure(row.title, "오늘의 도전 · vs도로시", "a day's challenge");
  DailyPanelScript& daily = *r.daily;
  fit.Measure(daily.stateTextViewer, "오늘은 이미 도전했어요. 진행 중이면 이어하기로 계속해요.", "today tried");
  fit.Measure(daily.stateTextViewer, "하루에 한 번, 모두 같은 층과 카드로 도전해요.", "today to try");
  fit.Measure(daily.seedTextViewer, "시드 18446744073709551615", "the largest seed");
  fit.Measure(daily.bestRowsTextViewers[0], "2027-12-31 · vs도로시 · 999층 · 99,999,999점", "a day's best");
  for (const VsCharacter vs : {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy, VsCharacter::ellie}) {
    const std::string_view text = TranslateManager::GetVsCharText(vs);
    fit.Measure(daily.ruleTextViewer, text.substr(text.find('\n') + 1), NameOf(vs));
  }
  fit.Measure(row.score, "99,999,999점", "a long run's score");
  fit.Measure(row.result, "패배", "a loss");
  fit.Measure(row.floor, "999층", "a deep floor");
  fit.Measure(row.date, "2027-12-31 23:59", "a date");
  RunDetailPanelScript& d = *r.runDetail;
  fit.Measure(d.resultTextViewer, "패배 · 999층 · 99,999,999점", "a long run");
  fit.Measure(d.factsTextViewer, "9999턴 · 레벨 999 · 99시간 59분", "a long run");
  fit.Measure(d.endedByTextViewer, "마지막: 새 모험을 시작함", "a run left behind");
  fit.Measure(d.seedTextViewer, "시드 18446744073709551615 · 2027-12-31 23:59", "the largest seed");
  fit.Measure(d.scoreLegend, "점수 (최대 99,999,999)", "a long run's score");
  fit.Measure(d.hpLegend, "체력 (최대 9999)", "a long run's hp");
  StatsPanelScript& st = *r.stats;
  fit.Measure(st.opponents[0].played, "200판", "a full history");
  fit.Measure(st.opponents[1].played, "200판 200승", "a full history");
  fit.Measure(st.opponents[0].best, "최고 999층 · 99,999,999점", "a long run's best");
  fit.Measure(st.totalTextViewer, "모두 200판 · 플레이 시간 999시간 59분", "a long history");
  fit.Measure(st.taken[0][0].count, "200회", "many runs");
  fit.Measure(st.taken[0][0].rate, "승률 100%", "every run won");
}

struct Place {
  const char* name;
  const char* screen;  // the screen preset whose boxes are read
  void (*read)(TotalManager&, Harness&, FitCheck&);
};

constexpr Place kPlaces[] = {
    {"the bag's info panel and the reward detail boxes", "inventory", BagAndRewards},
    {"the battle's info panel", "info", BattleDetails},
    {"the reward page's title", "reward", RewardTags},
    {"the achievements panel", "achievements", Achievements},
    {"the tutorial panels", "tutorial", Tutorial},
    {"the boss's dialogue box", "dialogue", BossLines},
    {"the power-up buttons", "powerup", PowerUps},
    {"the battle's alarm", "battle", Alarms},
    {"the map's floors", "map", MapNodes},
    {"the menu's records", "menu", MenuRecords},
    {"the end of a run", "gameover", EndOfRun},
    {"the leaderboard", "leaderboard", Leaderboard},
    {"the compendium's detail box", "compendium", CompendiumTexts},
    {"the history's numbers", "runDetail", HistoryNumbers},
};

// Every text the content and the game's own tables hold fits, at its box's font size, the box it
// is shown in, on the screen where it appears.
TEST(ContentFit, EveryContentTextFitsItsBoxAtItsSize) {
  Typesetter type;
  if (!type.ready()) GTEST_SKIP() << "no Korean font installed: tools/ensure-packages installs it";
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    Harness h(7, Harness::LaunchOf(place.screen));
    ScreenPreset::Show(h.game(), place.screen);
    FitCheck fit(type);
    place.read(h.hub(), h, fit);
    for (const std::string& s : fit.shrunk) ADD_FAILURE() << place.name << ": " << s;
  }
}

// Every label of the interface, shown or waiting hidden, with the text it holds there (pooled
// elements parked outside the interface are not drawn until they are placed in it).
void MeasureEveryLabel(const Node& n, FitCheck& fit) {
  if (n.labelIf()) fit.Measure(&n, n.name());
  for (const auto& child : n.children()) MeasureEveryLabel(*child, fit);
}

TEST(ContentFit, EveryLabelOnEveryScreenFitsItsBoxAtItsSize) {
  Typesetter type;
  if (!type.ready()) GTEST_SKIP() << "no Korean font installed: tools/ensure-packages installs it";
  for (const char* screen : CommandLine::screens) {
    Harness h(7, Harness::LaunchOf(screen));
    ScreenPreset::Show(h.game(), screen);
    FitCheck fit(type);
    MeasureEveryLabel(*h.scene().root().Find("interface"), fit);
    for (const std::string& s : fit.shrunk) ADD_FAILURE() << screen << ": " << s;
  }
}

}  // namespace
}  // namespace mino
