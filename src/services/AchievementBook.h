#pragma once
#include <span>
#include <string_view>

namespace mino {

// The game's 21 achievements as the player sees them: the identifier the game reports, our name
// for it, what unlocks it, and its icon. In the order of their identifiers.
class AchievementBook {
 public:
  struct Entry {
    std::string_view id;           // a PlayServiceIds constant
    std::string_view name;
    std::string_view description;  // what unlocks it, told to the player
    std::string_view icon;         // an icon name of the content
  };

  static constexpr int count = 21;

  static std::span<const Entry> Entries();
  // The entry of `id`, or null when the game has no such achievement.
  static const Entry* Find(std::string_view id);
};

}  // namespace mino
