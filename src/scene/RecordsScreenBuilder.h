#pragma once

namespace mino {

class Node;
class TotalManager;
class CompendiumPanelScript;
class DailyChallenge;
class DailyPanelScript;
class HistoryPanelScript;
class RunDetailPanelScript;
class RunWatch;
class StatsPanelScript;

// The player's records, reached from the menu's book button: a page of four ways in (the run
// history, the statistics, the compendium and the day's challenge), then each one's own page.
struct RecordsScreens {
  Node* menuButton = nullptr;
  Node* recordsPage = nullptr;
  Node* historyButton = nullptr;
  Node* statsButton = nullptr;
  Node* compendiumButton = nullptr;
  Node* dailyButton = nullptr;
  DailyPanelScript* daily = nullptr;
  HistoryPanelScript* history = nullptr;
  RunDetailPanelScript* runDetail = nullptr;
  StatsPanelScript* stats = nullptr;
  CompendiumPanelScript* compendium = nullptr;
  RunWatch* watch = nullptr;
};

class RecordsScreenBuilder {
 public:
  // Builds the pages under `screens` and the book button on the menu's first page.
  static RecordsScreens Build(TotalManager& hub, Node* screens, Node* menuFirstPage, DailyChallenge* daily);
  // The watch's bands under `overlay`, over the watched game drawn in place of `screens`; the
  // run's page plays its run there.
  static void BuildWatch(RecordsScreens& screens, Node* overlay, Node* gameScreens);
  // Esc closes the page in front; false when none of these is open.
  static bool CloseFront(const RecordsScreens& screens);
};

}  // namespace mino
