/*
 * Packs a recorded run of inputs into a compressed blob and reads it back. Pack writes settings,
 * store, frame count and inputs as JSON, deflates the text and puts its plain size in front.
 * Unpack undoes this in reverse order, testing the size, the inflated length, the format version,
 * the parts and then each input, and stops at the first failure with a reason in `error`.
 */
#include "save/RunTape.h"

#include <zlib.h>

namespace mino {

namespace {
// The inflated size leads the deflated bytes: four bytes, little end first.
constexpr size_t kSizeBytes = 4;
// 67108864 bytes. It caps what Unpack allocates on the word of the leading size, which could
// otherwise ask for almost 4 GiB.
constexpr uLong kMostInflated = 64u << 20;
}  // namespace

std::string RunTape::Pack() const {
  nlohmann::json inputs = nlohmann::json::array();
  for (const Entry& e : entries)
    inputs.push_back({e.frame, Input::PointerEvent::NameOf(e.event.kind), e.event.screen.x, e.event.screen.y});
  const nlohmann::json file = {{"version", version}, {"settings", settings}, {"store", store},
                               {"frames", frames},   {"inputs", std::move(inputs)}};
  // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
  const std::string text = file.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  uLongf packed = compressBound(static_cast<uLong>(text.size()));
  std::string blob(kSizeBytes + packed, '\0');
  const uLong size = static_cast<uLong>(text.size());
  for (size_t i = 0; i < kSizeBytes; ++i) blob[i] = static_cast<char>((size >> (8 * i)) & 0xff);
  // Sets `packed` to the length really used, to which the blob is then cut. On failure the empty
  // result is what Unpack reports as "no tape was kept".
  if (compress2(reinterpret_cast<Bytef*>(blob.data() + kSizeBytes), &packed,
                reinterpret_cast<const Bytef*>(text.data()), size, Z_BEST_COMPRESSION) != Z_OK)
    return {};
  blob.resize(kSizeBytes + packed);
  return blob;
}

std::optional<RunTape> RunTape::Unpack(const std::string& blob, std::string& error) {
  if (blob.size() <= kSizeBytes) {
    error = "no tape was kept";
    return std::nullopt;
  }
  uLong size = 0;
  // A size of 1000 is stored as E8 03 00 00. Without the unsigned char step, E8 could be
  // sign-extended and fill the higher bits.
  for (size_t i = 0; i < kSizeBytes; ++i) size |= static_cast<uLong>(static_cast<unsigned char>(blob[i])) << (8 * i);
  if (size == 0 || size > kMostInflated) {
    error = "the tape's size is damaged";
    return std::nullopt;
  }
  std::string text(size, '\0');
  uLongf inflated = size;
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &inflated, reinterpret_cast<const Bytef*>(blob.data() + kSizeBytes),
                 static_cast<uLong>(blob.size() - kSizeBytes)) != Z_OK ||
      inflated != size) {
    error = "the tape does not inflate";
    return std::nullopt;
  }
  const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object() || file.value("version", 0) != version) {
    error = "the tape is not of format version " + std::to_string(version);
    return std::nullopt;
  }
  if (!file.contains("settings") || !file["settings"].is_object() || !file.contains("store") ||
      !file["store"].is_object() || !file.contains("frames") || !file["frames"].is_number_integer() ||
      !file.contains("inputs") || !file["inputs"].is_array()) {
    error = "the tape lacks its settings, store, frames or inputs";
    return std::nullopt;
  }
  RunTape tape;
  tape.settings = file["settings"];
  tape.store = file["store"];
  tape.frames = file["frames"].get<int64_t>();
  // Starting at 0 refuses negative frames; several inputs may share one frame.
  int64_t last = 0;
  for (size_t i = 0; i < file["inputs"].size(); ++i) {
    const nlohmann::json& e = file["inputs"][i];
    const auto kind = e.is_array() && e.size() == 4 && e[1].is_string() ? Input::PointerEvent::KindNamed(e[1].get<std::string>()) : std::nullopt;
    if (!kind || !e[0].is_number_integer() || !e[2].is_number() || !e[3].is_number() || e[0].get<int64_t>() < last ||
        e[0].get<int64_t>() > tape.frames) {
      error = "input " + std::to_string(i) + " is not [frame, \"down\"|\"move\"|\"up\", x, y] in frame order";
      return std::nullopt;
    }
    last = e[0].get<int64_t>();
    tape.entries.push_back({last, {*kind, {e[2].get<float>(), e[3].get<float>()}}});
  }
  return tape;
}

}  // namespace mino
