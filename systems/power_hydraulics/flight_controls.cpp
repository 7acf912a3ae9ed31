// Flight controls: flaps, speed brakes and ground spoilers work from their
// levers only with green pressure; the ground spoilers deploy by themselves on
// a rejected take-off and at touchdown; the surface, flap and airbrake
// indications have their own supply rules, and the airbrake noise follows the
// airspeed.
//
//   vormelik flapsh_zt6k          flap lever; the host's auxiliary flap sequence
//   vormelik flapsind_zt6k        flap position needles, day and night
//   vormelik spdbrk_zt6k          speed-brake lever; the ground spoilers' reset
//   vormelik spoilh_zt6k          ground-spoiler arming handle; deployment
//   vormelik testspoil_zt6k       spoiler test button and lamp
//   vormelik surf_elev_zt6k       elevator needle and elevator-trim index
//   vormelik surf_ail_zt6k        aileron needle
//   vormelik surf_rud_zt6k        rudder needle
//   vormelik airbrakes_ind_zt6k   airbrake transit and extended lamps; airbrake noise
//   vormelik airbrakes_warn_zt6k  airbrake warning lamp
//   vormelik spoilers_ind_zt6k    ground-spoiler transit and deployed lamps
//
// Reads `hyd_green_press`, `hyd_red_press`, `flaps_emerg_mode_sw`,
// `flaps_emerg_sel`, `hyd_controls_lost`, `elec_dc_powered`,
// `elec_dc_ess_powered`, `elec_ac26_powered`, `light_night_on`, the host's
// flap, spoiler, engine, throttle, surface, ground and airspeed values, and the
// named variable "TRIM_CORR". Writes `airbrake_transit_threshold`, the airbrake
// noise volume `snd_airbrakessnd_volume` and the named variable
// "gnd_spoilers_extract"; sends the flap, spoiler and auxiliary events.
#include <cstdint>

#include "panel/master_frame.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/flight_controls.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "module/sound.h"
#include "contract/key_events.h"

