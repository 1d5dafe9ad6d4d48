#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace mino {

// How long one fuzz test runs and where its seeds start. A couple of seconds by default, so the
// suite stays quick (and the sanitiser run with it); MINO_FUZZ_SECONDS=600 soaks for longer and
// MINO_FUZZ_SEED=N starts from seed N. Each case draws everything from its own seed, which a
// failure names, so MINO_FUZZ_SEED=N MINO_FUZZ_CASES=1 replays exactly that case.
class FuzzBudget {
 public:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool sanitised = true;
#else
  static constexpr bool sanitised = false;
#endif

  explicit FuzzBudget(double defaultSeconds, uint64_t defaultSeed)
      : seconds(Number("MINO_FUZZ_SECONDS", defaultSeconds)),
        nextSeed(static_cast<uint64_t>(Number("MINO_FUZZ_SEED", static_cast<double>(defaultSeed)))),
        maxCases(static_cast<long>(Number("MINO_FUZZ_CASES", -1))),
        start(std::chrono::steady_clock::now()) {}
  // Past the last case, a finding belongs to no fuzz case.
  ~FuzzBudget() { NameOnDeath(std::nullopt); }
  FuzzBudget(const FuzzBudget&) = delete;
  FuzzBudget& operator=(const FuzzBudget&) = delete;

  // The next case's seed, while time (or the case count asked for) remains. The first case
  // always runs.
  bool Next(uint64_t& seed) {
    if (maxCases >= 0 ? done >= maxCases : (done > 0 && Elapsed() >= seconds)) return false;
    seed = nextSeed++;
    ++done;
    NameOnDeath(seed);
    return true;
  }
  long cases() const { return done; }
  // How long one case may take before it counts as a hang; the sanitisers slow the game tenfold
  // and more, and a case that was quick stays quick under them.
  static constexpr double hangSeconds = sanitised ? 25.0 : 5.0;
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  // A sanitiser's finding ends the process before the test can name its case: the seed is said
  // then, so the case can be replayed alone.
  static void NameOnDeath(std::optional<uint64_t> seed);

  static double Number(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end && *end == '\0' ? value : fallback;
  }

  double seconds;
  uint64_t nextSeed;
  long maxCases;
  long done = 0;
  std::chrono::steady_clock::time_point start;
};

}  // namespace mino
