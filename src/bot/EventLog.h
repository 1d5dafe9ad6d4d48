#pragma once
#include <fstream>
#include <string>

namespace mino {

struct GameEvent;
class Scene;

// One JSON object a line, in the order things happen, each stamped with the simulation frame and
// the event's name. Codes are written as their enumerators' names, floats at float precision.
// Closed (no file given), it writes nothing.
class EventLog {
 public:
  EventLog() = default;
  // Truncates `path`; false when it cannot be written.
  bool Open(const std::string& path);
  bool isOpen() const { return out.is_open(); }

  // Writes every event `scene` raises from now on, for as long as the scene lives.
  void Listen(Scene& scene);
  void Write(long long frame, const GameEvent& event);

 private:
  std::ofstream out;
  std::string line;  // reused: a warm log writes without allocating
};

}  // namespace mino
