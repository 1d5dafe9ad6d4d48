#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace mino {

// Every pointer event of a session with the frame it was given before, the session's seed and
// settings, the save store it started on and marks of where the game stood: enough to play the
// session again exactly, and to tell where a replay went another way. A file is one JSON object:
//   {"version": 2, "settings": {...}, "store": {key: value, ...}, "frames": N,
//    "inputs": [[frame, "down"|"move"|"up", x, y], ...], "marks": [[frame, {...}], ...]}
// with x and y in reference screen pixels.
class InputTape {
 public:
  // The format written; a tape of another is refused, not half played.
  static constexpr int version = 2;

  struct Entry {
    int64_t frame = 0;  // frames stepped before the event was given
    Input::PointerEvent event{};
  };
  // Where the game stood once `frame` frames had been stepped.
  struct Mark {
    int64_t frame = 0;
    nlohmann::ordered_json state;
  };

  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  nlohmann::json store = nlohmann::json::object();  // every key of the save store when the session began
  int64_t frames = 0;  // frames the session stepped in all
  std::vector<Entry> entries;
  std::vector<Mark> marks;  // in frame order, the last one at `frames`

  void Record(int64_t frame, Input::PointerEvent event) { entries.push_back({frame, event}); }
  void AddMark(int64_t frame, nlohmann::ordered_json state) { marks.push_back({frame, std::move(state)}); }

  // False with `error` set when the file cannot be written.
  bool Save(const std::filesystem::path& path, std::string& error) const;
  // False with `error` set (which entry, what is wrong) when the file cannot be read as a tape.
  bool Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace mino
