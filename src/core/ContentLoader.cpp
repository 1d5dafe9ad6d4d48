/*
 * Reads the five JSON catalogue files of a content folder into typed rows and stops at the first
 * thing that does not fit, with a ContentError naming file, row, code and field. LoadContent loads
 * the icons first, because the other four loaders check their sprite names against that map. Each
 * of those loaders passes its file through ReadJsonFile (syntax, repeated keys) and ReadRows
 * (fields, types, one row per code), then checks each row through RowCheck. The value readers know
 * nothing of their place: they throw Problem, and ReadField adds the place through Where.
 */
#include "core/ContentLoader.h"

#include <cstdio>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AssetFolder.h"
#include "engine/ShortestNumber.h"

namespace mino {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// These names also serve as the file part of an error and as the key into kFieldRanges, so a
// renamed file needs the same change in that table.
constexpr std::string_view kTokensFile = "tokens.json";
constexpr std::string_view kSkillsFile = "skills.json";
constexpr std::string_view kArtifactsFile = "artifacts.json";
constexpr std::string_view kSpecialsFile = "specials.json";
constexpr std::string_view kIconsFile = "icons.json";

// ---- text helpers ---------------------------------------------------------------------------

// Length of the well-formed UTF-8 sequence at s[i], or 0 if it is not one.
std::size_t Utf8Length(std::string_view s, std::size_t i, char32_t* cp = nullptr) {
  // Plain char may be signed; without the cast a byte such as 0xE2 could be negative and pass for
  // ASCII in the test below.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n;
  char32_t v;
  // The lead byte gives the length and the top bits of the code point: 0xE2 means three bytes and
  // leaves v = 2. A continuation byte (0x80 to 0xBF) matches no case and ends in the 0 below.
  if (c < 0x80) { n = 1; v = c; }
  else if ((c & 0xE0) == 0xC0) { n = 2; v = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; v = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; v = c & 0x07; }
  else return 0;
  // Tested before the loop so that a sequence cut off by the end of the text is never read past
  // it.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits. For E2 82 AC, v goes 2, then 2 * 64 + 2 = 130, then
    // 130 * 64 + 44 = 8364, which is U+20AC.
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. It refuses overlong
  // forms, such as C0 80 for 0, which has v = 0 but needs at least 0x80. Surrogates and values
  // past U+10FFFF are refused as well.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  // Written only on success, so after a failure the caller's variable keeps its earlier value;
  // LoadIcons relies on that.
  if (cp) *cp = v;
  return n;
}

// The message as one printable line: line breaks written as \n, broken UTF-8 as '?'.
std::string OneLine(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\n') { out += "\\n"; ++i; continue; }
    if (s[i] == '\r') { out += "\\r"; ++i; continue; }
    const std::size_t n = Utf8Length(s, i);
    // Moves on by a single byte, so the loop always advances and good text right after a broken
    // byte is kept.
    if (n == 0) { out += '?'; ++i; continue; }
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

// `s` cut short (on a character boundary) to at most `max` bytes and "...".
std::string Clipped(std::string_view s, std::size_t max) {
  if (s.size() <= max) return std::string(s);
  std::size_t cut = 0;
  for (std::size_t i = 0; i < max;) {
    // A broken byte counts as one character, or the loop would stand still on it.
    const std::size_t n = std::max<std::size_t>(1, Utf8Length(s, i));
    // With max = 60 and a three-byte character starting at byte 59, 59 + 3 = 62 is too far, so the
    // cut stays at 59 and the character is dropped whole.
    if (i + n > max) break;
    i += n;
    cut = i;
  }
  return std::string(s.substr(0, cut)) + "...";
}

// A file can name a field or hold a text of any length; the message stays one readable line.
constexpr std::size_t kMaxShownField = 60;
constexpr std::size_t kMaxShownProblem = 240;

// Builds for example: skills.json: row 3 (superPowerUp): field "skillDetail": must be empty. The
// code appears only together with a row, and is not clipped because the loaders only ever set it
// to an enumerator's name.
std::string Compose(const std::string& file, std::optional<int> row, const std::string& code,
                    const std::string& field, const std::string& problem) {
  std::string s = file;
  if (row) {
    s += ": row " + std::to_string(*row);
    if (!code.empty()) s += " (" + code + ")";
  }
  if (!field.empty()) s += ": field \"" + Clipped(field, kMaxShownField) + "\"";
  s += ": " + Clipped(problem, kMaxShownProblem);
  // Escaping comes last so that it covers the field name and problem, both of which can carry text
  // from the file.
  return OneLine(s);
}

// A number in the fewest digits that read back as it: 0.45f as "0.45", not 0.449999988.
template <class Number>
std::string ShortestText(Number n) {
  char text[40];
  char* end;
  if constexpr (std::is_floating_point_v<Number>) end = WriteShortest(text, n);
  else end = std::to_chars(std::begin(text), std::end(text), n).ptr;
  // The end pointer bounds the text; std::to_chars writes no terminating null.
  return std::string(text, end);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Writes `v` as JSON onto `out` until `out` is longer than `limit`. Every level adds a bracket,
// so the writing never goes deeper than `limit` levels, however deep the value.
void AppendShown(const json& v, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  // Scalars are written whole, so the text can run past the limit by one long string or number;
  // Shown trims it afterwards.
  if (!v.is_structured()) {
    out += v.dump();
    return;
  }
  // The bracket counts towards the limit before the children are written. With a limit of 60,
  // arrays nested a thousand deep stop after 61 opening brackets.
  out += v.is_array() ? '[' : '{';
  for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
    if (it != v.begin()) out += ',';
    if (v.is_object()) out += json(it.key()).dump() + ":";
    AppendShown(*it, out, limit);
  }
  out += v.is_array() ? ']' : '}';
}

// A JSON value as the author wrote it, cut short if long.
std::string Shown(const json& v) {
  constexpr std::size_t kMax = 60;
  std::string s;
  // Writing stops only once the text is longer than kMax, so Clipped still sees that it is too
  // long and marks the cut with dots.
  AppendShown(v, s, kMax);
  return Clipped(s, kMax);
}

// The closest of `candidates` to a misspelt `name` (edit distance at most 2, or equal but for
// case), for "did you mean" hints.
std::optional<std::string_view> Closest(std::string_view name, std::span<const std::string_view> candidates) {
  // Takes unsigned char because std::tolower is undefined for negative values other than EOF,
  // which bytes of non-ASCII text could become.
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::optional<std::string_view> best;
  // One more than the largest distance accepted. It shrinks with each better candidate, and since
  // the test below is strict, the earlier of two equally close candidates wins.
  std::size_t bestDistance = 3;
  for (std::string_view c : candidates) {
    // The distance is at least the difference in length: no need to measure a long name.
    if (std::max(name.size(), c.size()) - std::min(name.size(), c.size()) >= bestDistance) continue;
    // Edit distance with two rows of the table: prev[j] is the cost of turning the characters of
    // `name` handled so far into the first j of `c`. At the start none are handled, so the cost is
    // j insertions. "skilMana" against "skillMana" ends at 1, "skillmana" at 0.
    std::vector<std::size_t> prev(c.size() + 1), cur(c.size() + 1);
    for (std::size_t j = 0; j <= c.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= name.size(); ++i) {
      cur[0] = i;
      for (std::size_t j = 1; j <= c.size(); ++j) {
        const bool same = lower(name[i - 1]) == lower(c[j - 1]);
        // The cheapest of dropping a character of `name`, inserting one of `c`, or pairing the
        // two, which is free when they match without regard to case.
        cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
      }
      std::swap(prev, cur);
    }
    // The last swap left the finished row in prev. For an empty name the loop never ran, and prev
    // still holds the right answer, the length of `c`.
    if (prev[c.size()] < bestDistance) {
      bestDistance = prev[c.size()];
      best = c;
    }
  }
  return best;
}

// Starts with a space, or is empty when nothing is close, so callers can append it to a message as
// it is.
std::string DidYouMean(std::string_view name, std::span<const std::string_view> candidates) {
  const auto c = Closest(name, candidates);
  return c ? " (did you mean " + Quoted(*c) + "?)" : "";
}

// ---- where a problem is -----------------------------------------------------------------------

struct Where {
  // Without a row the problem concerns the file as a whole. The code stays empty until the row's
  // key is known to be a valid name.
  std::string file;
  std::optional<int> row;
  std::string code;

  // Being noreturn, it lets callers go on after a failed check as if the check had held, as
  // InRange does when it uses the range it looked up.
  [[noreturn]] void Fail(std::string_view field, std::string problem) const {
    throw ContentError(file, row, code, std::string(field), std::move(problem));
  }
};

// A value that does not fit its field; the row reader adds file, row and field.
struct Problem {
  // Not derived from std::exception, and caught only in ReadField: a Read called from elsewhere
  // would let it escape without file or row.
  std::string text;
};

// ---- reading one value ------------------------------------------------------------------------

void Read(const json& v, int& out) {
  // A number written as 5.0 is a float to the parser and is refused, whole or not.
  if (!v.is_number_integer()) throw Problem{"expected an integer, got " + Shown(v)};
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // The parser keeps non-negative integers as unsigned. Those are compared as uint64_t, because
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
  if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(hi)
                             : (v.get<int64_t>() < lo || v.get<int64_t>() > hi))
    throw Problem{"expected a 32-bit integer, got " + Shown(v)};
  out = static_cast<int>(v.get<int64_t>());
}

// Integers are accepted too, so 2 and 2.0 both do for a float field.
void Read(const json& v, float& out) {
  if (!v.is_number()) throw Problem{"expected a number, got " + Shown(v)};
  const double d = v.get<double>();
  // A value such as 1e39 is finite as a double but becomes infinite as a float, so the test is
  // made after narrowing.
  if (!std::isfinite(static_cast<float>(d))) throw Problem{"expected a 32-bit number, got " + Shown(v)};
  out = static_cast<float>(d);
}

void Read(const json& v, bool& out) {
  if (!v.is_boolean()) throw Problem{"expected true or false, got " + Shown(v)};
  out = v.get<bool>();
}

void Read(const json& v, std::string& out) {
  if (!v.is_string()) throw Problem{"expected a text, got " + Shown(v)};
  out = v.get<std::string>();
}

// Built only after a name has failed to match, to feed the hint; good values never pay for the
// list.
template <NamedEnum E>
std::vector<std::string_view> NamesOf() {
  std::vector<std::string_view> names;
  for (const auto& e : Enumerators<E>()) names.push_back(e.name);
  return names;
}

template <NamedEnum E>
void Read(const json& v, E& out) {
  const std::string type(EnumTypeName<E>());
  if (!v.is_string()) throw Problem{"expected a " + type + " name, got " + Shown(v)};
  const auto& name = v.get_ref<const std::string&>();
  const auto e = FromName<E>(name);
  if (!e) throw Problem{"unknown " + type + " " + Shown(v) + DidYouMean(name, NamesOf<E>())};
  out = *e;
}

// ---- the fields of a row ----------------------------------------------------------------------

template <class Row>
struct FieldRule {
  // The names are views, and ReadRows collects views of them in turn, so they must point to text
  // that outlives the rule; MINO_FIELD passes string literals.
  std::string_view name;
  void (*read)(const json&, Row&);
};

// Declared but not defined, so that anything other than a pointer to a member fails to compile.
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
};

