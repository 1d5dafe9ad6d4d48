#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/SqliteSaveStore.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace mino {

// One launch of the game on a save folder: the real store on disk under the real scene, as the
// program wires them. The store outlives the scene, as in the program. A returning player (the
// default) has every tutorial panel confirmed and the loading screen lifted; any other launch
// finds the folder as it is and the loading screen up.
struct SaveFolderGame {
  SaveFolderGame(const std::filesystem::path& folder, uint64_t seed, Harness::Launch launch = Harness::Launch::returning)
      : store(folder), h(seed, Harness::Launch::firstFrame) {
    h.scene().services.save = &store;  // before the first frame: nothing reads the store earlier
    if (launch == Harness::Launch::returning) h.PassTheWelcome();
  }
  SqliteSaveStore store;
  Harness h;
};

// Another program instance: `body` runs in a forked child that writes its reports to `out`
// (a pipe's write end) and then waits to be killed. Returns the child's pid; the parent holds
// no store while forking, so nothing of its own is cut in half.
inline pid_t LaunchChild(int out, const std::function<void(int)>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  body(out);
  for (;;) pause();
}

// Writes one report line to `out`.
inline void Report(int out, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(out, text.data(), text.size());
}

}  // namespace mino
