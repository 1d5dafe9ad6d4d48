#pragma once
#include <string>

namespace mino {

// The wall clock in the player's time zone, as text: the dates records show and the names of
// files the game keeps (a damaged save set aside, a state dump).
class LocalTime {
 public:
  static constexpr const char* fileStamp = "%Y%m%d-%H%M%S";  // sorts by time, fits any file system
  // Now, written with strftime's `format` (at most 63 bytes of text).
  static std::string Now(const char* format);
};

}  // namespace mino