template <auto Member>
FieldRule<typename MemberOf<decltype(Member)>::Class> MakeField(std::string_view name) {
  using Row = typename MemberOf<decltype(Member)>::Class;
  // The member is a template argument, so the lambda captures nothing and converts to the plain
  // function pointer in FieldRule. The member's type picks the Read overload at compile time; a
  // field of a type that has none does not build.
  return {name, [](const json& v, Row& r) { Read(v, r.*Member); }};
}

// The JSON key is the record's field name, spelled once.
#define MINO_FIELD(Row, member) MakeField<&Row::member>(#member)

template <class Row>
void ReadField(const Where& w, const json& obj, const FieldRule<Row>& entry, Row& row) {
  const auto it = obj.find(entry.name);
  // No field has a default. A null is not taken as missing either: it reaches the reader and is
  // refused there as the wrong type.
  if (it == obj.end()) w.Fail(entry.name, "missing");
  try {
    entry.read(*it, row);
  } catch (const Problem& p) {
    w.Fail(entry.name, p.text);
  }
}

// Reads every row of a catalogue file: an array of objects, each with exactly the record's
// fields, keys naming each enumerator of the key's type exactly once.
template <class Row, auto KeyMember>
std::vector<Row> ReadRows(const std::string& file, const json& doc, std::string_view keyField,
                          const std::vector<FieldRule<Row>>& fields) {
  using Key = std::remove_cvref_t<decltype(std::declval<const Row&>().*KeyMember)>;
  const Where whole{file, std::nullopt, {}};
  if (!doc.is_array()) whole.Fail("", "expected an array of rows, got " + Shown(doc));

  std::vector<std::string_view> fieldNames;
  for (const auto& f : fields) fieldNames.push_back(f.name);
  // `keyField` must name one of `fields`, since the iterator found here is dereferenced for each
  // row.
  const auto keySpec = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == keyField; });

  std::vector<Row> rows;
  std::map<Key, int> rowOfKey;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const json& obj = doc[i];
    // Rows are counted from 0 in messages.
    Where w{file, static_cast<int>(i), {}};
    if (!obj.is_object()) w.Fail("", "expected an object, got " + Shown(obj));
    // The code names the row in every later message, so read it leniently first.
    if (const auto k = obj.find(keyField); k != obj.end() && k->is_string())
      if (FromName<Key>(k->get_ref<const std::string&>())) w.code = k->get<std::string>();

    // Unknown names are looked for before missing ones, so a misspelt "skilMana" is reported with
    // a hint instead of as a missing "skillMana".
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (std::find(fieldNames.begin(), fieldNames.end(), it.key()) == fieldNames.end())
        w.Fail(it.key(), "unknown field" + DidYouMean(it.key(), fieldNames));

    Row row{};
    // The key is read ahead of the rest so that a bad one is reported before any other field. The
    // loop below reads it again, with the same result.
    ReadField(w, obj, *keySpec, row);
    for (const auto& entry : fields) ReadField(w, obj, entry, row);

    const Key key = row.*KeyMember;
    // emplace leaves an existing entry alone, so on a duplicate it->second is still the earlier
    // row's number.
    if (const auto [it, fresh] = rowOfKey.emplace(key, static_cast<int>(i)); !fresh)
      w.Fail(keyField, "duplicates row " + std::to_string(it->second) + ": each code has exactly one row");
    rows.push_back(std::move(row));
  }
  // Together with the duplicate check this gives exactly one row for each enumerator, so a search
  // of the result for any named code finds its row.
  for (const auto& e : Enumerators<Key>())
    if (!rowOfKey.contains(e.value))
      whole.Fail(keyField, "no row for " + Quoted(e.name) + ": every " + std::string(EnumTypeName<Key>()) +
                               " needs exactly one row");
  return rows;
}

