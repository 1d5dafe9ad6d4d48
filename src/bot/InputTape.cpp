/*
 * Turns a tape into one line of JSON and back. Save builds the whole document in memory before it
 * opens the file. Load checks the version and the top-level shape before it changes the tape, then
 * replaces the contents while checking each input and mark in turn. The tape is therefore to be
 * used only after Load has returned true.
 */
#include "bot/InputTape.h"

#include <fstream>

namespace mino {

bool InputTape::Save(const std::filesystem::path& path, std::string& error) const {
  nlohmann::ordered_json file;
  file["version"] = version;
  file["settings"] = settings;
  file["store"] = store;
  file["frames"] = frames;
  nlohmann::json inputs = nlohmann::json::array();
  for (const Entry& e : entries)
    inputs.push_back({e.frame, Input::PointerEvent::NameOf(e.event.kind), e.event.screen.x, e.event.screen.y});
  file["inputs"] = std::move(inputs);
  nlohmann::ordered_json marked = nlohmann::ordered_json::array();
  for (const Mark& m : marks) marked.push_back({m.frame, m.state});
  file["marks"] = std::move(marked);
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  out << file.dump() << '\n';
  // A stream that failed to open ignores the write and stays failed, so this one test covers the
  // opening as well.
  if (!out) error = "cannot write " + path.string();
  return static_cast<bool>(out);
}

bool InputTape::Load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
  // test catches.
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (file.is_discarded() || !file.is_object()) {
    error = path.string() + " is not a JSON object";
    return false;
  }
  // A missing key gives null, which differs from any number and is reported as version 1. The
  // string "2" is refused too.
  const nlohmann::json written = file.value("version", nlohmann::json());
  if (written != version) {
    error = path.string() + ": a tape of format version " + (written.is_null() ? "1" : written.dump()) +
            "; this program plays version " + std::to_string(version) + " (record the game again)";
    return false;
  }
  // Presence is tested before each lookup because [] on a const object requires the key to exist.
  if (!file.contains("settings") || !file["settings"].is_object() || !file.contains("store") ||
      !file["store"].is_object() || !file.contains("frames") || !file["frames"].is_number_integer() ||
      !file.contains("inputs") || !file["inputs"].is_array() || !file.contains("marks") || !file["marks"].is_array()) {
    error = path.string() +
            " needs \"settings\" and \"store\" (objects), \"frames\" (an integer), \"inputs\" and \"marks\" (arrays)";
    return false;
  }
  settings = file["settings"];
  store = file["store"];
  // Read before the entries, whose frames are checked against it.
  frames = file["frames"].get<int64_t>();
  entries.clear();
  // Starting at 0 refuses negative frames. Equal frames are allowed: in a tape of 100 frames, 5,
  // 5, 100 passes, while 5, 4 or 101 fails.
  int64_t lastFrame = 0;
  for (size_t i = 0; i < file["inputs"].size(); ++i) {
    const nlohmann::json& e = file["inputs"][i];
    Entry entry;
    const std::optional<Input::PointerEvent::Kind> kind =
        e.is_array() && e.size() == 4 && e[1].is_string() ? Input::PointerEvent::KindNamed(e[1].get<std::string>()) : std::nullopt;
    // Without a kind the test stops here, so an entry that is no array is never indexed.
    const bool shaped = kind && e[0].is_number_integer() && e[2].is_number() && e[3].is_number();
    if (!shaped || e[0].get<int64_t>() < lastFrame || e[0].get<int64_t>() > frames) {
      error = path.string() + ": input " + std::to_string(i) +
              " is not [frame, \"down\"|\"move\"|\"up\", x, y] in frame order within the tape's frames";
      return false;
    }
    entry.event.kind = *kind;
    entry.frame = lastFrame = e[0].get<int64_t>();
    entry.event.screen = {e[2].get<float>(), e[3].get<float>()};
    entries.push_back(entry);
  }
  marks.clear();
  // Marks have an order of their own, independent of the inputs.
  int64_t lastMark = 0;
  for (size_t i = 0; i < file["marks"].size(); ++i) {
    const nlohmann::json& m = file["marks"][i];
    if (!m.is_array() || m.size() != 2 || !m[0].is_number_integer() || !m[1].is_object() ||
        m[0].get<int64_t>() < lastMark || m[0].get<int64_t>() > frames) {
      error = path.string() + ": mark " + std::to_string(i) + " is not [frame, {...}] in frame order within the tape's frames";
      return false;
    }
    lastMark = m[0].get<int64_t>();
    marks.push_back({lastMark, m[1]});
  }
  return true;
}

}  // namespace mino
