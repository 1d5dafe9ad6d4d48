/*
 * Writes events to a text file, one compact JSON object per line.
 */
#include "bot/EventLog.h"

namespace mino {

bool EventLog::Open(const std::string& path) {
  out.open(path, std::ios::out | std::ios::trunc);
  return out.is_open();
}

void EventLog::Write(long long frame, const char* event, const nlohmann::json& fields) {
  if (!out.is_open()) return;
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["event"] = event;
  // A field named "frame" or "event" would replace the value set above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  out << line.dump() << '\n';
}

}  // namespace mino