namespace {

// ------------------------------------------------------------ private state

double flaps_lever_pos = 0.0;
// 0 idle, 1 toggled after the value reached 0.7, 2 value falling, 3 toggled at the low end, 6
// toggled under green. State 6 is left only in the green branch of the callback, once the value
// passes 0.7.
uint8_t flaps_aux_state = 0;
// Last readings taken while the indicator was allowed to follow; they are kept when it is not,
// which is what freezes the needles.
double flaps_lh_shown = 0.0;
double flaps_rh_shown = 0.0;
uint32_t spdbrk_lever_pos = 0;
uint8_t gspoil_armed = 0; // 0 disarmed, 1 armed, 2 deployed
uint8_t gspoil_mode = 0;  // 0 off, 1 take-off, 2 landing
// Highest engine 1 N1 seen while armed on the ground, in whole percent. It is the memory that a
// take-off run had begun, and disarm() and deploy() clear it.
uint32_t gspoil_max_n1 = 0;
// Handshake between two gauges: 2 means the spoilers were seen fully out, 1 asks for a disarm, 0
// is idle. The speed-brake gauge sets 2 and 1; the handle gauge acts on 1 and clears it.
uint8_t gspoil_reset = 0;
// The named variable as read at the start of a pass through run_ground_spoilers(); deploy() relies
// on that reading.
double gspoil_var_value = 0.0;
uint8_t gspoil_lamp_count = 0;
uint8_t spoil_test_req = 0;
uint8_t spoil_test_armed = 0;
// Tick limits of the lit period: the lamp comes on at the start and the test ends at the end.
int32_t spoil_test_start = 0;
int32_t spoil_test_end = 0;
double surf_elev_shown = 0.0;
double surf_ail_shown = 0.0;
double surf_rud_shown = 0.0;
double surf_trim_index = 8.0;
double trim_corr_value = 0.0;
int16_t snd_airbrakessnd_target_volume = 0;
uint8_t snd_airbrakessnd_playing = 0;

// From this position on a surface counts as fully out. The reset tracking, the airbrake lamps and
// the ground-spoiler lamps share it, so a change moves all of them.
constexpr uint16_t airbrake_extended_threshold = 16000;

constexpr const char* gnd_spoilers_named = "gnd_spoilers_extract";
constexpr const char* trim_corr_named = "TRIM_CORR";

// Exactly 1750 counts as no pressure. The flap needles and the airbrake threshold compare with
// 1750 directly, so a new limit has to be made there too.
bool green() { return hyd_green_press > 1750; }
bool red() { return hyd_red_press > 950; }
bool dc() { return elec_dc_powered == 1; }

// Does no lookup itself: callers look up mv_on_ground earlier in the same pass. On and off are
// tested by separate calls in this code, so a false result here is not taken as proof of being in
// the air.
bool on_ground_now() { return mv_is_on(mv_on_ground); }

// A lever that the host moves: CLICK only when the event really moves it.
void lever_event(uint32_t event, bool moves) {
    // The event goes out even at the end of the travel; only the sound depends on the move.
    host::trigger_key_event(event, 0);
    if (moves) snd_play(snd_click, SND_ONCE);
}

// ==================================================== flap lever
// vormelik flapsh_zt6k

enum FlapLeverElement : unsigned { flap_lever, flap_lever_background };

constexpr double flap_lever_steps = 5.0;
constexpr double flap_handle_full = 16384.0;

double flap_lever_x(ELEMENT_HEADER*) { return 1.0; }
double flap_lever_y(ELEMENT_HEADER*) { return flaps_lever_pos; }

// Areas: lower half (extend), upper half (retract). Without green the lever
// picture moves alone.
int32_t flap_lever_click(int area, uint32_t) {
    // Area 0 is the lower half because two_halves() lists it first.
    const bool extend = area == 0;
    if (green()) {
        // The handle is read before the event, so the test for a real move uses the position the
        // lever is leaving. The picture is not touched here; the next update copies the handle
        // into it.
        host::lookup(mv_flaps_handle);
        const double handle = mv_value(mv_flaps_handle);
        lever_event(extend ? key_flaps_extend_step : key_flaps_retract_step,
                    extend ? handle < flap_handle_full : handle > 0.0);
        return 0;
    }
    // One step per click, held within 0 to 5. The host's handle does not change, so the callback
    // puts the picture back to the handle's position as soon as green returns.
    double moved = extend ? flaps_lever_pos + 1 : flaps_lever_pos - 1;
    if (moved > flap_lever_steps) moved = flap_lever_steps;
    if (moved < 0.0) moved = 0.0;
    // A click against either stop changes nothing and stays silent: at 5, extending gives 6, which
    // is cut back to 5.
    if (moved == flaps_lever_pos) return 0;
    flaps_lever_pos = moved;
    snd_play(snd_click, SND_ONCE);
    return 0;
}

// The host's auxiliary sequence: with green it is driven up once; without
// green but with red and turning engines it is kept cycling between about
// 0.1 and 0.2.
void aux_toggle(uint8_t next_state) {
    // The event is a toggle, so sending it twice would undo it. Recording the next state with each
    // event is what keeps a condition that holds for many frames from sending it again.
    host::trigger_key_event(key_flapsh_aux_toggle, 0);
    flaps_aux_state = next_state;
}

// Steps the sequence by at most one state per frame. Example: at 0.7 from state 0 it toggles to 1,
// below 0.7 it becomes 2 with no event, at 0.1 it toggles to 3, at 0.2 it toggles back to 2, and
// the last two repeat.
void run_aux_without_green(double v) {
    host::lookup(mv_eng1_n1_pct);
    host::lookup(mv_eng2_n1_pct);
    // The two N1 values are added, so 12 and 9 percent count as turning engines although neither
    // reaches 20. Below the limit, states 1 and 2 get one more toggle and return to 0; states 0, 3
    // and 6 stay as they are.
    if (mv_value(mv_eng1_n1_pct) + mv_value(mv_eng2_n1_pct) < 20.0) {
        if (flaps_aux_state == 1 || flaps_aux_state == 2) aux_toggle(0);
    } else if (v >= 0.7 && flaps_aux_state == 0) {
        aux_toggle(1);
    } else if (v < 0.7 && flaps_aux_state == 1) {
        // No event here: this only notes that the value has left the upper range, so that the
        // low-end test can apply.
        flaps_aux_state = 2;
    } else if (v <= 0.1 && flaps_aux_state == 2) {
        aux_toggle(3);
    } else if (v >= 0.2 && flaps_aux_state == 3) {
        aux_toggle(2);
    }
}

// Green takes precedence over red. With neither, the lever picture and the sequence state both
// stay as they were.
void flap_lever_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_flaps_handle);
    host::lookup(mv_flapsh_aux_value);
    const double v = mv_value(mv_flapsh_aux_value);
    if (green()) {
        // Scales the handle to lever steps: 8000 gives 2.5 and 16000 gives 5.
        flaps_lever_pos = mv_value(mv_flaps_handle) * flap_lever_steps / 16000.0;
        // Fires once near zero, since state 6 blocks a repeat while the value is still low.
        // Passing 0.7 sets the state back to 0, which readies both this toggle and the sequence
        // used without green.
        if (v < 0.09 && flaps_aux_state != 6) aux_toggle(6);
        if (v > 0.7) flaps_aux_state = 0;
    } else if (red()) {
        run_aux_without_green(v);
    }
}

