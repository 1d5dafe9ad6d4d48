#pragma once

namespace mino::bench {

// Heap allocations this program has made so far. The bench binary replaces the global
// operator new once, here, so every benchmark of the binary counts through the same hook.
long long AllocationCount();

}  // namespace mino::bench
