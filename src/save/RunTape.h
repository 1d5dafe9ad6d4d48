#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace mino {

// A finished run's pointer inputs, kept with its history row so the run can be watched again:
// each input with the frame of the run it was given before, and what the run began on (the
// random source's state, the power-ups, the store's values a run reads). Packed, it is the
// bot's tape layout as JSON ({"version", "settings", "store", "frames", "inputs"}), deflated.
class RunTape {
 public:
  static constexpr int version = 2;

  struct Entry {
    int64_t frame = 0;  // frames of the run stepped before the event was given
    Input::PointerEvent event{};
  };

  // "random" (the source's state as the run began), "powerUps", "trapCounter", "itemDraw" (the
  // potion and trap weights, which go on from run to run), "stepsLeftInFrame" (the steps of the
  // start's frame after the start's own, at a whole game speed), "contentVersion",
  // and once the run is over "end": where it stood ({"score", "floor", "hp", "level", "random"}).
  nlohmann::json settings = nlohmann::json::object();
  nlohmann::json store = nlohmann::json::object();  // key -> value, as the run began
  int64_t frames = 0;
  std::vector<Entry> entries;

  std::string Pack() const;
  // The tape, or nothing with `error` saying what is wrong with the blob.
  static std::optional<RunTape> Unpack(const std::string& blob, std::string& error);
};

}  // namespace mino
