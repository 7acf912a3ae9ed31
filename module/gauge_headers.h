// The header of every gauge of the gauge list, and the name and width the list
// gives it. A gauge file defines its own header (see ZT6K_GAUGE); Linkage lists
// the built ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "contract/gauge_contract.h"

namespace gauge_list {

struct Entry {
    const char* name;
    uint32_t width_mm;
    bool built;
    const char* step; // the system step the gauge's callback runs
};

} // namespace gauge_list

#define GAUGE(built, ident, name, width_mm, step)                                                                  \
    extern GAUGEHDR ident##_gauge;                                                                                 \
    namespace gauge_list {                                                                                         \
    inline constexpr Entry ident{name, width_mm, #built[0] == 'y', step};                                          \
    }
#include "module/gauge_list.inc"

namespace gauge_list {

// Every entry of the list, built or not, in Linkage order.
#define GAUGE(built, ident, name, width_mm, step) ident,
inline constexpr Entry all[] = {
#include "module/gauge_list.inc"
};

inline constexpr size_t built_count = [] {
    size_t n = 0;
    for (const Entry& e : all) n += e.built;
    return n;
}();

static_assert(std::size(all) + 1 == LINKAGE_GAUGE_SLOTS, "the gauge list names every slot of Linkage");

} // namespace gauge_list