// ---- files ------------------------------------------------------------------------------------

// Parses a JSON file. Also refuses a key repeated within one object, which JSON parsers
// otherwise resolve silently by keeping the last.
json ReadJsonFile(const fs::path& dir, std::string_view fileName) {
  const std::string file(fileName);
  const Where whole{file, std::nullopt, {}};
  const fs::path path = dir / fileName;
  // The overloads taking an error_code do not throw on a filesystem error but return false, which
  // ends in a ContentError like the other failures.
  std::error_code ec;
  if (!fs::exists(path, ec)) whole.Fail("", "missing: no file at " + path.string());
  if (!fs::is_regular_file(path, ec)) whole.Fail("", "not a file: " + path.string());
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without end-of-file, and is caught
  // here instead of being parsed as empty text.
  if (!in && !in.eof()) whole.Fail("", "cannot read " + path.string());

  struct DuplicateKey {
    std::string key;
    std::optional<int> row;
  };
  // A stack with one set of keys for each object still open, innermost last. The same key may
  // therefore appear in an outer and an inner object, but not twice in one.
  std::vector<std::set<std::string>> openObjects;
  bool topIsArray = false;
  int element = -1;
  const json::parser_callback_t watch = [&](int depth, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    if (depth == 0 && event == E::array_start) topIsArray = true;
    // Elements of any kind are counted, so the number agrees with the index in ReadRows: in [5,
    // {"a": 1, "a": 2}] the repeated key is in row 1. The count starts at -1 so that the first
    // element is 0.
    if (depth == 1 && topIsArray && (event == E::object_start || event == E::array_start || event == E::value))
      ++element;
    if (event == E::object_start) openObjects.emplace_back();
    if (event == E::object_end && !openObjects.empty()) openObjects.pop_back();
    if (event == E::key && !openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second)
      throw DuplicateKey{parsed.get<std::string>(), topIsArray ? std::optional<int>(element) : std::nullopt};
    // Returning false would drop the value from the parsed document.
    return true;
  };
  // json::parse_error derives from json::exception, so it has to be caught first or its line and
  // column would never be picked out.
  try {
    return json::parse(text, watch);
  } catch (const json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
    std::string_view what = e.what();
    const auto at = what.find(" at line ");
    const std::string detail(at == std::string_view::npos ? what : what.substr(at + 1));
    whole.Fail("", "bad JSON " + detail);
  } catch (const json::exception& e) {
    // A number past what a double holds: "[json.exception.out_of_range.406] number overflow parsing
    // '1e999'", told without the library's tag and cut short, as the number may be megabytes long.
    std::string_view what = e.what();
    const auto tag = what.find("] ");
    if (tag != std::string_view::npos) what.remove_prefix(tag + 2);
    whole.Fail("", "bad JSON " + std::string(what.substr(0, 80)));
  } catch (const DuplicateKey& d) {
    Where{file, d.row, {}}.Fail(d.key, "appears twice in one object");
  }
}

