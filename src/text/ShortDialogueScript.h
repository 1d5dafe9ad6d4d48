#pragma once
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"

namespace mino {

class Node;

// The opponent's one line before a last-boss battle, typed out at about 20 characters a second.
// About a second after the line is complete the box becomes passable and the next press closes
// it; the boss battle's set-up waits while `isShortDialogueOn` is true.
class ShortDialogueScript : public Behaviour {
 public:
  bool isShortDialogueOn = false;        // the box is up
  VsCharacter speaker = VsCharacter::infi;  // the run's opponent; its portrait keeps this current
  Node* shortDialogueBox = nullptr;
  Node* shortDialogueTextViewer = nullptr;  // Label: the typed text
  Node* passableMark = nullptr;          // shown once a press closes the box (may be null)
  Node* speakerTextViewer = nullptr;     // Label: the opponent's name, typed as the box opens (may be null)
  int dialogueCount = 0;                 // dialogues shown in this run
  std::string displayedString;           // the whole line
  int currentTextIndex = 0;              // characters shown so far (keeps counting past the end)
  int fullTextIndex = 0;                 // length of the line, in characters
  float dispalyingTimer = 0;             // time since the last typing step
  bool isPassable = false;               // a press may close the box

  // The line of an opponent; empty for the endless run, which has no last-boss line.
  static std::string_view LineOf(VsCharacter vs);
  // The name the box gives the speaker of that line.
  static std::string_view SpeakerOf(VsCharacter vs);

  // Shows the current opponent's line (nothing for the endless run: the box stays down).
  void ShowShortDialogue();

  void Update() override;

 private:
  void TypeOneStep();
  void SetPassable(bool value);
};

}  // namespace mino
