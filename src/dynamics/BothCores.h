#pragma once

// Work split between the calling thread and one persistent helper thread.

#include <functional>

namespace quendrel {

// Runs chunk(k) for every k in 0..count-1, each exactly once, on the calling
// thread and, while both cores are in use, on a helper thread that takes
// chunks as they come. The helper works under the caller's floating-point
// environment. Returns when every chunk is done, with the floating-point
// failure flags (FE_DIVBYZERO, FE_INVALID, FE_OVERFLOW) raised by any chunk on
// either thread; the caller's flags are cleared first. chunk must not throw.
int RunChunks(int count, const std::function<void(int)>& chunk);

// Whether RunChunks uses the helper thread (on by default when the machine
// has more than one core). Off, every chunk runs on the calling thread.
void UseBothCores(bool on);
bool UsingBothCores();

}  // namespace quendrel
