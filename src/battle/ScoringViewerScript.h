#pragma once
#include "core/ScoringSturct.h"
#include "engine/Behaviour.h"

namespace mino {

class Node;
class SpriteSlider;

// Turns the experience of one player action into run score: the base is the experience gained
// since the last scoring, multiplied for multi-kills, kill combos, a cleared field and the
// battle's final kill. The points show as "+N" on a sliding panel with a badge per factor and
// flow into StageManager's score over the next frames.
class ScoringViewerScript : public Behaviour {
 public:
  int killComboCount = 0;  // consecutive scored actions that killed; reset at every battle start
  int multiKillCount = 0;  // monsters killed since the last scoring, whatever killed them
  int scoreBucket = 0;     // points awarded but not yet paid into the run score
  float timer = 0;         // seconds the scoring panel stays in
  // The boss's death has been scored once already: the end sequence's scoring must not count
  // it again. Cleared at battle start with the two counters.
  bool isBossKillScored = false;

  Node* pointTextViewer = nullptr;  // "+N"
  SpriteSlider* scoringPanel = nullptr;
  Node* multiKill = nullptr;  // the four badges
  Node* comboKill = nullptr;
  Node* fieldClear = nullptr;
  Node* lastOneShot = nullptr;

  // Scores the action that just ended (nothing when it earned less than 1 experience).
  void CalcScore();
  // Computes, banks and shows the points of one scoring.
  void DisplayScoring(int _baseAmount, ScoringSturct _multiplier);
  // The battle-start reset of the counters.
  void ResetForBattle();

  void Awake() override;
  void Update() override;

 private:
  ScoringSturct ReturnFactors(int kills);
  void SlidePanelIn();
  void PayOutBucket();
  void UpdatePanelTimer();
};

}  // namespace mino