// Lower half extends (the lever moves down), upper half retracts.
constexpr auto two_halves(int32_t w, int32_t h) {
    // The order of the areas is the area number the click handler receives: lower half 0, upper
    // half 1. Swapping them would reverse the lever.
    return gauge::areas(gauge::area(0, h / 2, w, h / 2, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(0, 0, w, h / 2, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE));
}

} // namespace

// The 72 by 160 face splits into two click areas of 80 rows each. The picture's range ends at
// flap_lever_steps, the same limit that the clicks without green are held to.
ZT6K_GAUGE(flapsh_zt6k, flap_lever_callback, flap_lever_click,
           gauge::elements(gauge::moving_image({1501, 20, 10, gauge::image::plain, 0, 0, 0, 1, 0, flap_lever_steps,
                                                flap_lever_x, flap_lever_y}),
                           gauge::static_image(1500, 0, 0, gauge::image::plain)),
           two_halves(72, 160));

namespace {

// ==================================================== flap indicator
// vormelik flapsind_zt6k

enum FlapIndElement : unsigned { flap_day_lh, flap_day_rh, flap_night_lh, flap_night_rh, flapind_background };

double flap_lh_value(ELEMENT_HEADER*) { return flaps_lh_shown; }
double flap_rh_value(ELEMENT_HEADER*) { return flaps_rh_shown; }

// With the flaps on their emergency drive, the needles follow only while the
// red circuit moves them.
bool flap_needles_follow() {
    // Without 26 V AC the needles stay put whatever the hydraulics do.
    if (elec_ac26_powered != 1) return false;
    // Applies when green is gone and the emergency mode switch is not at 0: the needles then need
    // red pressure and a selection other than 0. With the switch at 0 they follow even without
    // green.
    if (hyd_green_press <= 1750 && flaps_emerg_mode_sw != 0) return red() && flaps_emerg_sel != 0;
    return true;
}

// Visibility is set before the early return, so the day and night needles still change over while
// the readings are frozen.
void flapind_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const bool night = light_night_on == 1;
    element_set_visible(g, flap_day_lh, !night);
    element_set_visible(g, flap_day_rh, !night);
    element_set_visible(g, flap_night_lh, night);
    element_set_visible(g, flap_night_rh, night);
    host::lookup(mv_flaps_lh_deg);
    host::lookup(mv_flaps_rh_deg);
    if (!flap_needles_follow()) return;
    flaps_lh_shown = mv_value(mv_flaps_lh_deg);
    flaps_rh_shown = mv_value(mv_flaps_rh_deg);
}

// Each row ties a point on the face to a flap angle in degrees; angles between rows are
// interpolated, so 15 degrees lies between the rows for 10 and 20.
constexpr NONLINEARITY flap_dial_lh[] = {
    {40, 30, 0, 0}, {30, 50, 5, 0}, {26, 70, 10, 0}, {30, 100, 20, 0}, {48, 140, 35, 0},
};
// Mirror image of the left table: for the same angle the two x values add up to 180, as 40 and 140
// do at 0 degrees. Keep the pair in step when the face changes.
constexpr NONLINEARITY flap_dial_rh[] = {
    {140, 30, 0, 0}, {150, 50, 5, 0}, {154, 70, 10, 0}, {150, 100, 20, 0}, {132, 140, 35, 0},
};

// Builds one needle; day and night versions of a side share the value and the table and differ in
// bitmap and image flags.
constexpr gauge::ElementSpec flap_needle(uint32_t bitmap, int32_t x, ElementCallback value, bool lh, uint32_t flags) {
    const gauge::NeedleSpec n{bitmap, x, 90, 4, 30, flags, 0, value};
    return lh ? gauge::needle(n, flap_dial_lh) : gauge::needle(n, flap_dial_rh);
}

} // namespace

