/*
 * Formats the current local time; a result too long for the buffer comes back empty.
 */
#include "engine/LocalTime.h"

#include <ctime>

namespace mino {

std::string LocalTime::Now(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  return std::strftime(text, sizeof text, format, &local) > 0 ? text : "";
}

}  // namespace mino
