// Shared state of bleed air.
#pragma once

#include <cstdint>

// State that the bleed air owns and other gauges read, with its values at load.
inline uint8_t bleed_lh_avail = 0;
inline uint8_t bleed_lh_lowband = 0;
inline uint8_t bleed_lh_sw = 1;
inline uint8_t bleed_lh_valve = 0;
inline uint8_t bleed_rh_avail = 0;
inline uint8_t bleed_rh_lowband = 0;
inline uint8_t bleed_rh_sw = 1;
inline uint8_t bleed_rh_valve = 0;
inline uint8_t eng1_n2_above_60 = 0;
inline uint8_t eng2_n2_above_60 = 0;

// An engine supplies air with its bleed valve fully open and its bleed
// available, or taken from the low band of an engine above 60 %.
inline bool bleed_lh_supplies() {
    return bleed_lh_valve == 255 && (bleed_lh_avail == 1 || (eng1_n2_above_60 == 1 && bleed_lh_lowband == 1));
}
inline bool bleed_rh_supplies() {
    return bleed_rh_valve == 255 && (bleed_rh_avail == 1 || (eng2_n2_above_60 == 1 && bleed_rh_lowband == 1));
}
// Pressurisation and air conditioning run on air from at least one engine.
inline bool bleed_supply() { return bleed_lh_supplies() || bleed_rh_supplies(); }
// Both valves' travel together, in int: two bytes can sum past 255.
inline int bleed_valves_travel() { return int{bleed_lh_valve} + int{bleed_rh_valve}; }
