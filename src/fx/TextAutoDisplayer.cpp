/*
 * Empties a label and gives its text back a character per tick. TakeText records where each UTF-8
 * character ends, and Update cuts the stored text at those offsets.
 */
#include "fx/TextAutoDisplayer.h"

#include <string_view>

#include "engine/Node.h"
#include "engine/Time.h"
#include "core/TimeHair.h"

namespace mino {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void TextAutoDisplayer::Start() {
  TakeText();
  typedOnce = true;
}

void TextAutoDisplayer::OnEnable() {
  // Before Start has run this does nothing; otherwise Start would take the label this had just
  // emptied.
  if (typedOnce) TakeText();
}

void TextAutoDisplayer::TakeText() {
  if (!textViewer) textViewer = &node().label();
  displayedString = textViewer->text();
  characterEnds.clear();
  // A character ends where the next byte does not continue it: "a가" is 1 + 3 bytes, giving ends 1
  // and 4.
  for (size_t i = 0; i < displayedString.size(); ++i)
    if (i + 1 == displayedString.size() || !IsContinuationByte(displayedString[i + 1]))
      characterEnds.push_back(i + 1);
  textViewer->setText("");
  currentTextIndex = 0;
  fullTextIndex = static_cast<int>(characterEnds.size());
  dispalyingTimer = 0;
}

void TextAutoDisplayer::Update() {
  dispalyingTimer += time().deltaTime;
  if (!TimerExceeds(dispalyingTimer, tickTime)) return;
  dispalyingTimer = 0;
  // The count runs from 0 to fullTextIndex inclusive, so three characters take four ticks, the
  // first showing none.
  if (currentTextIndex > fullTextIndex) return;
  ShowCharacters(currentTextIndex);
  // An escape sequence is shown whole; the end of the line is never passed.
  while (!textViewer->text().empty() && textViewer->text().back() == '\\' &&
         currentTextIndex < fullTextIndex)
    ShowCharacters(++currentTextIndex);
  ++currentTextIndex;
}

void TextAutoDisplayer::ShowCharacters(int count) {
  const size_t bytes = count <= 0 ? 0 : characterEnds[static_cast<size_t>(count) - 1];
  textViewer->setText(std::string_view(displayedString).substr(0, bytes));
}

}  // namespace mino
