// Counts the heap allocations a stretch of code makes. Every allocation of the
// process is seen: under AddressSanitizer through the allocator's own hooks
// (malloc and operator new alike), elsewhere through the replaced global
// operator new, which is how the host and the module reach the heap.
#pragma once

#include <cstdint>

namespace zt6k::bench {

void start_counting_allocations();
// Stops counting and returns the number of allocations since the start.
uint64_t stop_counting_allocations();

} // namespace zt6k::bench
