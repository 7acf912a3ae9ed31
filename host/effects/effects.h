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
    SYSTEM(electrical)            \
    SYSTEM(engines)               \
    SYSTEM(fuel)                  \
    SYSTEM(instruments)           \
    SYSTEM(radios)                \
    SYSTEM(lighting)              \
    SYSTEM(brakes_gear)           \
    SYSTEM(air_ice)               \
    SYSTEM(autopilot)             \
    /* a new system adds its line above */

#define ZT6K_DECLARE_EFFECTS(system) void register_##system##_effects(Host& host);
ZT6K_HOST_EFFECTS(ZT6K_DECLARE_EFFECTS)
#undef ZT6K_DECLARE_EFFECTS

// Registers every system's effects on `host`; the Host constructor calls it.
void install_key_effects(Host& host);

// A key event's value as the signed integer it carries.
inline double as_signed(uint32_t value) { return static_cast<int32_t>(value); }

// The simulator's ATC window, which key_atc_on and key_atc_off open and close:
// a host window among the panel windows, with an ident no panel uses.
inline constexpr uint32_t host_atc_window = 99001;
// One step of a travel the host models over time (gear legs, flaps): `step`
// toward `to`, landing on it when within a step.
inline double step_toward(double from, double to, double step) {
    if (from < to) return from + step < to ? from + step : to;
    return from - step > to ? from - step : to;
}

} // namespace zt6k
