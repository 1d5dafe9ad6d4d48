/*
 * Names one leaderboard and 21 achievements as compile-time strings for the code that reports to
 * the game service. LocalGameService uses these strings as keys of its saved records, so changing
 * a value would cut existing records off from their entry.
 */
#pragma once

namespace mino {

// The game-service identifiers of the leaderboard and the achievements. Their values are
// settings of the service account; ours are the entries' own names.
namespace PlayServiceIds {
// PlayServiceManager sends its scores to this one board, which LocalGameService saves under
// "playBoard.leaderboard_highscore".
inline constexpr const char* leaderboard_highscore = "leaderboard_highscore";
// The first achievement carries no number, so the numbered ones start at 2. LocalGameService drops
// a report whose id AchievementBook does not find.
inline constexpr const char* achievement = "achievement";
inline constexpr const char* achievement_2 = "achievement_2";
inline constexpr const char* achievement_3 = "achievement_3";
inline constexpr const char* achievement_4 = "achievement_4";
inline constexpr const char* achievement_5 = "achievement_5";
inline constexpr const char* achievement_6 = "achievement_6";
inline constexpr const char* achievement_7 = "achievement_7";
inline constexpr const char* achievement_8 = "achievement_8";
inline constexpr const char* achievement_9 = "achievement_9";
inline constexpr const char* achievement_10 = "achievement_10";
inline constexpr const char* achievement_11 = "achievement_11";
inline constexpr const char* achievement_12 = "achievement_12";
inline constexpr const char* achievement_13 = "achievement_13";
inline constexpr const char* achievement_14 = "achievement_14";
inline constexpr const char* achievement_15 = "achievement_15";
inline constexpr const char* achievement_16 = "achievement_16";
inline constexpr const char* achievement_17 = "achievement_17";
inline constexpr const char* achievement_18 = "achievement_18";
inline constexpr const char* achievement_19 = "achievement_19";
inline constexpr const char* achievement_20 = "achievement_20";
inline constexpr const char* achievement_21 = "achievement_21";
}  // namespace PlayServiceIds

}  // namespace mino
