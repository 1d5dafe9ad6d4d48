#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace mino {

// Every pointer event of a session with the frame it was given before, and the session's seed
// and settings: enough to play the session again exactly. A file is one JSON object:
//   {"settings": {...}, "frames": N, "inputs": [[frame, "down"|"move"|"up", x, y], ...]}
// with x and y in reference screen pixels.
class InputTape {
 public:
  struct Entry {
    int64_t frame = 0;  // frames stepped before the event was given
    Input::PointerEvent event{};
  };

  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  int64_t frames = 0;  // frames the session stepped in all
  std::vector<Entry> entries;

  void Record(int64_t frame, Input::PointerEvent event) { entries.push_back({frame, event}); }

  // False with `error` set when the file cannot be written.
  bool Save(const std::filesystem::path& path, std::string& error) const;
  // False with `error` set (which entry, what is wrong) when the file cannot be read as a tape.
  bool Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace mino
