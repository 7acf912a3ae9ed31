// The central warning's request protocol, for the lights and monitors that
// ask for the gong. Each warning owns a request latch (0 idle, 1 requested,
// 2 sounded); the sequencer in `vormelik omi_zt6k` takes one request at a time
// in priority order, sounds the gong, records the warning's code in
// `warn_active_code` and moves the latch to 2. The owner withdraws its request
// when its warning ends and releases its code when the crew has dealt with it.
#pragma once

#include <cstddef>
#include <cstdint>


// State that the central warning owns and other gauges read, with its values at load.
inline uint8_t warn_active_code = 0;
inline uint8_t warn_anti_ice_lamp_latch = 0;
inline uint8_t warn_ap_disc_latch = 0;
inline uint8_t warn_cabin_alt_latch = 0;
inline uint8_t warn_elec_latch = 0;
inline uint8_t warn_fire_bell_latch = 0;
inline uint8_t warn_fuel_level_latch = 0;
inline uint8_t warn_hyd_level_latch = 0;
inline uint8_t warn_ice_latch = 0;
inline uint8_t warn_lh_fuel_press_latch = 0;
inline uint8_t warn_lh_fuel_temp_latch = 0;
inline uint8_t warn_lh_oil_press_latch = 0;
inline uint8_t warn_rh_fuel_press_latch = 0;
inline uint8_t warn_rh_fuel_temp_latch = 0;
inline uint8_t warn_rh_oil_press_latch = 0;
inline uint8_t warn_servo_latch = 0;
inline uint8_t warn_spare14_latch = 0;
inline uint8_t warn_spare15_latch = 0;

// Codes of `warn_active_code`; 0 means no warning holds the sequencer.
enum WarningCode : uint8_t {
    warn_code_none = 0,
    warn_code_servo = 2,
    warn_code_elec = 3,
    warn_code_fuel_temp = 4, // left and right fuel temperature together
    warn_code_lh_oil_press = 5,
    warn_code_rh_oil_press = 6,
    warn_code_fuel_level = 7,
    warn_code_ice = 8,
    warn_code_ap_disc = 9,
    warn_code_hyd_level = 10,
    warn_code_lh_fuel_press = 11,
    warn_code_rh_fuel_press = 12,
    warn_code_cabin_alt = 13,
};

// The warning has arisen: ask for the gong, once per occurrence.
inline void warn_request(uint8_t& latch) {
    if (latch == 0) latch = 1;
}

// The warning is over. A request still waiting (1) is withdrawn as well as a
// sounded one (2), so the gong never sounds later for a warning that has ended.
inline void warn_withdraw(uint8_t& latch) { latch = 0; }

// Frees the sequencer for the next request, only when it holds this code.
inline void warn_release_code(uint8_t code) {
    if (warn_active_code == code) warn_active_code = 0;
}

struct LatchRef {
    const char* name;
    const uint8_t* value;
};

// Every central-warning request latch (the warn_*_latch globals), for invariant checks.
const LatchRef* warning_latches(size_t* count);