// The elements stand in the order of FlapIndElement, because the callback uses those enumerators
// to pick which needles to show.
ZT6K_GAUGE(flapsind_zt6k, flapind_callback, nullptr,
           gauge::elements(flap_needle(1511, 70, flap_lh_value, true, gauge::image::plain),
                           flap_needle(1512, 110, flap_rh_value, false, gauge::image::plain),
                           flap_needle(1513, 70, flap_lh_value, true, gauge::image::lit_lamp),
                           flap_needle(1514, 110, flap_rh_value, false, gauge::image::lit_lamp),
                           gauge::static_image(1510, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ==================================================== speed-brake lever
// vormelik spdbrk_zt6k

enum SpdbrkElement : unsigned { spdbrk_lever, spdbrk_stowed, spdbrk_background };

// Highest lever position, matching the divisor in the callback: 16383 / 1260 is about 13.0.
constexpr uint32_t spdbrk_last_position = 13;
constexpr double spoiler_handle_full = 16383.0;

double spdbrk_x(ELEMENT_HEADER*) { return 1.0; }
double spdbrk_y(ELEMENT_HEADER*) { return spdbrk_lever_pos; }

// Areas: upper (retract), lower (extend); only with green.
int32_t spdbrk_click(int area, uint32_t) {
    // Without green the click is dropped altogether, sound included, unlike the flap lever, whose
    // picture still moves.
    if (!green()) return 0;
    host::lookup(mv_spoiler_handle);
    const double handle = mv_value(mv_spoiler_handle);
    if (area == 0)
        lever_event(key_spoilers_retract, handle > 0.0);
    else
        lever_event(key_spoilers_extend, handle < spoiler_handle_full);
    return 0;
}

// Once the spoilers have been fully out on the ground and are back in, the
// ground spoilers disarm.
void track_spoiler_reset() {
    // Runs each frame from the speed-brake callback. It goes to 2 when the left spoiler reaches
    // 16000 and to 1 when it is back at exactly 0; positions in between change nothing, so a
    // partial retraction does not disarm.
    host::lookup(mv_on_ground);
    host::lookup(mv_spoiler_lh_pos);
    const double lh = mv_value(mv_spoiler_lh_pos);
    // In the air any progress is dropped, so an extension in flight cannot lead to a disarm after
    // landing.
    if (mv_is_off(mv_on_ground)) {
        gspoil_reset = 0;
        return;
    }
    // Without DC or green the progress is kept, not cleared, and tracking goes on when both are
    // back.
    if (!on_ground_now() || !dc() || !green()) return;
    if (lh >= airbrake_extended_threshold)
        gspoil_reset = 2;
    else if (gspoil_reset == 2 && lh == 0.0)
        gspoil_reset = 1;
}

void spdbrk_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_spoiler_handle);
    // Turns the handle into lever steps of 1260 units, so 12600 gives 10; the next line caps the
    // result at 13.
    const uint32_t pos = to_u32(mv_value(mv_spoiler_handle) / 1260.0);
    spdbrk_lever_pos = pos < spdbrk_last_position ? pos : spdbrk_last_position;
    track_spoiler_reset();
    // The stowed picture replaces nothing in the lever's state; it is simply shown at step 0.
    element_set_visible(g, spdbrk_stowed, spdbrk_lever_pos == 0);
}

} // namespace

