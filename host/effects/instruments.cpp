// Key-event effects of the flight instruments: the HSI's course knob sets the
// NAV1 course, the altimeter knobs the altimeter setting (sent in sixteenths
// of a millibar, held in millibars and in inches), the clock's setting buttons
// step the simulator's clock, and the compass face opens and closes the ATC
// window.
//
// The course is held as the simulator holds it, 0 to 359: the knob's +10 step
// from 350 sends 360, which is north. The clock's minutes carry into the hours
// both ways, as the hands of a clock being set do.
#include <cmath>
#include <cstdint>

#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

constexpr double millibars_per_inch = 33.8638866667;

constexpr int minutes_a_day = 24 * 60;

// Whole units of a clock reading, reduced to one day; a scenario may have
// left anything there, NaN included.
int whole_within_day(double v, int units_a_day) {
    return std::isfinite(v) ? static_cast<int>(std::fmod(std::trunc(v), units_a_day)) : 0;
}

void step_clock(Host& h, int minutes) {
    const int now = whole_within_day(h.vars().get(var("mv_clock_hours")), 24) * 60 +
                    whole_within_day(h.vars().get(var("mv_clock_minutes")), minutes_a_day);
    const int total = ((now + minutes) % minutes_a_day + minutes_a_day) % minutes_a_day;
    h.vars().sim_set(var("mv_clock_hours"), total / 60);
    h.vars().sim_set(var("mv_clock_minutes"), total % 60);
}

void clock_button(Host& host, uint32_t event, int minutes) {
    host.on_key_event(event, [minutes](Host& h, uint32_t) { step_clock(h, minutes); });
}

} // namespace

void register_instruments_effects(Host& host) {
    host.on_key_event(key_nav1_obs_set, [](Host& h, uint32_t course) {
        h.vars().sim_set(var("mv_nav1_obs_deg"), course % 360);
    });
    host.on_key_event(key_baro_set, [](Host& h, uint32_t sixteenths) {
        const double mb = sixteenths / 16.0;
        h.vars().sim_set(var("mv_baro_mb"), mb);
        h.vars().sim_set(var("mv_baro_inhg"), mb / millibars_per_inch);
    });
    clock_button(host, key_clock_hours_inc, 60);
    clock_button(host, key_clock_hours_dec, -60);
    clock_button(host, key_clock_minutes_inc, 1);
    clock_button(host, key_clock_minutes_dec, -1);
    host.on_key_event(key_atc_on, [](Host& h, uint32_t) { h.open_window(host_atc_window); });
    host.on_key_event(key_atc_off, [](Host& h, uint32_t) { h.close_window(host_atc_window); });
}

} // namespace zt6k
