// vormelik montre_zt6k: the cockpit clock. Hour and minute hands from the
// simulator's clock, a chronograph (seconds hand and 15-minute counter) with
// start/stop and reset, a turning bezel, and a time-setting mode in which four
// buttons step the simulator's clock. No power condition.
//
// Reads `mv_clock_hours`, `mv_clock_minutes` (the minute hand's own record,
// refreshed by the host for drawing), `mv_clock_seconds`. Sends
// `key_clock_hours_dec`, `key_clock_hours_inc`, `key_clock_minutes_dec`,
// `key_clock_minutes_inc`.
#include <cstdint>

#include "contract/key_events.h"
#include "instruments/instrument_parts.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"

namespace {

// Moves the hands, bezel and mode indicators of the clock from stored values. The mouse callback
// changes the bezel and the flags and latches a reset, but leaves the elapsed time alone.
// clock_callback then reads the simulator's time at each pre-update, recomputes the hour hand and
// runs the chronograph, and the value callbacks return the stored results. Elapsed seconds come
// from a stored start time rather than a count of frames, so they do not depend on the frame rate.
double clock_hour_hand = 0.0;
int32_t clock_bezel_deg = 0;
uint32_t chrono_seconds = 0;
uint32_t chrono_minutes = 0;
// Signed and wide: the host clock may run backwards past the start.
int64_t chrono_start = 0;
uint8_t chrono_running = 0;
// Latched by the click and cleared by run_chronograph, so several presses before one update make a
// single reset.
uint8_t chrono_reset_req = 0;
uint8_t clock_set_mode = 0;

constexpr uint32_t var_clock_minutes_id = 4;

enum ClockElement : unsigned {
    chrono_seconds_hand, minute_hand, hour_hand, chrono_minutes_hand, bezel, set_indicator, normal_indicator,
    picture_a, picture_b, clock_face,
};

// ---------------------------------------------------------------- element callbacks

double chrono_seconds_value(ELEMENT_HEADER*) { return chrono_seconds; }
double hour_value(ELEMENT_HEADER*) { return clock_hour_hand; }
double chrono_minutes_value(ELEMENT_HEADER*) { return chrono_minutes; }
double bezel_value(ELEMENT_HEADER*) { return clock_bezel_deg; }

// ---------------------------------------------------------------- mouse callbacks

enum ClockArea : int {
    bezel_left, bezel_right, reset_button, start_stop, set_button, hours_down, minutes_down, hours_up, minutes_up,
};

void set_time(uint32_t event) {
    if (clock_set_mode == 1) host::trigger_key_event(event, 0);
}

int32_t clock_click(int area, uint32_t) {
    switch (area) {
    // The bezel has sixty stops of 6 degrees; going left from 0 gives 354 and going right from 354
    // gives 0.
    case bezel_left: clock_bezel_deg = clock_bezel_deg <= 0 ? 354 : clock_bezel_deg - 6; break;
    case bezel_right: clock_bezel_deg = clock_bezel_deg >= 354 ? 0 : clock_bezel_deg + 6; break;
    case reset_button: chrono_reset_req = 1; break;
    case start_stop: chrono_running = chrono_running ? 0 : 1; break;
    case set_button: clock_set_mode = clock_set_mode ? 0 : 1; break;
    case hours_down: set_time(key_clock_hours_dec); break;
    case minutes_down: set_time(key_clock_minutes_dec); break;
    case hours_up: set_time(key_clock_hours_inc); break;
    case minutes_up: set_time(key_clock_minutes_inc); break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callback

void run_chronograph(int64_t c) {
    // While stopped, the start moves along with the clock: with 20 s shown at c = 500 it is 480.
    if (!chrono_running) {
        // A restart continues from the seconds shown.
        chrono_start = c - chrono_seconds;
    } else if (chrono_start == 0) {
        // A start of 0 marks a reset made while running; counting begins again from the present
        // second.
        chrono_start = c;
    } else if (chrono_seconds >= 60) {
        // Tests the seconds stored by the previous update. With start 100 and c = 160 they reach
        // 60; the next update adds a minute, moves the start to 160 and shows 0. After a long gap
        // the minutes catch up one at a time, on every second update.
        chrono_minutes = chrono_minutes >= 15 ? 0 : chrono_minutes + 1;
        chrono_start += 60;
        chrono_seconds = 0;
    } else {
        // A clock set back behind the start keeps the time shown instead of racing.
        if (c < chrono_start) chrono_start = c - chrono_seconds;
        // The difference cannot be negative here, so the unsigned conversion does not wrap. With
        // start 100, 20 s shown and c back at 50, the start becomes 30 and 20 s stay shown.
        chrono_seconds = static_cast<uint32_t>(c - chrono_start);
    }
    // Comes after the counting so that the zeros are what this update leaves behind; a running
    // chronograph keeps running.
    if (chrono_reset_req) {
        chrono_seconds = 0;
        chrono_minutes = 0;
        chrono_start = 0;
        chrono_reset_req = 0;
    }
}

void clock_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_clock_hours);
    host::lookup(mv_clock_minutes);
    host::lookup(mv_clock_seconds);
    const double hours = mv_value(mv_clock_hours);
    const double minutes = mv_value(mv_clock_minutes) * 0.0166667;
    // At 15:30 the hand stands at 15 - 12 + 0.5 = 3.5; at 12:00 it stands at 0.
    clock_hour_hand = hours >= 12 ? hours - 12 + minutes : hours + minutes;
    run_chronograph(to_i32(mv_value(mv_clock_seconds)));
    element_set_visible(gauge, set_indicator, clock_set_mode == 1);
    element_set_visible(gauge, normal_indicator, clock_set_mode != 1);
}

constexpr gauge::ElementSpec hand(uint32_t resource, uint32_t var, ElementCallback value) {
    return instrument::plain_needle({resource, 128, 128, 4, 100, gauge::image::plain, var, value});
}

} // namespace

// The areas stand in ClockArea order and the elements in ClockElement order, since both are told
// apart by index; move an entry only together with its enumerator.
ZT6K_GAUGE(montre_zt6k, clock_callback, clock_click,
           gauge::elements(hand(2701, 0, chrono_seconds_value), hand(2702, var_clock_minutes_id, nullptr),
                           hand(2703, 0, hour_value), hand(2704, 0, chrono_minutes_value),
                           gauge::sprite({2705, 128, 128, 128, 128, gauge::image::plain, 0, 0, 0, nullptr, nullptr,
                                          bezel_value}),
                           gauge::icon(2706, 200, 200, gauge::image::hidden | gauge::image::plain),
                           gauge::icon(2707, 200, 200, gauge::image::plain),
                           gauge::icon(2708, 0, 0, gauge::image::plain), gauge::icon(2709, 0, 0, gauge::image::plain),
                           gauge::static_image(2700, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 100, 20, 60, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(236, 100, 20, 60, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(10, 10, 30, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(216, 10, 30, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(200, 200, 30, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(10, 216, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(40, 216, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(186, 216, 30, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(216, 216, 30, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT)));
