#include "text/TutorialManager.h"

namespace mino {

bool TutorialManager::CheckTutorial(int index) { return false; }

void TutorialManager::ArrowDisolver() {}

}  // namespace mino