// ---- checks of one row ------------------------------------------------------------------------

struct RowCheck {
  // Both members are references: the Where and the icon map must outlive the check. The loaders
  // make a fresh pair of Where and RowCheck for each row.
  const Where& w;
  const std::map<std::string, std::string>& icons;

  // The field's value against its entry in kFieldRanges, compared in the field's own type so that
  // a bound written as 0.01 admits the 0.01 a float field reads.
  template <class Number>
  void InRange(std::string_view field, Number value) const {
    // Matched on file and field together, so a numeric field passed here needs an entry for its
    // own file.
    const auto range = std::find_if(std::begin(kFieldRanges), std::end(kFieldRanges), [&](const FieldRange& r) {
      return r.file == w.file && r.field == field;
    });
    if (range == std::end(kFieldRanges)) w.Fail(field, "has no range");  // a field added without one
    // Both bounds are allowed values. The test is a negated "inside", so a NaN, for which each
    // comparison is false, would be refused as well.
    if (!(value >= static_cast<Number>(range->min) && value <= static_cast<Number>(range->max)))
      w.Fail(field, "must be within " + ShortestText(range->min) + " to " + ShortestText(range->max) + ", got " +
                        ShortestText(value));
  }
  void NotEmpty(std::string_view field, const std::string& text) const {
    if (text.empty()) w.Fail(field, "must not be empty");
  }
  void Icon(std::string_view field, const std::string& name) const {
    if (!icons.contains(name)) w.Fail(field, "icon " + Quoted(name) + " is not in icons.json");
  }
  // Details are the game's static texts; numbers known only at run time stand in slots such as
  // {turn}. A slot that the text's reader does not fill would show as it is.
  void Slots(std::string_view field, const std::string& text, std::span<const std::string_view> allowed,
             std::span<const std::string_view> required) const {
    // std::less<> lets contains() below take a string_view without building a string.
    std::set<std::string, std::less<>> seen;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
      const std::size_t close = text.find('}', open);
      if (close == std::string::npos) w.Fail(field, "has a '{' that is not closed");
      // In "Lasts {turn} turns" the braces are at 6 and 11, so the slot is the 11 - 6 - 1 = 4
      // characters from 7: "turn".
      const std::string slot = text.substr(open + 1, close - open - 1);
      if (std::find(allowed.begin(), allowed.end(), slot) == allowed.end()) {
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "{" : ", {") + std::string(a) + "}";
        w.Fail(field, "unknown slot {" + slot + "}" + (list.empty() ? "; this text takes no slots" : "; allowed: " + list));
      }
      seen.insert(slot);
    }
    // A slot used several times counts once; only its presence matters.
    for (auto r : required)
      if (!seen.contains(r)) w.Fail(field, "must contain the slot {" + std::string(r) + "}");
  }
};

