#include "params/ParamRandom.h"

#include <chrono>

// Seeded from the clock and the object's address, so two instances started in
// the same moment still differ. No system call that could fail or block.
ParamRandom::ParamRandom() noexcept
    : state (static_cast<std::uint64_t> (std::chrono::steady_clock::now().time_since_epoch().count()) ^
             (reinterpret_cast<std::uintptr_t> (this) << 16))
{
}
