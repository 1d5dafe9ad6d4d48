#pragma once
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace mino {

// One enumerator of a vocabulary enumeration: its stored value and its canonical spelling.
template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// The name table of an enumeration. Each vocabulary header specialises it next to its enum:
//   template <> struct EnumNames<X> {
//     static constexpr std::string_view typeName = "X";
//     static constexpr EnumEntry<X> table[] = {{X::a, "a"}, ...};
//   };
// The table lists every value exactly once, in value order. Names are what the content files,
// the event log, the command line and saves spell.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::typeName } -> std::convertible_to<std::string_view>;
  EnumNames<E>::table[0];
};

// Every enumerator of E, in value order.
template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> Enumerators() {
  return EnumNames<E>::table;
}

// The type's own name ("SkillCode"), for messages.
template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
  return EnumNames<E>::typeName;
}

// The enumerator's spelling (`skeleton`, `fireStrike`, `rotate90`); empty for a value that is
// not listed (values not listed never occur in the game, but a damaged save could hold one).
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
  for (const auto& e : EnumNames<E>::table)
    if (e.value == value) return e.name;
  return {};
}

// The enumerator spelled `name` (exact, case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> FromName(std::string_view name) {
  for (const auto& e : EnumNames<E>::table)
    if (e.name == name) return e.value;
  return std::nullopt;
}

// The enumerator whose stored number is `value` (as saves hold it), or nothing if unlisted.
template <NamedEnum E>
constexpr std::optional<E> FromValue(int32_t value) {
  for (const auto& e : EnumNames<E>::table)
    if (static_cast<int32_t>(e.value) == value) return e.value;
  return std::nullopt;
}

// Compile-time check for the tables: values strictly increasing (so each listed once) and names
// unique and non-empty. Each vocabulary header static_asserts it for its tables.
template <class E>
constexpr bool EnumTableIsWellFormed(std::span<const EnumEntry<E>> table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name.empty()) return false;
    if (i > 0 && !(static_cast<int64_t>(table[i - 1].value) < static_cast<int64_t>(table[i].value)))
      return false;
    for (std::size_t j = 0; j < i; ++j)
      if (table[j].name == table[i].name) return false;
  }
  return true;
}

}  // namespace mino

// Declares the name table of an enumeration; the body is the brace list of {value, "name"}.
// Used once per enumeration, right after it, at namespace mino scope.
#define MINO_ENUM_NAMES(Enum, TypeName, ...)                                         \
  template <>                                                                        \
  struct EnumNames<Enum> {                                                           \
    static constexpr std::string_view typeName = TypeName;                           \
    static constexpr EnumEntry<Enum> table[] = __VA_ARGS__;                          \
  };                                                                                 \
  static_assert(EnumTableIsWellFormed<Enum>(EnumNames<Enum>::table),                 \
                "name table of " TypeName " must list each value once, in order, "  \
                "with unique names")