// One catalogue-wide check: reward pages draw three different rows of the reward rank.
template <class Row>
void RequireRewardRank(const std::string& file, const std::vector<Row>& rows, int Row::*rank,
                       std::string_view rankField) {
  // RandomByRank in Catalogue relies on this count: for a rank without rows it returns the zero
  // key, which for artifacts is a real one, hoof.
  const auto n = std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*rank == kRewardRank; });
  if (n < kRewardChoices)
    Where{file, std::nullopt, {}}.Fail(
        rankField, "only " + std::to_string(n) + " rows of rank " + std::to_string(kRewardRank) +
                       "; reward pages offer " + std::to_string(kRewardChoices) + " different ones of that rank");
}

// A row that rewards must never offer, for its rank field.
void NeverOffered(const RowCheck& c, std::string_view field, int rank, std::string_view why) {
  // Only the reward rank is ruled out here; whether the rank is a permitted number at all is left
  // to InRange.
  if (rank == kRewardRank)
    c.w.Fail(field, "must not be " + std::to_string(kRewardRank) + " (the reward rank): " + std::string(why));
}

// ---- the catalogues ---------------------------------------------------------------------------

std::map<std::string, std::string> LoadIcons(const fs::path& dir) {
  const std::string file(kIconsFile);
  const json doc = ReadJsonFile(dir, kIconsFile);
  if (!doc.is_object()) Where{file, std::nullopt, {}}.Fail("", "expected an object of icon names, got " + Shown(doc));
  std::map<std::string, std::string> icons;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const Where w{file, std::nullopt, {}};
    if (it.key().empty()) w.Fail(it.key(), "an icon name must not be empty");
    if (!it->is_string()) w.Fail(it.key(), "expected one emoji, got " + Shown(*it));
    const std::string& emoji = it->get_ref<const std::string&>();
    // One code point, optionally with the emoji-style selector U+FE0F: one glyph to draw.
    char32_t first = 0, second = 0;
    // A length of 0 stands for empty or malformed text. The second code point is decoded only if
    // bytes are left after a good first one; otherwise `second` stays 0 and cannot pass for the
    // selector.
    const std::size_t n1 = emoji.empty() ? 0 : Utf8Length(emoji, 0, &first);
    const std::size_t n2 = n1 < emoji.size() && n1 > 0 ? Utf8Length(emoji, n1, &second) : 0;
    // U+2764 followed by U+FE0F passes, as 3 + 3 bytes make up the whole text. The digit 7 (0x37)
    // is below 0xA9 and fails, and so do two emoji in a row or sequences joined from several code
    // points.
    const bool one = n1 > 0 && first >= 0xA9 &&
                     (n1 == emoji.size() || (second == 0xFE0F && n1 + n2 == emoji.size()));
    if (!one) w.Fail(it.key(), "expected one emoji (a single code point), got " + Shown(*it));
    icons.emplace(it.key(), emoji);
  }
  return icons;
}

