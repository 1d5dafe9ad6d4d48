/*
 * Applies seeded random damage to a JSON tree and then writes it as text. MutateValue picks one
 * node anywhere in the document and hands it to the object or array mutator, or replaces it with
 * an odd value or a copy of another scalar. Very deep nesting is kept out of the tree: OddValue
 * leaves a marker string and records a depth, and Write swaps the markers for brackets. Write
 * therefore has to follow the mutations on the same JsonMutator, and it forgets the depths
 * afterwards.
 */
#include "support/JsonMutator.h"

#include <cstdint>
#include <algorithm>
#include <cctype>
#include <limits>

namespace mino {

using nlohmann::json;

namespace {

// Stands in the tree for a nesting that Write spells out.
constexpr const char* kNestMarker = "@@deep-nesting@@";

// Texts that tend to break readers: slots, escapes, every width of UTF-8, the edges of Unicode.
const char* const kOddTexts[] = {
    "",          " ",        "{",           "}",         "{turn}",       "{power}{power}", "{}",
    "\n\n",      "\t",       "\\",          "\"",        "null",         "0",              "-1",
    "해골",      "💀",       "💀️",          "a\u0301",   "\uFEFF",       "\uFFFF",         "\U0010FFFF",
    "\u200D",    "\x7F",     "%s%n",        "../../x",   "rotate",       "alice",          "infi",
};

}  // namespace

// Lists the root and everything below it, level by level. The pointers lead into `doc`, so they
// hold only until a change moves or removes what they point to.
std::vector<json*> JsonMutator::Nodes(json& doc) {
  std::vector<json*> nodes{&doc};
  // The list grows while it is walked, which is why the loop goes by index: push_back may
  // invalidate iterators.
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->is_structured())
      for (json& child : *nodes[i]) nodes.push_back(&child);
  return nodes;
}

std::vector<const json*> JsonMutator::Scalars(const json& doc) {
  std::vector<const json*> all{&doc}, scalars;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->is_structured()) {
      for (const json& child : *all[i]) all.push_back(&child);
    } else {
      scalars.push_back(all[i]);
    }
  }
  return scalars;
}

json JsonMutator::OddNumber() {
  // Held as 64-bit values so that i32max + 1 is really 2147483648 and does not overflow.
  constexpr int64_t i32max = std::numeric_limits<int32_t>::max(), i32min = std::numeric_limits<int32_t>::min();
  switch (Below(14)) {
    case 0: return 0;
    case 1: return -1;
    case 2: return 1;
    case 3: return i32max;
    case 4: return i32max + 1;
    case 5: return i32min;
    case 6: return i32min - 1;
    case 7: return std::numeric_limits<int64_t>::min();
    case 8: return std::numeric_limits<uint64_t>::max();
    case 9: return 0.5;
    case 10: return -1e-45;
    case 11: return 3.5e38;  // past the largest float
    case 12: return std::numeric_limits<double>::max();
    // The shift spreads the sizes: by 0 the full 64 bits remain and the result may be negative, by
    // 63 only 0 or 1 is left.
    default: return static_cast<int64_t>(random() >> Below(64));
  }
}

std::string JsonMutator::OddText() {
  switch (Below(5)) {
    case 0: return std::string(size_t{1} << (10 + Below(11)), "a{x"[Below(3)]);  // up to a million bytes
    case 1: {
      std::string text;
      for (size_t n = Below(40); n > 0; --n) text += kOddTexts[Below(std::size(kOddTexts))];
      return text;
    }
    default: return kOddTexts[Below(std::size(kOddTexts))];
  }
}

json JsonMutator::OddValue() {
  switch (Below(9)) {
    case 0: return nullptr;
    case 1: return OneIn(2);
    case 2:
    case 3: return OddNumber();
    case 4:
    case 5: return OddText();
    case 6: return json::array({OddNumber(), OddText()});
    case 7: return json::object({{OddText(), OddNumber()}});
    default:
      // The depth is only noted here and capped at maxDepth; the tree gets a plain string in its
      // place.
      depths.push_back(std::min(maxDepth, size_t{1} << (2 + Below(19))));  // 4 to a million deep
      return kNestMarker;
  }
}

void JsonMutator::MutateObject(json& node) {
  if (!node.empty() && !OneIn(3)) {
    auto it = node.begin();
    std::advance(it, static_cast<long>(Below(node.size())));
    // A copy, because erasing the member destroys the key the iterator refers to.
    const std::string key = it.key();
    switch (Below(3)) {
      case 0: node.erase(key); return;
      case 1: {  // the same value under a misspelt name
        std::string misspelt = key;
        const size_t at = Below(misspelt.size() + 1);
        // Flips the case of an ASCII letter, so "power" may become "Power"; at any other place, or
        // past the end, an "x" is added ("powerx"). Bytes of a multi-byte character are left
        // alone, since dump() throws on invalid UTF-8.
        if (at < misspelt.size() && std::isalpha(static_cast<unsigned char>(misspelt[at]))) misspelt[at] ^= 0x20;
        else misspelt += "x";
        json value = std::move(*it);
        node.erase(key);
        node[misspelt] = std::move(value);
        return;
      }
      default: *it = OddValue(); return;
    }
  }
  node[OneIn(2) ? OddText() : std::string("extra")] = OddValue();
}

void JsonMutator::MutateArray(json& node) {
  // An empty array can only grow; the cases below need an element to pick, as Below(0) has no
  // valid range.
  if (node.empty() || OneIn(6)) {
    node.push_back(node.empty() ? OddValue() : node[Below(node.size())]);
    return;
  }
  const size_t i = Below(node.size());
  switch (Below(5)) {
    case 0: node.erase(i); return;
    case 1: node.push_back(node[i]); return;  // a row twice
    case 2: std::swap(node[i], node[Below(node.size())]); return;
    case 3: node.insert(node.begin() + static_cast<long>(i), OddValue()); return;
    default: node.clear(); return;
  }
}

void JsonMutator::MutateValue(json& doc) {
  const std::vector<json*> nodes = Nodes(doc);
  // The root is in the list, so there is a node to choose even in an empty document.
  json& node = *nodes[Below(nodes.size())];
  if (node.is_object() && !OneIn(4)) return MutateObject(node);
  if (node.is_array() && !OneIn(4)) return MutateArray(node);
  if (const std::vector<const json*> scalars = Scalars(doc); !scalars.empty() && OneIn(3)) {
    // Another value of the same document: a real name, number or flag in the wrong place.
    node = json(*scalars[Below(scalars.size())]);
    return;
  }
  node = node.is_number() && OneIn(2) ? OddNumber() : OddValue();
}

std::string JsonMutator::Write(const json& doc) {
  std::string text = doc.dump(OneIn(2) ? -1 : 2);
  const std::string marker = std::string("\"") + kNestMarker + "\"";
  size_t next = 0;
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    // Depths are dealt out in text order and start over when they run out: with 4 and 16 noted,
    // three markers get 4, 16 and 4. A marker with no depth noted gets 64.
    const size_t depth = depths.empty() ? 64 : depths[next++ % depths.size()];
    const std::string nest = std::string(depth, '[') + std::string(depth, ']');
    text.replace(at, marker.size(), nest);
    at += nest.size();
  }
  depths.clear();
  return text;
}

}  // namespace mino
