#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace mino {

// One JSON object a line, in the order things happen, each stamped with the simulation frame and
// the event's name. Closed (no file given), it writes nothing.
class EventLog {
 public:
  EventLog() = default;
  // Truncates `path`; false when it cannot be written.
  bool Open(const std::string& path);
  bool isOpen() const { return out.is_open(); }

  // Writes `fields` with "frame" and "event" in front.
  void Write(long long frame, const char* event, const nlohmann::json& fields = nlohmann::json::object());

 private:
  std::ofstream out;
};

}  // namespace mino
