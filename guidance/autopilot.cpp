// vormelik ap_zt6k and its second view vormelik apseul_zt6k: the autopilot
// panel and the control laws behind it. The module chooses the modes and
// flies through the host's own autopilot only in part: a vertical-speed
// command with an altitude target for the host's altitude hold, a heading bug
// with the host's heading hold, its own aileron commands for the roll
// controller, elevator commands for the derotation and rudder commands for
// the yaw law.
//
// Reads the host autopilot states, attitude, vertical speed, altitude, radio
// height, throttles and slip; `ap_available`, `hsi_heading_bug_deg`, the
// flight director's intercept heading, its error, the glide-path target and
// the glideslope capture. Writes the mode bytes of autopilot.h and
// `ap_disc_armed`. Both views share this state and one set of click actions;
// only the main view's callback runs the laws, the second view shows lights.
#include "guidance/autopilot.h"

#include <initializer_list>
#include <algorithm>
#include <cmath>
#include <utility>

#include "contract/key_events.h"
#include "guidance/autopilot_panels.h"
#include "guidance/flight_director.h"
#include "instruments/hsi.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"

namespace {

// Set once when the hold engages and cleared only with the master off. While it is 1, pitch_hold
// runs on the airborne frames when no altitude hold or descent has the pitch axis.
uint8_t ap_pitch_hold_on = 0;
// Nose-up positive. The wheel moves it, altitude_hold keeps it at the present attitude and
// go_around raises it; pitch_hold flies it.
double ap_pitch_target_deg = 0.0;
double ap_pitch_error_deg = 0.0;
uint8_t ap_pitch_deadband_done = 0;
int32_t ap_vs_cmd_fpm = 0;
int32_t ap_alt_target_ft = 0;
uint8_t ap_alt_hold_a = 0, ap_alt_hold_b = 0;
// 0 means no target yet, 1 that the target is taken and being sent, 2 that the aircraft has come
// inside the window.
uint8_t ap_alt_capture_state = 0;
uint8_t ap_turn_knob_active = 0;
// While 1, roll_controller writes the ailerons itself and lateral_rest leaves the host's modes
// alone.
uint8_t ap_roll_active = 0;
// Positive to the right, as the turn knob gives it; kept within 30 degrees either way by
// roll_controller. A command of 0 ends the roll control on the next frame.
int32_t ap_bank_cmd_deg = 0;
int32_t ap_bank_deg = 0;
int32_t ap_aileron_offset = 0;
int8_t ap_bank_limiter = 0;
int32_t ap_derotation_elevator = 0;
uint8_t ap_yaw_law_on = 0;
double ap_auto_coordination = 0.0;
// 1 while the law steers, 2 while the rudder is brought back to centre, 0 once it is there. The
// starting 5 matches neither step, so no rudder command goes out before the law first runs.
uint8_t ap_yaw_state = 5;
int32_t ap_rudder_cmd = 0;

// The pitch-wheel pictures of one view: two requests and a 3-tick timer.
struct WheelPictures {
    uint8_t up_pic = 0, down_pic = 0;
    int32_t timer = 0;
    uint8_t armed = 0;
};
// One per view, so a click rolls the wheel only on the view that was clicked.
WheelPictures ap_wheel, apseul_wheel;

constexpr int32_t derotation_ceiling = 16383;

// Element indexes used by both views; the order must match panel_elements.
enum ApElement : unsigned {
    app_light, alt_a_light, ap_light, hdg_light, nav_light, descent_light, alt_b_light, turn_knob,
    wheel_up_picture, wheel_rest_picture, wheel_down_picture, panel_picture, ap_background,
};

bool ap_on() { return mv_is_on(mv_ap_master); }
bool available() { return ap_available == 1; }
bool knob_centred() { return ap_turn_knob_active != 1; }
// Nose-up positive; the host gives it nose-up negative.
double pitch_attitude() { return -mv_value(mv_pitch_deg); }
// The raw value counts 1/256 metre per second, so 1300.48 raw is 1000 feet per minute.
double vertical_speed_fpm() { return mv_value(mv_vertical_speed_raw) / 1.30048; }
bool throttle_forward(double at) {
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    return mv_value(mv_throttle1_fraction) >= at || mv_value(mv_throttle2_fraction) >= at;
}
void send(uint32_t event, uint32_t value = 0) { host::trigger_key_event(event, value); }
void send_signed(uint32_t event, int32_t value) { send(event, static_cast<uint32_t>(value)); }

// The host's lateral modes off, each only where it is on; the heading hold
// may be kept (the go-around keeps it).
void clear_host_lateral_modes(bool keep_heading_hold = false) {
    if (mv_is_on(mv_ap_wing_leveler)) send(key_ap_wing_leveler_off);
    if (!keep_heading_hold && mv_is_on(mv_ap_hdg_hold)) send(key_ap_hdg_hold_off);
    if (mv_is_on(mv_ap_nav_hold)) {
        send(key_ap_nav_hold_off);
        send(key_ap_nav_aux_off);
    }
    if (mv_is_on(mv_ap_flag112) || mv_is_on(mv_ap_flag111)) send(key_ap_flag111_off);
}

// ---------------------------------------------------------------- element callbacks

double turn_knob_value(ELEMENT_HEADER*) { return ap_turn_knob_active == 1 ? ap_bank_cmd_deg : 0; }

// Three degrees of needle per degree of bank command: 15 turns the knob to 45.
constexpr NONLINEARITY turn_knob_dial[] = {
    {0, 0, -40, -120}, {0, 0, -25, -75}, {0, 0, -20, -60}, {0, 0, -15, -45}, {0, 0, -10, -30},
    {0, 0, -5, -15},   {0, 0, 0, 0},     {0, 0, 5, 15},    {0, 0, 10, 30},   {0, 0, 15, 45},
    {0, 0, 20, 60},    {0, 0, 25, 75},   {0, 0, 40, 120},
};

// ---------------------------------------------------------------- mouse callbacks

enum ApArea : int {
    wheel_down, wheel_up, turn_left, knob_centre, turn_right, ap_button, hdg_button, nav_button, app_button,
    descent_button, alt_b_button, alt_a_button,
};

void click_wheel(uint8_t& request, double step) {
    // The picture request is set even with the autopilot off; the target moves only when the pitch
    // hold is on.
    request = 1;
    if (ap_on() && ap_pitch_hold_on == 1 && available()) {
        // Dropping the altitude holds and the descent hands the pitch axis back to pitch_hold,
        // which then flies the moved target.
        ap_alt_hold_a = ap_alt_hold_b = 0;
        ap_alt_capture_state = 0;
        ap_pitch_target_deg += step;
        ap_descent_mode = 0;
    }
}

// Turning left does not test availability, as the panel always has.
void click_turn(int32_t step) {
    if (!ap_on() || (step > 0 && !available())) return;
    // The host's lateral modes go off because roll_controller takes over the ailerons. Each click
    // adds 5 degrees to its side; clicking back to 0 lets ap_callback release the knob.
    ap_turn_knob_active = 1;
    send(key_ap_wing_leveler_off);
    send(key_ap_hdg_hold_off);
    ap_hdg_mode = ap_nav_mode = ap_descent_mode = 0;
    send(key_ap_nav_hold_off);
    send(key_ap_flag111_off);
    ap_bank_cmd_deg += step;
    ap_roll_active = 1;
}

void click_knob_centre() {
    if (!ap_on() || !available()) return;
    ap_turn_knob_active = 0;
    send(key_ap_hdg_hold_off);
    ap_hdg_mode = ap_nav_mode = ap_descent_mode = 0;
    send(key_ap_nav_hold_off);
    send(key_ap_flag111_off);
    send(key_ap_wing_leveler_on);
    ap_bank_cmd_deg = 0;
    ap_roll_active = 0;
}

void click_engage() {
    // Engaging needs availability; the disengage branch does not ask for it.
    if (mv_is_off(mv_ap_master) && available()) {
        send(key_ap_master_on);
        ap_yaw_law_on = 1;
        ap_disc_armed = 1;
    } else if (ap_on()) {
        // A disengage by the pilot's own button disarms the disconnect monitor: no warning.
        send(key_ap_master_off);
        ap_yaw_law_on = 0;
        // NAV and APP overwrite the host's heading bug with the intercept heading, so the pilot's
        // own bug is put back here.
        send(key_ap_hdg_bug_set, hsi_heading_bug_deg);
        ap_disc_armed = 0;
        ap_hdg_mode = ap_nav_mode = ap_app_mode = ap_alt_hold_a = ap_alt_hold_b = ap_descent_mode = 0;
        ap_roll_active = 0;
        ap_bank_cmd_deg = 0;
        for (uint32_t e : {key_ap_wing_leveler_off, key_ap_hdg_hold_off, key_ap_nav_hold_off, key_ap_nav_aux_off,
                           key_ap_flag111_off})
            send(e);
    }
}

// A second press hands the roll axis to the wing leveller; only engaging needs the knob centred.
void click_hdg() {
    if (ap_on() && ap_hdg_mode == 0 && available() && knob_centred()) {
        ap_hdg_mode = 1;
        ap_nav_mode = ap_app_mode = 0;
        ap_roll_active = 0;
        ap_bank_cmd_deg = 0;
        send(key_ap_hdg_hold_on);
        send(key_ap_wing_leveler_off);
        ap_descent_mode = 0;
    } else if (ap_on() && ap_hdg_mode == 1 && available()) {
        ap_hdg_mode = 0;
        send(key_ap_wing_leveler_on);
    }
}

void leave_nav_or_app() {
    ap_descent_mode = 0;
    send(key_ap_nav_hold_off);
    send(key_ap_nav_aux_off);
    // The heading hold is left on when HDG mode owns it.
    if (ap_hdg_mode == 0) send(key_ap_hdg_hold_off);
}

// ap_nav_mode is 1 on the radio and 2 on the GPS; 3, set by click_descent, is turned into one of
// these when nav_mode next handles it.
void click_nav() {
    if (ap_on() && ap_nav_mode == 0 && available() && knob_centred()) {
        ap_hdg_mode = ap_app_mode = 0;
        if (mv_is_on(mv_gps_drives_nav)) {
            ap_nav_mode = 2;
            send(key_ap_gps_nav_on);
            send(key_ap_wing_leveler_off);
        } else {
            ap_nav_mode = 1;
            send(key_ap_hdg_bug_set, fd_nav_heading_deg);
            host::lookup(mv_nav1_flags);
            // A localizer is tracked by the host's nav hold; other stations are flown with the
            // heading hold on the flight director's heading.
            if (nav1_is_localizer()) {
                send(key_ap_nav_hold_on);
            } else {
                send(key_ap_hdg_hold_on);
                send(key_ap_wing_leveler_off);
            }
        }
    } else if (ap_on() && ap_nav_mode != 0) {
        ap_roll_active = 0;
        ap_bank_cmd_deg = 0;
        ap_nav_mode = 0;
        leave_nav_or_app();
    }
}

void click_app() {
    if (ap_on() && ap_app_mode == 0 && available() && knob_centred()) {
        ap_hdg_mode = ap_nav_mode = 0;
        ap_bank_cmd_deg = 0;
        ap_roll_active = 0;
        if (mv_is_on(mv_gps_drives_nav)) {
            ap_app_mode = 2;
            send(key_ap_gps_nav_on);
            send(key_ap_wing_leveler_off);
        } else {
            ap_app_mode = 1;
            send(key_ap_hdg_bug_set, fd_nav_heading_deg);
            send(key_ap_hdg_hold_on);
            send(key_ap_wing_leveler_off);
        }
    } else if (ap_on() && ap_app_mode != 0) {
        ap_app_mode = 0;
        leave_nav_or_app();
    }
}

void click_descent() {
    // Both holds and the gong inhibit are cleared on every press, even one that changes nothing
    // else.
    ap_alt_hold_a = ap_alt_hold_b = 0;
    ap_disc_gong_inhibit = 0;
    if (ap_on() && ap_descent_mode == 0 && available() && knob_centred()) {
        ap_descent_mode = 1;
        send(key_ap_wing_leveler_off);
        ap_descent_armed = 1;
        // Any non-zero value is enough: nav_mode then picks radio or GPS and clears ap_app_mode.
        // Switching the descent off again leaves NAV on.
        ap_nav_mode = 3;
    } else if (ap_on() && ap_descent_mode == 1) {
        ap_descent_mode = 0;
        ap_descent_armed = 0;
    }
}

void click_alt_a() {
    if (ap_on() && ap_alt_hold_a == 0 && available()) {
        // Resetting the capture makes altitude_hold take the present altitude as a new target;
        // coming from B, the old target would otherwise be kept.
        ap_alt_capture_state = 0;
        ap_alt_hold_b = 0;
        ap_alt_hold_a = 1;
        ap_descent_mode = 0;
    } else if (ap_on() && ap_alt_hold_a == 1 && available()) {
        ap_alt_hold_a = 0;
    }
}

// B keeps the capture state: pressed while A has captured, it captures nothing new.
void click_alt_b() {
    if (ap_on() && ap_alt_hold_b == 0 && available()) {
        ap_alt_hold_a = 0;
        ap_alt_hold_b = 1;
        ap_descent_mode = 0;
    } else if (ap_on() && ap_alt_hold_b == 1 && available()) {
        ap_alt_capture_state = 0;
        ap_alt_hold_b = 0;
    }
}

// The wheel is a template argument because it is the only thing in which the two views' clicks
// differ.
template <WheelPictures& wheel>
int32_t ap_click(int area, uint32_t) {
    host::lookup(mv_ap_master);
    switch (area) {
    case wheel_down: click_wheel(wheel.down_pic, -0.4); break;
    case wheel_up: click_wheel(wheel.up_pic, 0.4); break;
    case turn_left: click_turn(-5); break;
    case knob_centre: click_knob_centre(); break;
    case turn_right: click_turn(5); break;
    case ap_button: click_engage(); break;
    case hdg_button: host::lookup(mv_ap_hdg_hold); click_hdg(); break;
    case nav_button: host::lookup(mv_gps_drives_nav); click_nav(); break;
    case app_button: host::lookup(mv_gps_drives_nav); click_app(); break;
    case descent_button: click_descent(); break;
    case alt_b_button: click_alt_b(); break;
    default: click_alt_a(); break;
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

void show(GAUGEHDR* gauge, unsigned element, bool on) { element_set_visible(gauge, element, on); }

void hide_lights(GAUGEHDR* gauge) {
    for (unsigned e : {app_light, alt_a_light, ap_light, hdg_light, nav_light, descent_light, alt_b_light})
        show(gauge, e, false);
}

// The wheel shows rolled for 3 ticks after a click, then rests.
void run_wheel_pictures(GAUGEHDR* gauge, WheelPictures& w) {
    const double now = tick_now();
    // Both directions share one timer. A repeated click while it runs does not extend it; an
    // opposite click is shown as well, and re-arms the timer once the first has finished.
    for (auto [request, rolled] : {std::pair{&w.up_pic, wheel_up_picture}, std::pair{&w.down_pic, wheel_down_picture}}) {
        if (!w.armed && *request == 1) tick_timer_arm(w.timer, w.armed, 3);
        if (!w.armed || *request != 1) continue;
        if (now < w.timer) {
            show(gauge, rolled, true);
            show(gauge, wheel_rest_picture, false);
        } else {
            show(gauge, rolled, false);
            show(gauge, wheel_rest_picture, true);
            *request = 0;
            w.armed = 0;
        }
    }
}

// Clearing the requests puts the wheel back at rest: a rolled picture left
// shown would stay for good.
void wheel_to_rest(GAUGEHDR* gauge, WheelPictures& w) {
    w.up_pic = w.down_pic = 0;
    w.armed = 0;
    show(gauge, wheel_up_picture, false);
    show(gauge, wheel_down_picture, false);
    show(gauge, wheel_rest_picture, true);
}

// Runs each frame but takes hold once, on the first airborne frame with the autopilot on and
// available and no descent mode. The target and the command start from the present attitude and
// vertical speed, so engaging causes no jump.
void engage_pitch_hold(GAUGEHDR* gauge) {
    if (ap_on() && ap_pitch_hold_on == 0 && available() && !mv_is_on(mv_on_ground) && ap_descent_mode == 0) {
        show(gauge, ap_light, true);
        send(key_ap_latch);
        ap_vs_cmd_fpm = to_i32(vertical_speed_fpm());
        ap_pitch_target_deg = pitch_attitude();
        ap_pitch_deadband_done = 0;
        ap_pitch_hold_on = 1;
        ap_yaw_law_on = 1;
    } else {
        // Hides the light on later frames too; ap_callback shows it again further down while the
        // autopilot is on and available.
        show(gauge, ap_light, false);
    }
}

// Feet per minute per degree, growing in steps with the error: 0.7 degrees gives 500.
double pitch_gain(double p, double t) {
    const double e = std::fabs(p - t);
    return e >= 1.5 ? 1500 : e >= 1 ? 1000 : e >= 0.5 ? 500 : e >= 0.1 ? 100 : 0;
}

void pitch_hold(GAUGEHDR* gauge) {
    show(gauge, alt_a_light, false);
    show(gauge, alt_b_light, false);
    const double p = pitch_attitude(), t = ap_pitch_target_deg, vs = vertical_speed_fpm();
    // On entering the band of 0.1 degree the present vertical speed is taken once as the command;
    // leaving the band arms this again.
    if (t - 0.1 < p && p < t + 0.1) {
        if (ap_pitch_deadband_done == 0) {
            ap_vs_cmd_fpm = to_i32(vs);
            ap_pitch_deadband_done = 1;
        }
    } else {
        ap_pitch_deadband_done = 0;
        ap_pitch_error_deg = p - t;
        // At 3 degrees with a target of 5 in level flight, the error is -2 and the gain 1500, so
        // the command is a climb of 3000 feet per minute.
        ap_vs_cmd_fpm = to_i32(vs - ap_pitch_error_deg * pitch_gain(p, t));
    }
    host::lookup(mv_altitude_ft);
    ap_alt_target_ft = to_i32(mv_value(mv_altitude_ft));
    // The altitude only gives the host a direction: 60000 in a climb and 0 in a descent lie far
    // from the aircraft, so the host does not level off during a pitch hold.
    send_signed(key_ap_alt_set, vs > 0 ? 60000 : vs < 0 ? 0 : ap_alt_target_ft);
    send_signed(key_ap_vs_set, ap_vs_cmd_fpm);
}

void altitude_hold(GAUGEHDR* gauge, bool a) {
    show(gauge, a ? alt_a_light : alt_b_light, true);
    if (ap_alt_capture_state == 0) {
        ap_alt_target_ft = to_i32(mv_value(mv_altitude_ft));
        ap_vs_cmd_fpm = 0;
        send(key_ap_vs_set, 0);
        ap_alt_capture_state = 1;
    }
    // Follows the attitude, so that releasing the hold leaves pitch_hold with the present attitude
    // instead of an old target.
    ap_pitch_target_deg = pitch_attitude();
    ap_pitch_deadband_done = 0;
    if (ap_alt_capture_state == 1) {
        send_signed(key_ap_alt_set, ap_alt_target_ft);
        // Hold A counts as captured within 1.5 feet, hold B within 0.5; after that the target is
        // no longer sent.
        const double window = a ? 1.5 : 0.5, h = mv_value(mv_altitude_ft);
        if (ap_alt_target_ft - window < h && h < ap_alt_target_ft + window) ap_alt_capture_state = 2;
    }
}

void go_around() {
    host::lookup(mv_pitch_deg);
    host::lookup(mv_ap_hdg_hold);
    if (!throttle_forward(0.8)) {
        ap_goaround_on = 0;
        return;
    }
    clear_host_lateral_modes(true);
    ap_nav_mode = 0;
    if (mv_is_on(mv_ap_hdg_hold)) send(key_ap_hdg_hold_on);
    ap_descent_mode = ap_descent_armed = 0;
    double& t = ap_pitch_target_deg;
    // While the climb is below 2000 feet per minute the target rises each frame, by 0.01 between 2
    // and 7.5 degrees and by 0.001 below and above, and stops at 10. At 2000 or more it stays
    // where it is.
    if (mv_value(mv_vertical_speed_raw) / 256 * 3.281 * 60 < 2000) {
        if (t < 2.0) t += 0.001;
        else if (t < 7.5) t += 0.01;
        else if (t < 10.0) t += 0.001;
        else t = 10.0;
    }
}

// The bank limiter flies a 15-degree bank while the intercept heading is far
// off. Once the heading error is within 15 degrees it lets go whatever the
// bank: an aircraft that needs a little opposite aileron to hold 15 degrees
// would otherwise never come back under 14.5 and orbit for good.
void nav_bank_limiter() {
    // ap_bank_deg is whole, so the limiter trips from 15 degrees. It still holds the last frame's
    // bank, since signed_bank runs later in ap_callback.
    if (ap_bank_deg > 14.5) ap_bank_limiter = 1;
    else if (ap_bank_deg < -14.5) ap_bank_limiter = -1;
    if (ap_bank_limiter == 1) {
        // With a bank of 15 and the heading 40 degrees off, the heading hold goes off and
        // roll_controller flies 15. Under 15 degrees of error the state returns to 0 and, away
        // from a localizer, radio_nav_station puts the heading hold back in the same frame.
        if (fd_nav_heading_error_deg >= 15) {
            send(key_ap_hdg_hold_off);
            ap_roll_active = 1;
            ap_bank_cmd_deg = 15;
        } else {
            ap_bank_limiter = 0;
        }
    } else if (ap_bank_limiter == -1) {
        if (fd_nav_heading_error_deg <= -15) {
            send(key_ap_hdg_hold_off);
            ap_roll_active = 1;
            ap_bank_cmd_deg = -15;
        } else {
            ap_bank_limiter = 0;
        }
    }
}

void radio_nav_station() {
    host::lookup(mv_nav1_flags);
    if (nav1_is_localizer()) {
        send(key_ap_nav_hold_on);
        host::lookup(mv_ap_flag115);
        // On a localizer, high throttle on either engine with this flag off starts the go-around:
        // NAV gives way to HDG, and go_around takes over the pitch target from the next frame.
        if (throttle_forward(0.8) && mv_is_off(mv_ap_flag115)) {
            ap_goaround_on = 1;
            send(key_ap_nav_hold_off);
            send(key_ap_nav_aux_off);
            send(key_ap_flag111_off);
            ap_nav_mode = 0;
            ap_hdg_mode = 1;
            send(key_ap_hdg_hold_on);
            send(key_ap_wing_leveler_off);
            ap_descent_mode = ap_descent_armed = 0;
        } else {
            ap_hdg_mode = 0;
        }
    } else {
        ap_hdg_mode = 0;
        // While the limiter is active the heading hold must stay off, or it would fight the bank
        // command.
        if (ap_bank_limiter == 0) {
            ap_bank_cmd_deg = 0;
            ap_roll_active = 0;
            send(key_ap_nav_aux_off);
            send(key_ap_hdg_bug_set, fd_nav_heading_deg);
            send(key_ap_hdg_hold_on);
        }
    }
}

// Returns whether the APP step runs this frame.
bool nav_mode(GAUGEHDR* gauge) {
    if (!(ap_on() && ap_app_mode + ap_nav_mode > 0 && available())) {
        show(gauge, nav_light, false);
        show(gauge, app_light, false);
        return false;
    }
    if (ap_nav_mode == 0) {
        send(key_ap_nav_aux_off);
        show(gauge, nav_light, false);
        return true;
    }
    show(gauge, nav_light, true);
    // NAV wins over APP when both are set. The source is chosen afresh each frame, so a change of
    // GPS source also moves the mode between 1 and 2.
    ap_app_mode = 0;
    host::lookup(mv_gps_drives_nav);
    if (mv_is_on(mv_gps_drives_nav)) {
        send(key_ap_gps_nav_on);
        ap_nav_mode = 2;
    } else {
        send(key_ap_nav_hold_off);
        send(key_ap_flag111_off);
        ap_nav_mode = 1;
    }
    if (ap_nav_mode == 1) {
        nav_bank_limiter();
        radio_nav_station();
    }
    return true;
}

void app_mode(GAUGEHDR* gauge) {
    if (ap_app_mode == 0) {
        show(gauge, app_light, false);
        return;
    }
    show(gauge, app_light, true);
    ap_nav_mode = 0;
    ap_roll_active = 0;
    host::lookup(mv_gps_drives_nav);
    if (mv_is_on(mv_gps_drives_nav)) {
        send(key_ap_gps_nav_on);
        ap_app_mode = 2;
    } else {
        send(key_ap_nav_hold_off);
        send(key_ap_nav_aux_off);
        send(key_ap_flag111_off);
        ap_app_mode = 1;
        send(key_ap_hdg_bug_set, fd_nav_heading_deg);
        send(key_ap_hdg_hold_on);
    }
}

// After touchdown the nose is lowered gently: the elevator value climbs by
// 100 a frame from 3000, up to the end of the elevator's travel.
void approach_descent(GAUGEHDR* gauge) {
    if (!(ap_on() && ap_descent_mode == 1 && available())) {
        show(gauge, descent_light, false);
        return;
    }
    show(gauge, descent_light, true);
    if (fd_gs_captured != 0) ap_alt_hold_a = ap_alt_hold_b = 0;
    host::lookup(mv_vertical_speed_raw);
    host::lookup(mv_radio_altitude_m);
    ap_vs_cmd_fpm = to_i32(fd_vs_target / 1.30048);
    // A target of 0 lies below an aircraft on approach, so the host keeps to the commanded
    // vertical speed instead of levelling off on the way.
    send(key_ap_alt_set, 0);
    send_signed(key_ap_vs_set, ap_vs_cmd_fpm);
    if (mv_is_on(mv_on_ground)) {
        host::lookup(mv_elevator_pos);
        const int32_t e = to_i32(mv_value(mv_elevator_pos));
        ap_derotation_elevator = e > 3000 ? std::min(e + 100, derotation_ceiling) : 3000;
        send_signed(key_elevator_set, ap_derotation_elevator);
    }
}

void master_off_rest(GAUGEHDR* gauge) {
    ap_pitch_hold_on = ap_alt_hold_a = ap_alt_hold_b = 0;
    ap_hdg_mode = ap_nav_mode = ap_app_mode = ap_descent_mode = 0;
    ap_roll_active = 0;
    ap_bank_cmd_deg = 0;
    wheel_to_rest(gauge, ap_wheel);
    // Lets yaw_law, which runs later in the same frame, start bringing the rudder back to centre.
    if (ap_yaw_state == 1) ap_yaw_state = 2;
    clear_host_lateral_modes();
    hide_lights(gauge);
    ap_yaw_law_on = 0;
}

void signed_bank() {
    // Turns 0 to 360 into a signed bank of the opposite sense: 350 becomes 10 and 20 becomes -20,
    // matching the sign of ap_bank_cmd_deg.
    const double b = mv_value(mv_bank_0_360);
    if (180 <= b && b <= 359) ap_bank_deg = to_i32(360 - b);
    else if (0 <= b && b < 180) ap_bank_deg = to_i32(-b);
}

// Keeps the wing leveller and the host's other lateral modes exclusive while roll_controller is
// idle: it goes on when none of them is on and NAV is off, and off when one is.
void lateral_rest() {
    if (!(ap_on() && ap_roll_active == 0 && available())) return;
    const bool hdg = mv_is_on(mv_ap_hdg_hold), nav = mv_is_on(mv_ap_nav_hold), f111 = mv_is_on(mv_ap_flag111);
    if (mv_is_off(mv_ap_hdg_hold) && mv_is_off(mv_ap_nav_hold) && mv_is_off(mv_ap_flag111)) {
        if (ap_nav_mode == 0) send(key_ap_wing_leveler_on);
        ap_bank_cmd_deg = 0;
    } else if (hdg || nav || f111) {
        send(key_ap_wing_leveler_off);
        ap_bank_cmd_deg = 0;
    }
}

// Picks by 5-degree band: 12 gives index 2 and 280, -30 gives index 5 and -370. Beyond 30 the
// index would leave the table, so the caller clamps first. A command of 0 keeps the last offset.
int32_t aileron_offset(int32_t c) {
    static constexpr int32_t by_five[] = {180, 200, 280, 310, 340, 370};
    if (c == 0) return ap_aileron_offset;
    const int32_t m = c < 0 ? -c : c;
    const int32_t o = by_five[(m - 1) / 5];
    return c < 0 ? -o : o;
}

void roll_controller() {
    ap_bank_cmd_deg = std::clamp(ap_bank_cmd_deg, -30, 30);
    ap_aileron_offset = aileron_offset(ap_bank_cmd_deg);
    if (!(ap_roll_active == 1 && ap_on())) return;
    const int32_t b = ap_bank_deg, c = ap_bank_cmd_deg, o = ap_aileron_offset;
    int32_t v;
    // The widest error is tested first, so each branch is one band. With a command of 15 the
    // offset is 280: a bank of 0 gives -8000, 10 gives -2720 and 15 gives 250.
    if (b >= c + 15) v = 8000;
    else if (b <= c - 15) v = -8000;
    else if (b >= c + 10) v = o + 6000;
    else if (b <= c - 10) v = o - 6000;
    else if (b >= c + 5) v = o + 3000;
    else if (b <= c - 5) v = o - 3000;
    else if (b >= c + 1) v = o + 1000;
    else if (b <= c - 1) v = o - 1000;
    else v = o - 30;
    send_signed(key_aileron_set, v);
}

void yaw_law() {
    host::execute_calculator_code("(A:AUTO COORDINATION,bool)", &ap_auto_coordination);
    if (ap_yaw_law_on == 1 && ap_auto_coordination != 1.0) {
        ap_yaw_state = 1;
        host::lookup(mv_bank_deg);
        const double bank = mv_value(mv_bank_deg);
        if (bank >= 5 || bank <= -5) {
            host::lookup(mv_slip_ball);
            const double s = mv_value(mv_slip_ball);
            int32_t& r = ap_rudder_cmd;
            // The rudder moves 100 a frame, opposite in sign to the ball reading; a small slip
            // stops the build-up just past 5000, a large one just past 12000. With the ball within
            // 5 of centre the rudder eases back towards 0.
            if (s < -20) { if (r <= 12000) r += 100; }
            else if (s < -5) { if (r <= 5000) r += 100; }
            else if (s <= 5) r += r <= -100 ? 100 : r >= 100 ? -100 : 0;
            else if (s <= 20) { if (r >= -5000) r -= 100; }
            else if (r >= -12000) r -= 100;
            send_signed(key_rudder_set, r);
        } else {
            ap_yaw_state = 2;
        }
    }
    if (ap_yaw_state == 2) {
        // 250 goes to 150, then 50, then 0; after that state 0 ends the commands unless the law is
        // still on.
        if (ap_rudder_cmd >= 100 || ap_rudder_cmd <= -100) {
            ap_rudder_cmd += ap_rudder_cmd > 0 ? -100 : 100;
            send_signed(key_rudder_set, ap_rudder_cmd);
        } else {
            ap_rudder_cmd = 0;
            send(key_rudder_set, 0);
            ap_yaw_state = 0;
        }
    }
}

void ap_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // The pitch attitude is refreshed here too: the holds must not depend on
    // an attitude instrument being installed.
    for (MODULE_VAR* v : {&mv_ap_master, &mv_ap_alt_hold, &mv_ap_hdg_hold, &mv_ap_nav_hold, &mv_ap_flag111,
                          &mv_ap_flag112, &mv_ap_wing_leveler, &mv_bank_0_360, &mv_aileron_pos, &mv_on_ground,
                          &mv_vertical_speed_raw, &mv_pitch_deg})
        host::lookup(*v);
    // HDG mode ends when the host has dropped its heading hold, except in a go-around.
    if (!mv_is_on(mv_ap_hdg_hold) && ap_goaround_on == 0) ap_hdg_mode = 0;
    if (ap_bank_cmd_deg == 0) ap_roll_active = ap_turn_knob_active = 0;

    engage_pitch_hold(gauge);
    // At most one of these vertical holds runs in a frame: the pitch hold needs both altitude
    // holds and the descent off, and A comes before B.
    if (ap_pitch_hold_on == 1 && ap_alt_hold_a == 0 && ap_alt_hold_b == 0 && ap_descent_mode == 0 && available() &&
        !mv_is_on(mv_on_ground))
        pitch_hold(gauge);
    else if (ap_alt_hold_a == 1 && available())
        altitude_hold(gauge, true);
    else if (ap_alt_hold_b == 1 && available())
        altitude_hold(gauge, false);
    if (ap_alt_hold_b == 0) show(gauge, alt_b_light, false);
    if (ap_alt_hold_a == 0) show(gauge, alt_a_light, false);
    // With both holds off, the next one takes a new altitude. A press that goes from A straight to
    // B leaves one of them on, so B keeps A's target.
    if (ap_alt_hold_a == 0 && ap_alt_hold_b == 0) ap_alt_capture_state = 0;
    if (mv_is_off(mv_ap_alt_hold)) {
        show(gauge, alt_a_light, false);
        show(gauge, alt_b_light, false);
    }

    if (ap_on() && ap_hdg_mode == 1 && available()) {
        ap_app_mode = ap_nav_mode = 0;
        show(gauge, hdg_light, true);
        send(key_ap_hdg_bug_set, hsi_heading_bug_deg);
    } else {
        show(gauge, hdg_light, false);
    }
    // Runs before nav_mode so that NAV, cleared in a go-around, is not flown in this frame.
    if (ap_goaround_on == 1 && available()) go_around();
    if (nav_mode(gauge)) app_mode(gauge);
    approach_descent(gauge);
    if (ap_on() && available()) show(gauge, ap_light, true);
    if (!available()) {
        if (ap_on()) send(key_ap_master_off);
        clear_host_lateral_modes();
    }
    // Comes after the holds and modes, so its clearing has the last word over their lights and
    // bytes; the steps below then find the roll control idle.
    if (mv_is_off(mv_ap_master)) master_off_rest(gauge);
    signed_bank();
    lateral_rest();
    roll_controller();
    run_wheel_pictures(gauge, ap_wheel);
    yaw_law();
}

// The second view flies nothing: it shows the lights from the shared state.
void apseul_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_ap_master);
    host::lookup(mv_ap_alt_hold);
    const bool on = ap_on() && available();
    show(gauge, ap_light, on);
    show(gauge, alt_a_light, ap_alt_hold_a == 1 && available());
    show(gauge, alt_b_light, ap_alt_hold_b == 1 && available());
    if (mv_is_off(mv_ap_alt_hold)) {
        show(gauge, alt_a_light, false);
        show(gauge, alt_b_light, false);
    }
    show(gauge, hdg_light, on && ap_hdg_mode == 1);
    show(gauge, nav_light, on && ap_nav_mode != 0);
    show(gauge, app_light, on && ap_app_mode != 0);
    show(gauge, descent_light, on && ap_descent_mode == 1);
    run_wheel_pictures(gauge, apseul_wheel);
    // Comes last, so that it overrides the lights above and puts back a wheel that was just shown
    // rolled.
    if (mv_is_off(mv_ap_master)) {
        hide_lights(gauge);
        wheel_to_rest(gauge, apseul_wheel);
    }
}