std::vector<TokenDictStruct> LoadTokens(const fs::path& dir, const std::map<std::string, std::string>& icons) {
  using R = TokenDictStruct;
  const std::string file(kTokensFile);
  const std::vector<FieldRule<R>> fields = {
      MINO_FIELD(R, tokenName),   MINO_FIELD(R, tokenDetail),     MINO_FIELD(R, tokenClass), MINO_FIELD(R, tokenType),
      MINO_FIELD(R, tokenSprite), MINO_FIELD(R, powerMultiplier), MINO_FIELD(R, baseTurn)};
  auto rows = ReadRows<R, &R::tokenType>(file, ReadJsonFile(dir, kTokensFile), "tokenType", fields);
  // A token's detail may use both slots but must contain {turn}; {power} is optional.
  static constexpr std::string_view slots[] = {"turn", "power"};
  static constexpr std::string_view needed[] = {"turn"};
  // ReadRows keeps file order and skips nothing, so i is also the row number in the file.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const R& r = rows[i];
    const Where w{file, static_cast<int>(i), std::string(NameOf(r.tokenType))};
    const RowCheck c{w, icons};
    using TT = TokenDataClass::TokenType;
    using TC = TokenDataClass::TokenClass;
    // Card resolution and the finders tell potions, traps and monsters apart by class.
    const TC expected = r.tokenType == TT::potion ? TC::item : r.tokenType == TT::trap ? TC::obj : TC::monster;
    if (r.tokenClass != expected)
      w.Fail("tokenClass", std::string(NameOf(r.tokenType)) + " must be " + Quoted(NameOf(expected)) + ", got " +
                               Quoted(NameOf(r.tokenClass)));
    c.NotEmpty("tokenName", r.tokenName);
    c.NotEmpty("tokenDetail", r.tokenDetail);
    c.Slots("tokenDetail", r.tokenDetail, slots, needed);
    c.Icon("tokenSprite", r.tokenSprite);
    c.InRange("powerMultiplier", r.powerMultiplier);
    c.InRange("baseTurn", r.baseTurn);
  }
  return rows;
}

