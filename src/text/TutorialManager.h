#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Sequence.h"

namespace mino {

class Node;
struct FadeGroup;

// The five one-time tutorial panels and their pointing arrows. While the screen blocker is
// shown every pointer hit-test of the hub reports nothing and no button under it hears a press.
// A confirmed panel is remembered under "tutoFlag" + its index and never offered again.
//   0 the goal and how to start      1 the power-up panel and the endless run
//   2 the map and its nodes          3 pressing, holding and dropping a card
//   4 mana and skills
class TutorialManager : public Behaviour {
 public:
  static constexpr int panelCount = 5;
  static constexpr int noPanel = -1;
  static constexpr const char* flagKeyPrefix = "tutoFlag";
  // The save store key of panel `step`'s confirmation: "tutoFlag" + the step.
  static std::string FlagKey(int step);

  // A card being aimed or a skill held, as the battle knows it (wired with the scene; unset, never).
  std::function<bool()> aimHeld;
  bool isTutoStage = false;       // a panel was offered in this battle; cursor and skills hint
  Node* screenBlocker = nullptr;  // while shown, every pointer hit-test of the hub reports nothing
  FadeGroup* cg = nullptr;        // the blocker's opacity and input settings
  std::vector<Node*> tutoPanelList;  // by tutorial index; one for every index offered
  std::vector<Node*> tutoArrowList;  // by tutorial index; may be shorter than the panels

  // Called once the loading screen has faded out. Only the first call of a launch does anything:
  // a later sign-in must neither lift a blocker nor offer the first panel again.
  void ToStart();
  // Offers panel `index`; true if it is being shown (or already waiting to be). A panel once
  // confirmed is never offered again; offering the one pending or shown changes nothing.
  bool CheckTutorial(int index);
  // The confirm button of panel `index`: remembers it, lifts the blocker, shows its arrow.
  void UnleashTutorial(int index);
  // Hides every pointing arrow.
  void ArrowDisolver();

  // The panel offered and not yet confirmed (waiting for its delay or shown), or noPanel.
  int pendingPanel() const { return pendingPanelInner; }

  void Awake() override;

 private:
  Sequence VeryInitialSequence();
  Sequence TutoSequence(int index, int offer);
  // The wait after the first second, by index: the moments the panels follow.
  static float ExtraWaitOf(int index);
  bool IsConfirmed(int index) const;
  // A card aimed, a skill held or the pointer still down.
  bool SomethingHeld() const;
  void ShowBlocker(bool shown);
  void HideAllPanelsAndArrows();

  bool toStartDone = false;       // ToStart has run in this launch
  int pendingPanelInner = noPanel;
  int offerCount = 0;             // a newer offer ends the sequence of an older one
};

}  // namespace mino