ZT6K_GAUGE(spdbrk_zt6k, spdbrk_callback, spdbrk_click,
           gauge::elements(gauge::moving_image({1521, 8, 10, gauge::image::plain, 0, 0, 0, 1, 0,
                                                static_cast<double>(spdbrk_last_position), spdbrk_x, spdbrk_y}),
                           gauge::icon(1522, 8, 10, gauge::image::plain),
                           gauge::static_image(1520, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 48, 80, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(0, 80, 48, 80, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== ground-spoiler handle
// vormelik spoilh_zt6k

enum SpoilhElement : unsigned { spoilh_armed, spoilh_disarmed, spoilh_background };

constexpr uint8_t gspoil_disarmed = 0;
constexpr uint8_t gspoil_armed_state = 1;
constexpr uint8_t gspoil_deployed = 2;
constexpr uint8_t mode_off = 0;
constexpr uint8_t mode_take_off = 1;
constexpr uint8_t mode_landing = 2;
// Start value of the flash countdown in gspoil_lamp_count. The lamp gauge tests for 3 up to this
// value, so a larger number lengthens the flash.
constexpr uint8_t lamp_count_disarm_flash = 10;

// Radio altitude in metres from which the whole ground-spoiler logic is skipped, the release
// included.
constexpr double ground_spoilers_below_m = 1700.0;
constexpr double ground_spoilers_released_from_m = 5.0;

// Sends no event and leaves the named variable alone. Setting the mode to off is what lets
// run_ground_spoilers() clear that variable, given DC and green.
void disarm() {
    gspoil_mode = mode_off;
    gspoil_armed = gspoil_disarmed;
    gspoil_max_n1 = 0;
}

// Areas: upper (disarm), lower (arm; on the ground for the take-off, in the
// air for the touchdown). Silent.
int32_t spoilh_click(int area, uint32_t) {
    if (area == 0) {
        // Only a click starts the lamp flash; the automatic disarm in the callback does not set
        // the count.
        disarm();
        gspoil_lamp_count = lamp_count_disarm_flash;
        return 0;
    }
    // The mode is fixed at the moment of the click and is not revised at lift-off. If the host
    // reports neither on nor off the ground, the mode keeps its previous value.
    gspoil_armed = gspoil_armed_state;
    host::lookup(mv_on_ground);
    if (mv_is_on(mv_on_ground))
        gspoil_mode = mode_take_off;
    else if (mv_is_off(mv_on_ground))
        gspoil_mode = mode_landing;
    return 0;
}

// Needs the lookups and the named-variable reading made by run_ground_spoilers(), its caller.
void deploy() {
    // Leaving the armed state ends the rejected take-off condition, so the extend event is sent
    // once per arming and not on each frame.
    gspoil_armed = gspoil_deployed;
    if (mv_value(mv_spoiler_lh_pos) < 16382.0) host::trigger_key_event(key_spoilers_extend, 0);
    if (gspoil_var_value == 0.0) host::set_named_value(gnd_spoilers_named, 1.0);
    // Cleared so that arming again needs a new engine run-up before a rejected take-off can be
    // detected.
    gspoil_max_n1 = 0;
    // Leaving landing mode ends the touchdown condition. Take-off mode, not off, is used so that
    // the release test does not fire at once and the handle still shows as armed.
    gspoil_mode = mode_take_off;
}

void run_ground_spoilers() {
    host::lookup(mv_radio_altitude_m);
    const double ralt = mv_value(mv_radio_altitude_m);
    // Written as a negated test, so a reading that is not a number also leaves here.
    if (!(ralt < ground_spoilers_below_m)) return;
    gspoil_var_value = host::named_value(gnd_spoilers_named);
    host::lookup(mv_on_ground);
    host::lookup(mv_eng1_n1_pct);
    host::lookup(mv_throttle1_lever);
    host::lookup(mv_tick_count);
    host::lookup(mv_spoiler_lh_pos);
    const bool ground = on_ground_now();
    const bool powered = dc() && green();
    // The peak is collected only while armed on the ground, so power set before arming does not
    // count unless it is still there afterwards.
    if (gspoil_armed == gspoil_armed_state && ground) {
        const uint32_t n1 = to_u32(mv_value(mv_eng1_n1_pct));
        if (n1 > gspoil_max_n1) gspoil_max_n1 = n1;
    }
    // All conditions must hold together. Example: the peak reached 90, the lever is pulled back to
    // 500 and DC and green are present, so the spoilers deploy. With a peak of 84 the same lever
    // movement does nothing, as 85 is the lowest that qualifies.
    const bool rejected_take_off = gspoil_armed == gspoil_armed_state && ground && gspoil_mode == mode_take_off &&
                                   gspoil_max_n1 > 84 && mv_value(mv_throttle1_lever) < 1000.0 && powered;
    // Depends on the landing mode alone and not on gspoil_armed; neither N1 nor the throttle is
    // asked for.
    const bool touchdown = ground && gspoil_mode == mode_landing && powered;
    if (rejected_take_off || touchdown) deploy();
    // Three separate reasons to release: disarmed with DC and green present, green lost, or 5 m
    // and higher.
    const bool release = (gspoil_mode == mode_off && powered) || !green() || ralt >= ground_spoilers_released_from_m;
    // Compares with the value read at the start of the pass. As deploy() writes only at 0.0 and
    // this line only at 1.0, the variable is not written twice in one frame.
    if (release && gspoil_var_value == 1.0) host::set_named_value(gnd_spoilers_named, 0.0);
}

void spoilh_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Taken before the spoiler logic, so that the off mode can already release the named variable
    // in this same frame.
    if (gspoil_reset == 1) {
        disarm();
        gspoil_reset = 0;
    }
    run_ground_spoilers();
    // Stays true after a deployment, since deploy() leaves the mode at take-off; the handle shows
    // disarmed only after disarm() or before the first arming.
    const bool armed = gspoil_mode == mode_take_off || gspoil_mode == mode_landing;
    element_set_visible(g, spoilh_armed, armed);
    element_set_visible(g, spoilh_disarmed, !armed);
}

} // namespace

ZT6K_GAUGE(spoilh_zt6k, spoilh_callback, spoilh_click,
           gauge::elements(gauge::icon(1531, 10, 10, gauge::image::lamp),
                           gauge::icon(1532, 10, 10, gauge::image::plain),
                           gauge::static_image(1530, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 63, 40, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(0, 40, 63, 40, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== spoiler test
// vormelik testspoil_zt6k

enum TestSpoilElement : unsigned { spoil_test_lamp, testspoil_background };

// Ticks after the test begins. With a start at tick 1000 the lamp is due at 1009 and the test ends
// at 1036.
constexpr double spoil_test_lamp_from_ticks = 9;
constexpr double spoil_test_lamp_to_ticks = 36;

int32_t testspoil_click(int, uint32_t) {
    // Only a flag: the callback starts the timing. A click during a running test changes nothing,
    // because the flag is already set and the timer is not armed again.
    spoil_test_req = 1;
    return 0;
}

// Without DC or in the air the lamp stays dark and the request waits.
void testspoil_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_on_ground);
    bool lit = false;
    if (spoil_test_req == 1 && dc() && on_ground_now()) {
        // The times are set once, on the first frame with DC and ground contact, so a click made
        // in the air is timed from when both are there, not from the click.
        if (!spoil_test_armed) {
            spoil_test_start = to_i32(tick_now() + spoil_test_lamp_from_ticks);
            tick_timer_arm(spoil_test_end, spoil_test_armed, spoil_test_lamp_to_ticks);
        }
        // Tested before the lamp, so the frame that ends the test is dark. If power was lost
        // halfway and returns after the end, the request is closed without lighting again.
        if (tick_timer_due(spoil_test_end)) {
            spoil_test_req = 0;
            spoil_test_armed = 0;
        } else {
            lit = tick_timer_due(spoil_test_start);
        }
    }
    element_set_visible(g, spoil_test_lamp, lit);
}

} // namespace

ZT6K_GAUGE(testspoil_zt6k, testspoil_callback, testspoil_click,
           gauge::elements(gauge::icon(1541, 70, 10, gauge::image::bright_lamp),
                           gauge::static_image(1540, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 10, 40, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== surface indications
// vormelik surf_elev_zt6k, vormelik surf_ail_zt6k, vormelik surf_rud_zt6k

// The needles stand still without 26 V AC or with the flight controls lost.
bool surfaces_follow() { return elec_ac26_powered == 1 && hyd_controls_lost == 0; }

// Shown is bound at compile time, giving each surface its own plain function to hand to the
// needle. The limited value is written back, so the stored position stays within the dial as well.
template <double& Shown, int Low, int High>
double clamped_needle(ELEMENT_HEADER*) {
    if (Shown < Low) Shown = Low;
    if (Shown > High) Shown = High;
    return Shown;
}

enum ElevElement : unsigned { elev_needle, trim_index, elev_background };

// Length of the index travel in steps; the corrected index stops one step short of it, at 15.
constexpr double trim_index_range = 16.0;
constexpr double trim_index_corrected_limit = 15.0;

double trim_index_x(ELEMENT_HEADER*) { return 1.0; }
double trim_index_y(ELEMENT_HEADER*) { return surf_trim_index; }

void elev_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_elevator_pos);
    if (surfaces_follow()) {
        const double e = mv_value(mv_elevator_pos);
        // Up and down have different scales to suit the uneven dial: 16000 becomes 30000, the top
        // end, and -16000 becomes -12000, the bottom end.
        surf_elev_shown = e >= 0 ? e * 1.875 : e * 0.75;
    }
    // The trim index is outside the surfaces_follow() test and keeps moving without AC or flight
    // controls.
    host::lookup(mv_elevator_trim_pos);
    trim_corr_value = host::named_value(trim_corr_named);
    // Zero trim gives 8, the middle of the 0 to 16 range; 4000 gives 10.
    surf_trim_index = mv_value(mv_elevator_trim_pos) / 2000.0 + 8.0;
    // The correction shifts the index by 1.5 steps. Trim 12000 gives 14, then 15.5, which is held
    // at 15. The index is worked out afresh each frame, so the shift does not add up.
    if (trim_corr_value == 1.0) {
        const double corrected = surf_trim_index + 1.5;
        surf_trim_index = corrected < trim_index_corrected_limit ? corrected : trim_index_corrected_limit;
    }
}

enum SurfElement : unsigned { surf_needle, surf_background };

void ail_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_aileron_pos);
    // 16000 becomes 22000, the end of the aileron dial; larger values are limited when the needle
    // is drawn.
    if (surfaces_follow()) surf_ail_shown = mv_value(mv_aileron_pos) * 1.375;
}

void rud_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_rudder_pos);
    // 16000 becomes 25000, the end of the rudder dial.
    if (surfaces_follow()) surf_rud_shown = mv_value(mv_rudder_pos) * 1.5625;
}

