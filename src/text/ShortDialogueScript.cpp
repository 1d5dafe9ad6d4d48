/*
 * Picks an opponent's line, types it into a box one UTF-8 character per step and closes the box on
 * a mouse press. ShowShortDialogue resets the state and raises isShortDialogueOn; from then on
 * Update runs TypeOneStep by a timer and looks for the press. currentTextIndex has two uses: up to
 * fullTextIndex it is the number of characters to show, and past it the same counter measures the
 * pause before SetPassable(true).
 */
#include "text/ShortDialogueScript.h"

#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "text/TranslateManager.h"

namespace mino {

namespace {
constexpr float kTypingStep = 0.05f;  // seconds per typed character
constexpr int kPassableAfter = 20;    // typing steps after the end before a press may close it

// In UTF-8 the bytes after a character's first have the top bits 10, so counting the other bytes
// counts characters: a Hangul syllable is three bytes and counts once.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharacterCount(std::string_view s) {
  int n = 0;
  for (char c : s) n += !IsContinuationByte(c);
  return n;
}

// The bytes of the first `count` characters (UTF-8), never past the end of `s`.
std::string_view FirstCharacters(std::string_view s, int count) {
  size_t i = 0;
  for (int seen = 0; i < s.size(); ++i) {
    // Stops at the first byte of character number count + 1, so no character is cut: for
    // three-byte syllables and count 2 it breaks at i = 6.
    if (!IsContinuationByte(s[i]) && seen++ == count) break;
  }
  return s.substr(0, i);
}
}  // namespace

std::string_view ShortDialogueScript::LineOf(VsCharacter vs) {
  switch (vs) {
    case VsCharacter::alice:
      return "저희 던전은 손님을 받지 않습니다. \n돌아가세요.";
    case VsCharacter::betty:
      return "물러서라! \n여긴 네 놈 따위가 올 곳이 아니다.";
    case VsCharacter::carrol:
      return "가슴아픈 일이지만... \n당신의 앞을 가로막을 수 밖에 없겠군요.";
    case VsCharacter::dorothy:
      return "더 이상 가만두지 않겠습니다! \n당장 멈추십시오!";
    case VsCharacter::ellie:
      return "다른 말은 아니하겠다. \n쓰러져라. 그리고 모든걸 잊어라.";
    case VsCharacter::infi:
      break;
  }
  return {};
}

// The opponent's name: the first line of its menu text, without the "vs".
std::string_view ShortDialogueScript::SpeakerOf(VsCharacter vs) {
  std::string_view name = TranslateManager::GetVsCharText(vs);
  name = name.substr(0, name.find('\n'));
  if (name.starts_with("vs")) name.remove_prefix(2);
  return name;
}

void ShortDialogueScript::ShowShortDialogue() {
  if (shortDialogueTextViewer) shortDialogueTextViewer->label().setText("");
  displayedString.clear();
  const std::string_view line = LineOf(speaker);
  if (line.empty()) return;
  displayedString.assign(line);
  if (speakerTextViewer) speakerTextViewer->label().setText(SpeakerOf(speaker));
  SetPassable(false);
  isShortDialogueOn = true;
  currentTextIndex = 0;
  ++dialogueCount;
  fullTextIndex = CharacterCount(displayedString);
  dispalyingTimer = 0;
  if (shortDialogueBox) shortDialogueBox->SetActive(true);
}

void ShortDialogueScript::Update() {
  if (!isShortDialogueOn) return;
  dispalyingTimer += time().deltaTime;
  if (dispalyingTimer > kTypingStep) {
    // Set to 0 rather than reduced by the step, so a long frame types one step, not several.
    dispalyingTimer = 0;
    TypeOneStep();
  }
  if (isPassable && input().GetMouseButtonDown()) {
    isShortDialogueOn = false;
    SetPassable(false);
    if (shortDialogueBox) shortDialogueBox->SetActive(false);
  }
}

void ShortDialogueScript::TypeOneStep() {
  if (currentTextIndex > fullTextIndex) {
    ++currentTextIndex;
    // The step that showed the whole line left the index at fullTextIndex + 1; passing
    // fullTextIndex + 20 takes 20 more steps of over 0.05 s.
    if (currentTextIndex > fullTextIndex + kPassableAfter) SetPassable(true);
    return;
  }
  // A backslash is typed together with the character after it.
  std::string_view shown;
  do {
    shown = FirstCharacters(displayedString, currentTextIndex);
    ++currentTextIndex;
  } while (!shown.empty() && shown.back() == '\\' && currentTextIndex <= fullTextIndex);
  if (shortDialogueTextViewer) shortDialogueTextViewer->label().setText(shown);
}

void ShortDialogueScript::SetPassable(bool value) {
  isPassable = value;
  if (passableMark) passableMark->SetActive(value);
}

}  // namespace mino
