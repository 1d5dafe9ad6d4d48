#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace mino {

class Label;

// Types its label's text out, one character every 0.05 s. Characters are counted as code
// points, never bytes, so Korean text is never cut inside a letter. Shown again, it types the
// label's text of that moment anew.
class TextAutoDisplayer : public Behaviour {
 public:
  static constexpr float tickTime = 0.05f;

  Label* textViewer = nullptr;  // its own element's label unless wired otherwise
  std::string displayedString;
  int currentTextIndex = 0;  // characters shown at the next tick
  int fullTextIndex = 0;     // characters in displayedString
  float dispalyingTimer = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void TakeText();
  void ShowCharacters(int count);
  bool typedOnce = false;  // Start has taken a text
  std::vector<size_t> characterEnds;  // byte offset just past each character
};

}  // namespace mino