// A straight vertical scale of 14 rows per 5000, with the short last step of 6 rows down to
// -12000.
constexpr NONLINEARITY elev_dial[] = {
    {20, 10, 30000, 0}, {20, 24, 25000, 0}, {20, 38, 20000, 0}, {20, 52, 15000, 0},
    {20, 66, 10000, 0}, {20, 80, 5000, 0},  {20, 94, 0, 0},     {20, 108, -5000, 0},
    {20, 122, -10000, 0}, {20, 128, -12000, 0},
};
// A level scale, 10 columns per 5000 and centred on x 54; the end steps cover only 2000 and take 4
// columns.
constexpr NONLINEARITY ail_dial[] = {
    {10, 60, -22000, 0}, {14, 60, -20000, 0}, {24, 60, -15000, 0}, {34, 60, -10000, 0},
    {44, 60, -5000, 0},  {54, 60, 0, 0},      {64, 60, 5000, 0},   {74, 60, 10000, 0},
    {84, 60, 15000, 0},  {94, 60, 20000, 0},  {98, 60, 22000, 0},
};
constexpr NONLINEARITY rud_dial[] = {
    {4, 60, -25000, 0}, {14, 60, -20000, 0}, {24, 60, -15000, 0}, {34, 60, -10000, 0},
    {44, 60, -5000, 0}, {54, 60, 0, 0},      {64, 60, 5000, 0},   {74, 60, 10000, 0},
    {84, 60, 15000, 0}, {94, 60, 20000, 0},  {104, 60, 25000, 0},
};

