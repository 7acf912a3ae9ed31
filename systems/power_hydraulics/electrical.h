// Small helpers shared by the electrical gauges (network, converters, panel,
// meters): lamp TEST buttons and the meters' needles.
#pragma once

#include <cstdint>

#include "systems/power_hydraulics/electrical_panel.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/sound.h"

// Values the panel gauges compute for the meters, which only clamp and draw them.
extern uint8_t elec_ac_volt_shown;
extern uint8_t elec_alt_volt_shown;
extern uint8_t elec_tr_line1_volt;
extern uint8_t elec_tr_line2_volt;

namespace electrical {

// The meters' needles are lit like their overlays and drawn smoothed, as they
// sweep over the dial.
constexpr uint32_t meter_needle_flags = gauge::image::lit | gauge::image::smooth;
// How fast the host may move the needles of the electrical meters and knobs.
constexpr int32_t meter_needle_speed = 6;

// A lamp TEST button: each click toggles the test, so the lamp stays lit until
// the next click. Ending a test also withdraws the electrical fault the test
// raised: a light with a real failure behind it raises it again on its next
// frame, before the central warning reads it, so only the test's own request
// is dropped.
inline void toggle_lamp_test(uint8_t& test) {
    if (test == 1) {
        test = 0;
        elec_fault_on = 0;
    } else {
        test = 1;
    }
}

} // namespace electrical