std::vector<SkillDictStruct> LoadSkills(const fs::path& dir, const std::map<std::string, std::string>& icons) {
  using R = SkillDictStruct;
  const std::string file(kSkillsFile);
  const std::vector<FieldRule<R>> fields = {
      MINO_FIELD(R, skillName),  MINO_FIELD(R, skillDetail),    MINO_FIELD(R, skillSprite),
      MINO_FIELD(R, skillMana),  MINO_FIELD(R, skillCooltime),  MINO_FIELD(R, skillAmmo),
      MINO_FIELD(R, skillRank),  MINO_FIELD(R, skillCharacter), MINO_FIELD(R, skillCode),
      MINO_FIELD(R, targetType)};
  auto rows = ReadRows<R, &R::skillCode>(file, ReadJsonFile(dir, kSkillsFile), "skillCode", fields);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const R& r = rows[i];
    const Where w{file, static_cast<int>(i), std::string(NameOf(r.skillCode))};
    const RowCheck c{w, icons};
    using SC = SkillDataClass::SkillCode;
    // The target type follows from the skill code; the file has to repeat it and cannot choose
    // another.
    const auto needed = RequiredTargetType(r.skillCode);
    if (r.targetType != needed)
      w.Fail("targetType", std::string(NameOf(r.skillCode)) + " needs " + Quoted(NameOf(needed)) + ", got " +
                               Quoted(NameOf(r.targetType)));
    c.NotEmpty("skillName", r.skillName);
    // superPowerUp is the one skill without a text.
    if (r.skillCode == SC::superPowerUp) {
      if (!r.skillDetail.empty()) w.Fail("skillDetail", "must be empty: superPowerUp has no text");
      NeverOffered(c, "skillRank", r.skillRank, "superPowerUp has no effect");
    } else {
      c.NotEmpty("skillDetail", r.skillDetail);
    }
    // With both lists empty, any '{' in the text is an error; an empty text passes.
    c.Slots("skillDetail", r.skillDetail, {}, {});
    c.Icon("skillSprite", r.skillSprite);
    c.InRange("skillMana", r.skillMana);
    c.InRange("skillCooltime", r.skillCooltime);
    c.InRange("skillAmmo", r.skillAmmo);
    c.InRange("skillRank", r.skillRank);
  }
  // Comes after the loop, so a fault in a single row is reported before a shortage of reward rows,
  // which it may have caused.
  RequireRewardRank(file, rows, &R::skillRank, "skillRank");
  return rows;
}

std::vector<ArtifactDictStruct> LoadArtifacts(const fs::path& dir, const std::map<std::string, std::string>& icons) {
  using R = ArtifactDictStruct;
  const std::string file(kArtifactsFile);
  const std::vector<FieldRule<R>> fields = {MINO_FIELD(R, artiName), MINO_FIELD(R, artiDetail),
                                            MINO_FIELD(R, artiSprite), MINO_FIELD(R, artiRank),
                                            MINO_FIELD(R, isUsingAmount), MINO_FIELD(R, artiCode)};
  auto rows = ReadRows<R, &R::artiCode>(file, ReadJsonFile(dir, kArtifactsFile), "artiCode", fields);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const R& r = rows[i];
    const Where w{file, static_cast<int>(i), std::string(NameOf(r.artiCode))};
    const RowCheck c{w, icons};
    c.NotEmpty("artiName", r.artiName);
    // The nine artifacts without an effect have no text and are never offered.
    if (HasNoEffect(r.artiCode)) {
      if (!r.artiDetail.empty())
        w.Fail("artiDetail", "must be empty: " + std::string(NameOf(r.artiCode)) + " has no text");
      NeverOffered(c, "artiRank", r.artiRank, std::string(NameOf(r.artiCode)) + " has no effect");
    } else {
      c.NotEmpty("artiDetail", r.artiDetail);
    }
    // Artifact texts take no slots, so a detail holding something like {turn} is refused here.
    c.Slots("artiDetail", r.artiDetail, {}, {});
    c.Icon("artiSprite", r.artiSprite);
    c.InRange("artiRank", r.artiRank);
  }
  RequireRewardRank(file, rows, &R::artiRank, "artiRank");
  return rows;
}

