#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace mino {

// One change of a batch written together: the value to store under `key`, or none to delete it.
struct SaveChange {
  std::string key;
  std::optional<nlohmann::json> value;
};

}  // namespace mino
