#pragma once
#include <string>

namespace mino {

// A refusal the player started from the desktop must see: there is no terminal to read standard
// error in. Shows a modal error box and waits for it to be closed; false when no display could
// show it (the caller has already written the message to standard error).
class SdlMessageBox {
 public:
  static bool ShowError(const std::string& title, const std::string& text);
};

}  // namespace mino