std::vector<CardSpecialDictStruct> LoadSpecials(const fs::path& dir, const std::map<std::string, std::string>& icons) {
  using R = CardSpecialDictStruct;
  const std::string file(kSpecialsFile);
  const std::vector<FieldRule<R>> fields = {MINO_FIELD(R, specialName), MINO_FIELD(R, specialSprite),
                                            MINO_FIELD(R, specialType), MINO_FIELD(R, specialDetail),
                                            MINO_FIELD(R, specialRank)};
  auto rows = ReadRows<R, &R::specialType>(file, ReadJsonFile(dir, kSpecialsFile), "specialType", fields);
  static constexpr std::string_view slots[] = {"power"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const R& r = rows[i];
    const Where w{file, static_cast<int>(i), std::string(NameOf(r.specialType))};
    const RowCheck c{w, icons};
    c.NotEmpty("specialName", r.specialName);
    c.NotEmpty("specialDetail", r.specialDetail);
    // The same list is both allowed and required: each special's detail must contain {power} and
    // may contain no other slot.
    c.Slots("specialDetail", r.specialDetail, slots, slots);
    c.Icon("specialSprite", r.specialSprite);
    c.InRange("specialRank", r.specialRank);
    // The normal card keeps its name, text and icon checks like the rest; only the reward rank is
    // closed to it.
    if (r.specialType == TetrisCardData::SpecialType::normal)
      NeverOffered(c, "specialRank", r.specialRank, "card rewards never offer the plain normal card");
  }
  RequireRewardRank(file, rows, &R::specialRank, "specialRank");
  return rows;
}

#undef MINO_FIELD

}  // namespace

// The base class is initialised before the members, so Compose reads the strings before they are
// moved from. The members keep the full parts, while the composed message holds clipped ones.
ContentError::ContentError(std::string file, std::optional<int> row, std::string code, std::string field,
                           std::string problem)
    : std::runtime_error(Compose(file, row, code, field, problem)),
      fileInner(std::move(file)),
      rowInner(row),
      codeInner(std::move(code)),
      fieldInner(std::move(field)),
      problemInner(std::move(problem)) {}

namespace {
// The program's version, then FNV-1a over the catalogue files' bytes in hexadecimal.
std::string VersionOf(const fs::path& dir) {
  uint64_t h = 14695981039346656037ull;
  // One hash runs on through all the files, so their order here is part of the result: reordering
  // the list changes the version though no file changed.
  for (std::string_view file : {kTokensFile, kSkillsFile, kArtifactsFile, kSpecialsFile, kIconsFile}) {
    // A file that cannot be opened adds no bytes and raises nothing here; its loader reports it
    // afterwards.
    std::ifstream in(dir / file, std::ios::binary);
    for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  }
  // Sixteen hexadecimal digits and the terminating null; %016llx pads with zeros, so the length is
  // the same for each hash.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(MINO_VERSION) + "+" + hex;
}
}  // namespace

// The result is filled in a local and returned only at the end, so a ContentError from any step
// leaves the caller with no half-loaded content.
Content LoadContent(const fs::path& dir) {
  Content content;
  content.version = VersionOf(dir);
  content.icons = LoadIcons(dir);
  content.tokens = LoadTokens(dir, content.icons);
  content.skills = LoadSkills(dir, content.icons);
  content.artifacts = LoadArtifacts(dir, content.icons);
  content.specials = LoadSpecials(dir, content.icons);
  return content;
}

// Only joins the path; if the catalogue files are not there, ReadJsonFile says so when they are
// loaded.
fs::path DefaultContentDir() { return AssetFolder::Find() / "content"; }

}  // namespace mino