constexpr uint32_t hidden_plain = gauge::image::hidden | gauge::image::plain;
constexpr uint32_t plain = gauge::image::plain;

constexpr auto panel_elements = gauge::elements(
    gauge::icon(3961, 150, 10, gauge::image::lit_lamp), gauge::icon(3962, 190, 10, gauge::image::lit_lamp),
    gauge::icon(3963, 10, 10, gauge::image::lit_lamp), gauge::icon(3964, 50, 10, gauge::image::lit_lamp),
    gauge::icon(3965, 90, 10, gauge::image::lit_lamp), gauge::icon(3966, 120, 10, gauge::image::lit_lamp),
    gauge::icon(3967, 170, 10, gauge::image::lit_lamp),
    gauge::needle({3968, 60, 60, 5, 15, plain, 0, turn_knob_value}, turn_knob_dial),
    gauge::icon(3969, 180, 40, hidden_plain), gauge::icon(3970, 180, 40, plain),
    gauge::icon(3971, 180, 40, hidden_plain), gauge::icon(3972, 0, 0, plain),
    gauge::static_image(3960, 0, 0, plain));

constexpr auto panel_areas = gauge::areas(
    gauge::area(180, 55, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
    gauge::area(180, 40, 20, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
    gauge::area(40, 45, 15, 25, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
    gauge::area(55, 45, 10, 25, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(65, 45, 15, 25, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
    gauge::area(10, 10, 20, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(50, 10, 20, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(90, 10, 20, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(150, 10, 20, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(120, 10, 20, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(170, 10, 15, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(190, 10, 15, 15, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(ap_zt6k, ap_callback, ap_click<ap_wheel>, panel_elements, panel_areas);
ZT6K_GAUGE(apseul_zt6k, apseul_callback, ap_click<apseul_wheel>, panel_elements, panel_areas);
