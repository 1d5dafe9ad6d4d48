#include "engine/ShortestNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mino {

namespace {

template <class Real>
Real ReadBack(const char* text) {
  if constexpr (sizeof(Real) == sizeof(float)) return std::strtof(text, nullptr);
  else return std::strtod(text, nullptr);
}

// The first precision at which `format` reads back as `value`, written into `text`.
template <class Real>
int Shortest(char* text, const char* format, Real value, int from, int to) {
  for (int digits = from; digits <= to; ++digits) {
    const int n = std::snprintf(text, 32, format, digits, static_cast<double>(value));
    if (ReadBack<Real>(text) == value) return n;
  }
  return std::snprintf(text, 32, format, to, static_cast<double>(value));
}

template <class Real>
char* Write(char* out, Real value) {
  constexpr int kDigits = sizeof(Real) == sizeof(float) ? 9 : 17;  // enough for any value to read back
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    const size_t n = std::strlen(word);
    std::memcpy(out, word, n);
    return out + n;
  }
  char general[32];
  int n = Shortest(general, "%.*g", value, 1, kDigits);
  // %g turns to the exponent form early (1e+05 for 100000): fixed wins a tie, as it reads easier.
  if (std::strchr(general, 'e') && std::fabs(static_cast<double>(value)) < 1e16) {
    char fixed[32];
    const int m = Shortest(fixed, "%.*f", value, 0, kDigits);
    if (m <= n) {
      std::memcpy(general, fixed, static_cast<size_t>(m));
      n = m;
    }
  }
  std::memcpy(out, general, static_cast<size_t>(n));
  return out + n;
}

}  // namespace

char* WriteShortest(char* out, float value) { return Write(out, value); }
char* WriteShortest(char* out, double value) { return Write(out, value); }

}  // namespace mino
