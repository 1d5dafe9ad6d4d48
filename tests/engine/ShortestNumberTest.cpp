/*
 * Compares the text of WriteShortest with that of std::to_chars for floats and doubles, including
 * very large, very small and whole values.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/ShortestNumber.h"

namespace mino {
namespace {

// Keeps the argument's type: 0.45f widened to double would need many more digits than 0.45 to read
// back exactly.
template <class Real>
std::string Shortest(Real v) {
  char text[40];
  return std::string(text, WriteShortest(text, v));
}

// The text every platform writes is the desktop standard library's shortest form.
TEST(ShortestNumber, WritesWhatToCharsWritesForTheGamesNumbers) {
  for (const float v : {0.f, 1.f, -1.f, 0.45f, 1.15f, 1.4f, 3e38f, 1e-7f, 100000.f, 123456.7f, 0.1f, 2.5e-3f, 16777216.f}) {
    char expected[40];
    const char* end = std::to_chars(expected, expected + sizeof expected, v).ptr;
    // The cast gives both pointers one type, as the string's range constructor requires; to_chars
    // writes no terminator, so the end pointer is needed.
    EXPECT_EQ(Shortest(v), std::string(static_cast<const char*>(expected), end)) << v;
  }
  for (const double v : {0.0, 0.45, 1.15, 2147483647.0, 1e300, 5e-324, 1.0 / 3}) {
    char expected[40];
    const char* end = std::to_chars(expected, expected + sizeof expected, v).ptr;
    EXPECT_EQ(Shortest(v), std::string(static_cast<const char*>(expected), end)) << v;
  }
}

}  // namespace
}  // namespace mino
