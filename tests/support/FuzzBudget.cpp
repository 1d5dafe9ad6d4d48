#include "support/FuzzBudget.h"

#include <cstdio>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace mino {
namespace {

std::optional<uint64_t> dyingSeed;

void SayDyingCase() {
  if (dyingSeed)
    std::fprintf(stderr, "fuzz case: MINO_FUZZ_SEED=%llu MINO_FUZZ_CASES=1 replays it\n",
                 static_cast<unsigned long long>(*dyingSeed));
}

}  // namespace

void FuzzBudget::NameOnDeath(std::optional<uint64_t> seed) {
  dyingSeed = seed;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(SayDyingCase);
#endif
}

}  // namespace mino

#if defined(__SANITIZE_ADDRESS__)
// UBSan's findings end the process without the death callback; its report hook is called instead.
extern "C" void __ubsan_on_report() { mino::SayDyingCase(); }
#endif
