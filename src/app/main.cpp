// minodungeon: play in a window, or run headless, take a screenshot or check the content.
#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  mino::CommandLine commandLine;
  if (const std::optional<int> exitNow = commandLine.Parse(argc, argv)) return *exitNow;
  mino::Program program(commandLine.options());
  return program.Run();
}
