// The effect model of the stand-in host: how key events move host variables,
// as the simulator would. One file a system in this folder registers its
// events; an event no file registers is logged only.
//
// Writes go through sim_set, so a variable a test has pinned keeps its
// value. Values are the host's 32-bit integers; signed quantities arrive as
// their two's complement.
#pragma once

#include <cstdint>

#include "host/variables.h" // var(): ids by catalogue name

namespace zt6k {

class Host;

// Every system with modelled effects, in the order they are registered (a
// later registration of the same event replaces an earlier one). A system
// adds host/effects/<system>.cpp defining register_<system>_effects, and
// one line here.
#define ZT6K_HOST_EFFECTS(SYSTEM) \
    SYSTEM(panel_windows)         \
    SYSTEM(master_frame)          \
    SYSTEM(flight_controls)       \
    SYSTEM(air_ice)               \
    SYSTEM(electrical)

#define ZT6K_DECLARE_EFFECTS(system) void register_##system##_effects(Host& host);
ZT6K_HOST_EFFECTS(ZT6K_DECLARE_EFFECTS)
#undef ZT6K_DECLARE_EFFECTS

// Registers every system's effects on `host`; the Host constructor calls it.
void install_key_effects(Host& host);

// A key event's value as the signed integer it carries.
inline double as_signed(uint32_t value) { return static_cast<int32_t>(value); }

} // namespace zt6k