constexpr uint32_t surfaces_help_id = 0xAA37;

} // namespace

// The limits given to clamped_needle are the first and last values of the dial table; change the
// two together. The same holds for the aileron and rudder gauges.
ZT6K_GAUGE(surf_elev_zt6k, elev_callback, nullptr,
           gauge::elements(gauge::needle({1551, 60, 60, 4, 40, gauge::image::lit, 0,
                                          clamped_needle<surf_elev_shown, -12000, 30000>},
                                         elev_dial),
                           gauge::moving_image({1552, 100, 10, gauge::image::plain, 0, 0, 0, 1, 0, trim_index_range,
                                                trim_index_x, trim_index_y}),
                           gauge::static_image(1550, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = surfaces_help_id);
ZT6K_GAUGE(surf_ail_zt6k, ail_callback, nullptr,
           gauge::elements(gauge::needle({1561, 60, 60, 4, 40, gauge::image::lit, 0,
                                          clamped_needle<surf_ail_shown, -22000, 22000>},
                                         ail_dial),
                           gauge::static_image(1560, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = surfaces_help_id);
ZT6K_GAUGE(surf_rud_zt6k, rud_callback, nullptr,
           gauge::elements(gauge::needle({1571, 60, 60, 4, 40, gauge::image::lit, 0,
                                          clamped_needle<surf_rud_shown, -25000, 25000>},
                                         rud_dial),
                           gauge::static_image(1570, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = surfaces_help_id);

namespace {

// ==================================================== airbrake lamps and noise
// vormelik airbrakes_ind_zt6k

enum AirbrakeElement : unsigned { lh_transit, lh_extended, rh_transit, rh_extended, airbrakes_background };

constexpr int16_t noise_silent = -10000;
// Change of volume per frame, so the length of a fade depends on the frame rate.
constexpr int16_t noise_step = 500;

// Both ends are excluded: at 16000 the extended lamps take over. The lower limit is set by
// airbrakes_callback(), and the ground-spoiler lamps use it through this function too.
bool in_transit(double pos) { return pos > airbrake_transit_threshold && pos < airbrake_extended_threshold; }

// The noise's loudness by airspeed: silent up to 100 kt, full from 250 kt; in
// between on the line through 10 kt and 250 kt, so it starts above silence.
int16_t airbrake_noise_target(double ias) {
    if (ias <= 100.0) return noise_silent;
    if (ias >= 250.0) return 0;
    // The line rises by about 41.7 per knot: 130 kt gives -5000, and just above 100 kt it starts
    // near -6250.
    return static_cast<int16_t>(to_i32(line_interp(ias, 10.0, 250.0, noise_silent, 0.0)));
}

// Takes the right spoiler's position alone and does not depend on electrical power, unlike the
// lamps.
void run_airbrake_noise(double rh) {
    host::lookup(mv_indicated_airspeed);
    snd_airbrakessnd_target_volume = airbrake_noise_target(mv_value(mv_indicated_airspeed));
    int16_t& volume = snd_airbrakessnd_volume;
    if (rh > airbrake_transit_threshold) {
        snd_airbrakessnd_playing = 1;
        // Climbs in steps while more than 1000 below the target, then jumps to it. From -10000 to
        // a target of -5000 it takes eight steps to -6000 and lands on the target in the ninth
        // frame. A target below the current volume is taken at once.
        if (volume < snd_airbrakessnd_target_volume - 1000)
            volume = static_cast<int16_t>(volume + noise_step);
        else
            volume = snd_airbrakessnd_target_volume;
        snd_play(snd_airbrakessnd, SND_LOOPING);
        snd_set_volume(snd_airbrakessnd, volume);
    } else if (snd_airbrakessnd_playing == 1) {
        // Faded out by the frame before: silence now.
        if (volume < -8999) {
            // The volume is left at silence so that the next extension fades in from there.
            volume = noise_silent;
            snd_stop(snd_airbrakessnd);
            snd_airbrakessnd_playing = 0;
        } else {
            // Fades from wherever the volume stands: -5000 reaches -9000 after eight frames, and
            // the ninth stops the sound.
            volume = static_cast<int16_t>(volume - noise_step);
            snd_set_volume(snd_airbrakessnd, volume);
        }
    }
}

void airbrakes_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_spoiler_lh_pos);
    host::lookup(mv_spoiler_rh_pos);
    // Set before the lamps and the noise use it. A position of 1500 counts as moving with green
    // but not without it.
    airbrake_transit_threshold = hyd_green_press <= 1750 ? 2000 : 1000;
    const double lh = mv_value(mv_spoiler_lh_pos);
    const double rh = mv_value(mv_spoiler_rh_pos);
    const bool ess = elec_dc_ess_powered == 1;
    element_set_visible(g, lh_transit, ess && in_transit(lh));
    element_set_visible(g, lh_extended, ess && lh >= airbrake_extended_threshold);
    element_set_visible(g, rh_transit, ess && in_transit(rh));
    element_set_visible(g, rh_extended, ess && rh >= airbrake_extended_threshold);
    run_airbrake_noise(rh);
}

} // namespace

ZT6K_GAUGE(airbrakes_ind_zt6k, airbrakes_callback, nullptr,
           gauge::elements(gauge::icon(1581, 6, 8, gauge::image::bright_lamp),
                           gauge::icon(1582, 6, 8, gauge::image::bright_lamp),
                           gauge::icon(1581, 42, 8, gauge::image::bright_lamp),
                           gauge::icon(1582, 42, 8, gauge::image::bright_lamp),
                           gauge::static_image(1580, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ==================================================== airbrake warning
// vormelik airbrakes_warn_zt6k

enum AirbrakeWarnElement : unsigned { airbrake_warn_lamp, airbrake_warn_background };

// Airbrakes out with a throttle at take-off power.
void airbrake_warn_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_spoiler_lh_pos);
    host::lookup(mv_spoiler_rh_pos);
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    // Uses a fixed 1000 on either side, not the pressure-dependent threshold of the transit lamps.
    const bool out = mv_value(mv_spoiler_lh_pos) > 1000.0 || mv_value(mv_spoiler_rh_pos) > 1000.0;
    // One lever above 0.95 is enough.
    const bool power = mv_value(mv_throttle1_fraction) > 0.95 || mv_value(mv_throttle2_fraction) > 0.95;
    element_set_visible(g, airbrake_warn_lamp, elec_dc_ess_powered == 1 && out && power);
}

} // namespace

ZT6K_GAUGE(airbrakes_warn_zt6k, airbrake_warn_callback, nullptr,
           gauge::elements(gauge::icon(1591, 0, 0, gauge::image::bright_lamp),
                           gauge::static_image(1590, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ==================================================== ground-spoiler lamps
// vormelik spoilers_ind_zt6k

enum SpoilIndElement : unsigned { gspoil_transit_lamp, gspoil_deployed_lamp, spoilers_ind_background };

// The count is 1 while a deployment shows, and runs down from 10 after a
// disarm click, which flashes the transit lamp for 7 frames.
void spoilers_ind_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_spoiler_handle);
    host::lookup(mv_spoiler_lh_pos);
    host::lookup(mv_spoiler_rh_pos);
    host::lookup(mv_on_ground);
    // Repeated on each frame while deployed, so a count cleared below, before the spoilers have
    // begun to move, comes back on the next frame.
    if (gspoil_armed == gspoil_deployed) gspoil_lamp_count = 1;
    // Counts down before the lamps are chosen: the click's 10 shows as 9 down to 3, and 2 is
    // outside the flash range. The countdown also runs without DC or in the air, where the lamps
    // stay dark.
    if (gspoil_lamp_count >= 3 && gspoil_lamp_count <= lamp_count_disarm_flash)
        --gspoil_lamp_count;
    else if (gspoil_lamp_count == 2)
        gspoil_lamp_count = 0;

    bool transit = false;
    bool deployed = false;
    const double lh = mv_value(mv_spoiler_lh_pos);
    if (gspoil_lamp_count != 0 && dc() && on_ground_now()) {
        // Comes before the deployed test, so the flash after a disarm click lights the transit
        // lamp even with the spoilers still fully out. After an automatic disarm the count of 1
        // lasts until the spoilers are in, and is then cleared.
        if (in_transit(lh) || (gspoil_lamp_count >= 3 && gspoil_lamp_count <= lamp_count_disarm_flash))
            transit = true;
        else if (gspoil_lamp_count == 1 && lh >= airbrake_extended_threshold)
            deployed = true;
        else
            gspoil_lamp_count = 0;
    }
    element_set_visible(g, gspoil_transit_lamp, transit);
    element_set_visible(g, gspoil_deployed_lamp, deployed);
}

} // namespace

ZT6K_GAUGE(spoilers_ind_zt6k, spoilers_ind_callback, nullptr,
           gauge::elements(gauge::icon(1601, 0, 4, gauge::image::bright_lamp),
                           gauge::icon(1602, 0, 18, gauge::image::bright_lamp),
                           gauge::static_image(1600, 0, 0, gauge::image::plain)),
           gauge::no_areas);
