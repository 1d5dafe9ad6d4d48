/*
 * Turns the style's JSON into a Style value, or throws ContentError at the first field that is
 * absent or malformed. Load parses the text and wraps the tree in a Reader; Read then asks that
 * Reader for each field by dotted path, leaving the colours to ReadPalette. The Reader carries the
 * file name, so a failure deep in the tree still names both file and field. No value is defaulted
 * or clamped on the way.
 */
#include "scene/StyleLoader.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/ContentLoader.h"
#include "engine/AssetFolder.h"

namespace mino {

namespace {

using json = nlohmann::json;

// The smallest text a 6-inch phone still shows legibly at the reference size.
constexpr float kLegibleText = 36;
// The lowest touch.minTarget accepted, a ninth of the 1080-unit reference width.
constexpr float kFingerTarget = 120;

// Walks the file's tree, remembering the dotted path of the field it stands on for messages.
class Reader {
 public:
  Reader(std::string file, const json& root) : file(std::move(file)), root(root) {}

  // Takes one segment per turn: "type.small" looks up "type", then "small" inside it. Each step
  // needs an object, so a path cannot index into an array. Failures quote the whole path, not the
  // segment reached.
  const json& Field(std::string_view path) const {
    const json* at = &root;
    std::string_view rest = path;
    while (!rest.empty()) {
      const size_t dot = rest.find('.');
      const std::string key(rest.substr(0, dot));
      if (!at->is_object() || !at->contains(key)) Fail(path, "missing");
      // The const operator[] must not be given an absent key, which is why the check above comes
      // first.
      at = &(*at)[key];
      rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    return *at;
  }

  Color Colour(std::string_view path) const { return ColourOf(Field(path), path); }

  // Takes the value itself, because Field cannot reach array elements; the path serves only the
  // message.
  Color ColourOf(const json& v, std::string_view path) const {
    if (!v.is_string()) Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
    const std::string s = v.get<std::string>();
    // The length is tested before s[0] is read. Checking every digit here also keeps std::stoi
    // from stopping early or throwing its own exception.
    const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
    const int rgb = std::stoi(s.substr(1, 6), nullptr, 16);
    // "#FF800080" gives rgb 0xFF8000 and alpha 0x80 / 255, about 0.5; without the last two digits
    // the colour is opaque.
    const float alpha = s.size() == 9 ? std::stoi(s.substr(7, 2), nullptr, 16) / 255.f : 1.f;
    return Color::Rgb(rgb, alpha);
  }

  float Size(std::string_view path, float atLeast = 0) const {
    const json& v = Field(path);
    // The type is tested first, since get<double> on a string would throw the JSON library's
    // exception instead of ContentError.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      Fail(path, "expected a size of 0 or more, got " + v.dump());
    const float size = v.get<float>();
    // The limit itself passes: with atLeast 36, 36 is accepted and 35.5 refused. The message cuts
    // the limit to a whole number.
    if (size < atLeast) Fail(path, "must be at least " + std::to_string(static_cast<int>(atLeast)) + ", got " + v.dump());
    return size;
  }

  [[noreturn]] void Fail(std::string_view path, std::string problem) const {
    throw ContentError(file, std::nullopt, "", std::string(path), std::move(problem));
  }

 private:
  std::string file;
  // Only a reference, so the parsed tree must outlive the Reader.
  const json& root;
};

Style::Palette ReadPalette(const Reader& r) {
  Style::Palette p;
  // Pairs each JSON name with its Palette member; a new colour needs a row here to be read at all.
  const struct { const char* name; Color Style::Palette::*field; } colours[] = {
      {"background", &Style::Palette::background}, {"backgroundGlow", &Style::Palette::backgroundGlow},
      {"panel", &Style::Palette::panel},           {"panelOutline", &Style::Palette::panelOutline},
      {"frame", &Style::Palette::frame},           {"frameOutline", &Style::Palette::frameOutline},
      {"boardInner", &Style::Palette::boardInner}, {"slot", &Style::Palette::slot},
      {"slotOutline", &Style::Palette::slotOutline}, {"slotShine", &Style::Palette::slotShine},
      {"raised", &Style::Palette::raised},         {"raisedOutline", &Style::Palette::raisedOutline},
      {"textMain", &Style::Palette::textMain},     {"textGold", &Style::Palette::textGold},
      {"textMuted", &Style::Palette::textMuted},   {"textShadow", &Style::Palette::textShadow},
      {"accent", &Style::Palette::accent},         {"hpFill", &Style::Palette::hpFill},
      {"manaText", &Style::Palette::manaText},
      {"armourText", &Style::Palette::armourText}, {"expFill", &Style::Palette::expFill},
      {"barTrack", &Style::Palette::barTrack},     {"bad", &Style::Palette::bad},
  };
  for (const auto& c : colours) p.*c.field = r.Colour(std::string("palette.") + c.name);
  const json& pieces = r.Field("palette.pieces");
  if (!pieces.is_array() || pieces.size() != p.pieces.size())
    r.Fail("palette.pieces", "expected 7 colours (I, Z, S, L, J, T, O), got " + pieces.dump());
  // Position decides the piece kind. A bad fourth colour is reported as "palette.pieces.3".
  for (size_t i = 0; i < p.pieces.size(); ++i)
    p.pieces[i] = r.ColourOf(pieces[i], "palette.pieces." + std::to_string(i));
  return p;
}

Style Read(const Reader& r) {
  Style s;
  s.palette = ReadPalette(r);
  // These braces fill the members by position, so the order must follow the struct's declaration;
  // two swapped sizes would still compile.
  s.type = {r.Size("type.small", kLegibleText), r.Size("type.body", kLegibleText),
            r.Size("type.button", kLegibleText), r.Size("type.heading", kLegibleText),
            r.Size("type.title", kLegibleText), r.Size("type.number", kLegibleText),
            r.Size("type.bigNumber", kLegibleText)};
  s.radius = {r.Size("radius.slot"), r.Size("radius.panel"), r.Size("radius.button"), r.Size("radius.card")};
  s.outline = {r.Size("outline.panel"), r.Size("outline.button"), r.Size("outline.card")};
  s.shadow = {r.Colour("shadow.color"), r.Size("shadow.offset"), r.Size("shadow.blur")};
  s.touch = {r.Size("touch.minTarget", kFingerTarget)};
  return s;
}

}  // namespace

Style StyleLoader::Load(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(name, std::nullopt, "", "", "cannot be read (" + file.string() + ")");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The false turns parse exceptions off: broken syntax yields a discarded value, which becomes a
  // ContentError below.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    throw ContentError(name, std::nullopt, "", "", "is not a JSON object");
  return Read(Reader(name, root));
}

std::filesystem::path StyleLoader::DefaultFile() { return AssetFolder::Find() / "style.json"; }

}  // namespace mino
