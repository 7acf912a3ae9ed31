// The flight-director computer: the NAV1 receiver, the heading bug, the air
// data and the radio height turned into guidance. It has no gauge of its own:
// the ADI's gauge callback runs it each frame before drawing the bars.
//
// Reads `fd_mode_sw`, `fd_pitch_ref_deg`, `hsi_heading_bug_deg`,
// `hsi_heading_bug_copy_deg`, `ralt_valid`, `ap_nav_mode`, `ap_app_mode`, the
// NAV1 and air-data host variables, and the VOR bearing as the RMI last
// refreshed it. Writes the intercept heading and its error, the glide-path
// vertical-speed target, the glideslope capture, the go-around flag and the
// command inputs of the ADI's bars. Sends nothing.
#include "guidance/flight_director.h"

#include <initializer_list>
#include <cmath>
#include <cstdlib>

#include "guidance/autopilot.h"
#include "guidance/fd_selectors.h"
#include "instruments/hsi.h"
#include "instruments/radio_altimeter.h"
#include "module/gauge_access.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"

namespace {

// Keeps its sign and carries over between frames. compute_drift forces it to zero when either
// velocity is zero.
double fd_drift_deg = 0.0;
uint16_t fd_drift_rounded_deg = 0;
// Written late in flight_director_compute but read early, by compute_drift, so the reference
// heading works with the error of the frame before.
int32_t fd_bug_copy_course_error_deg = 0;
uint16_t fd_app_offset_deg = 0;
double fd_ref_heading_deg = 0.0;
double fd_glide_base_vs = -850.0;
double fd_glide_pitch_cmd = 0.0;
double fd_hdg_error_deg = 6.0;
int32_t fd_hdg_roll_cmd_deg = 0;
double fd_station_bearing_deg = 0.0;
double fd_station_bearing_error_deg = 0.0;
double fd_intercept_gain = 0.429;
uint32_t fd_refresh_deadline_s = 0;
// Runs 0, 1, 2: at 0 the next NAV-mode frame sets a deadline 8 seconds ahead, 1 waits for it, and
// 2 lets compute_nav_heading store a new heading near the radial, which returns it to 0.
uint8_t fd_refresh_state = 0;
int32_t fd_intercept_deg = 0;
double fd_course_error_deg = 6.0;
int32_t fd_nav_roll_cmd_deg = 0;
uint8_t fd_loc_gain_factor = 2;
uint8_t fd_gs_armed = 0;

// Scales the vertical-speed target. flight_director_compute divides it out again before comparing
// with feet per minute, so a change on one side alone would skew the pitch command.
constexpr double host_vs_per_fpm = 1.30048;

// Signed difference the short way round: 10 against 350 gives 20, and 350 against 10 gives -20. It
// folds a single turn, so both angles need to be within one turn of each other's range.
double wrapped(double a, double b) {
    const double d = a - b;
    return d > 180 ? d - 360 : d < -180 ? d + 360 : d;
}
double wrapped_dead_zone(double a, double b, double z) { return b - z <= a && a <= b + z ? 0.0 : wrapped(a, b); }

bool ap_nav_or_app() { return ap_nav_mode + ap_app_mode != 0; }
double vertical_speed_fpm() { return mv_value(mv_vertical_speed_raw) * 3.281 * 60 / 256; }

// The bar input: the error itself when small, else the command, with the
// bank folded in while the aircraft is banked and the sum stays in range.
double roll_input(double error, int32_t command) {
    if (error >= -3 && error <= 3) return error;
    const double b = mv_value(mv_bank_deg);
    if (std::fabs(b) < 3) return command;
    const double s = command + b;
    return s < -25 || s > 25 ? command : s;
}

// Zero inside the centre band, x itself up to 15, then a jump to the full limit: with limit 25, 15
// gives 15 but 16 gives 25.
int32_t limited_roll_command(double x, double limit, double centre) {
    if (x < -15) return static_cast<int32_t>(-limit);
    if (x > 15) return static_cast<int32_t>(limit);
    if (x >= -centre && x <= centre) return 0;
    return to_i32(x);
}

// Turns the NAV1 course into the reference heading that the intercept angle is later added to or
// taken from. The angle off the lateral axis is converted to drift off the nose: velocities 100
// along and 10 across give about 84.3, hence a drift of 5.7.
void compute_drift(double course) {
    const double along = mv_value(mv_velocity_longitudinal), across = mv_value(mv_velocity_lateral);
    // Besides guarding the division, this covers zero forward speed, where the angle would be 0
    // and neither branch below would replace the old drift.
    if (along == 0.0 || across == 0.0) {
        fd_drift_deg = 0.0;
    } else {
        const double a = rad_to_deg(std::atan(along / across));
        if (a > 0)
            fd_drift_deg = line_interp(a, 0, 90, 90, 0);
        else if (a < 0)
            fd_drift_deg = line_interp(a, -90, 0, 0, -90);
    }
    const double m = std::fabs(fd_drift_deg);
    const double whole = std::trunc(m);
    fd_drift_rounded_deg = to_u16(whole + (m - whole >= 0.5 ? 1 : 0));
    fd_app_offset_deg = to_u16(std::min(std::abs(fd_bug_copy_course_error_deg), 30));

    // In approach mode the heading bug's offset from the course, capped at 30, sets the reference;
    // otherwise drift does, negated so that the reference moves against it. Course 5 with drift 8
    // gives 357.
    const bool by_bug = ap_app_mode == 1;
    const double error = by_bug ? fd_bug_copy_course_error_deg : -fd_drift_deg;
    const double step = by_bug ? fd_app_offset_deg : fd_drift_rounded_deg;
    if (error < 0) {
        fd_ref_heading_deg = course - step;
        if (fd_ref_heading_deg < 0) fd_ref_heading_deg += 360;
    } else if (error > 0) {
        fd_ref_heading_deg = course + step;
        if (fd_ref_heading_deg >= 360) fd_ref_heading_deg -= 360;
    } else {
        fd_ref_heading_deg = course;
    }
}

void compute_glide_target() {
    for (MODULE_VAR* v : {&mv_vertical_speed_raw, &mv_radio_altitude_m, &mv_nav1_gs_dev, &mv_on_ground,
                          &mv_indicated_airspeed})
        host::lookup(*v);
    // Half the airspeed times ten, as a descent: an airspeed of 140 gives 700 feet per minute,
    // stored as -910.3 after scaling.
    fd_glide_base_vs = -(mv_value(mv_indicated_airspeed) / 2 * 10 * host_vs_per_fpm);
    // Without a valid radio height the previous fd_vs_target stays in force, although the base
    // rate above has already been updated.
    if (ralt_valid != 1) return;
    const double h = mv_value(mv_radio_altitude_m) * 3.281;
    const double g = mv_value(mv_nav1_gs_dev);
    if (h >= 660) {
        const double v = fd_glide_base_vs - 25 * g;
        fd_vs_target = v >= 0 ? 0.0 : v <= -1500 ? -1500.0 : v;
    } else if (h > 50) {
        // The deviation gain fades with height, from 25 per unit at 660 feet to 12.5 at 330, so
        // the same deviation asks for a smaller correction close to the ground.
        const double v = fd_glide_base_vs - g * (h * 25 / 660);
        fd_vs_target = v <= -1000 ? -1000.0 : v;
    } else {
        fd_vs_target = mv_is_on(mv_on_ground) ? 0.0 : fd_glide_base_vs;
    }
}

void compute_heading_mode() {
    host::lookup(mv_heading_deg);
    const double h = mv_value(mv_heading_deg);
    // A heading of 360 or more leaves the last error in place, and the roll command below is then
    // derived from that.
    if (h < 360) fd_hdg_error_deg = wrapped_dead_zone(hsi_heading_bug_deg, h, 0.5);
    const double e = fd_hdg_error_deg;
    fd_hdg_roll_cmd_deg = e < -15 ? -25 : e > 15 ? 25 : (e >= -2 && e <= 2) ? 0 : to_i32(e);
    fd_hdg_roll_input = roll_input(e, fd_hdg_roll_cmd_deg);
}

// Chooses the angle at which to cut the radial from the size of the CDI deviation. A deviation of
// zero keeps the old angle, which compute_nav_heading then ignores.
void compute_intercept_angle(double d) {
    const double m = std::fabs(d);
    if (m > 126) {
        if (!ap_nav_or_app()) {
            fd_intercept_deg = 52;
        } else if (nav1_is_localizer()) {
            const double e = fd_station_bearing_error_deg;
            if ((d < 0 && e < -4) || (d > 0 && e > 4))
                fd_intercept_deg = 55;
            else
                fd_intercept_deg = fd_intercept_deg - 1 <= 25 ? 25 : fd_intercept_deg - 1;
        } else {
            fd_intercept_deg = 55;
        }
    } else if (m > 10) {
        fd_intercept_deg = to_i32(m * fd_intercept_gain);
    } else if (m > 4) {
        fd_intercept_deg = 4;
    } else if (m > 0) {
        fd_intercept_deg = to_i32(m + 1);
    }
}

// The autopilot sends the intercept heading as its heading bug, so it stays a
// compass heading 0..359 even when the host's heading or course is off the
// card (360, negative, huge); a value that is no number keeps the last one.
uint32_t compass_heading(double v) {
    if (!std::isfinite(v)) return fd_nav_heading_deg;
    v = std::fmod(v, 360.0);
    if (v < 0) v += 360.0;
    const uint32_t deg = to_u32(v);
    // A tiny negative input becomes exactly 360.0 when 360 is added, so the upper end has to be
    // folded to 0 once more.
    return deg >= 360 ? 0 : deg;
}

// Deviation left of zero subtracts the angle from the reference, right of zero adds it: reference
// 20 and angle 55 give 325 or 75. With no deviation the present heading is taken, which calls for
// no turn.
void compute_nav_heading(double h, double d) {
    uint32_t heading;
    const double ref = fd_ref_heading_deg;
    const double angle = fd_intercept_deg;
    if (d == 0) {
        heading = compass_heading(h);
    } else if (d < 0) {
        heading = compass_heading(angle > ref ? 360 - (angle - ref) : ref - angle);
    } else {
        const double v = ref + angle;
        heading = compass_heading(v >= 360 ? v - 360 : v);
    }
    const double m = std::fabs(d);
    if (ap_nav_mode == 1 && m > 0 && m < 1.5) {
        // Nearly on the radial: the intercept heading is refreshed every 8 seconds only.
        if (fd_refresh_state == 2) {
            fd_nav_heading_deg = heading;
            fd_refresh_state = 0;
        }
    } else {
        fd_nav_heading_deg = heading;
    }
}

void compute_nav_roll(double h) {
    if (h >= 0 && h < 360) fd_course_error_deg = wrapped_dead_zone(fd_nav_heading_deg, h, 0.2);
    // This lookup comes after the gain and the intercept angle were chosen, so those two steps use
    // the station flags of an earlier refresh.
    host::lookup(mv_nav1_flags);
    const double e = fd_course_error_deg;
    if (nav1_is_localizer()) {
        // Coupled modes use the plain error; without them it is tripled, so an error of 6 commands
        // 6 degrees coupled but the full 25 otherwise.
        fd_loc_gain_factor = ap_nav_or_app() ? 1 : 3;
        fd_nav_roll_cmd_deg = limited_roll_command(fd_loc_gain_factor * e, 25, 4);
    } else {
        fd_nav_roll_cmd_deg = limited_roll_command(e, ap_nav_mode == 1 ? 15 : 25, 2);
    }
    fd_nav_roll_input = roll_input(e, fd_nav_roll_cmd_deg);
}

void compute_glideslope() {
    for (MODULE_VAR* v : {&mv_heading_deg, &mv_nav1_obs_deg, &mv_nav1_gs_dev, &mv_nav1_gs_received,
                          &mv_vertical_speed_raw})
        host::lookup(*v);
    const double h = mv_value(mv_heading_deg), c = mv_value(mv_nav1_obs_deg);
    // Armed while the heading is within 90 degrees of the course. The window crosses north for
    // courses below 90 or from 270 up, hence the "or" tests: course 30 accepts headings above 300
    // or below 120.
    if (c >= 90 && c < 270)
        fd_gs_armed = std::trunc(c - 90) < h && h < std::trunc(c + 90);
    else if (c < 90)
        fd_gs_armed = h > std::trunc(c + 270) || h < std::trunc(c + 90);
    else
        fd_gs_armed = h < std::trunc(c - 270) || h > std::trunc(c - 90);
    if (fd_gs_armed && mv_is_on(mv_nav1_gs_received)) {
        fd_glide_pitch_input = fd_glide_pitch_cmd;
        host::lookup(mv_nav1_gs_dev);
        const double g = mv_value(mv_nav1_gs_dev);
        // Capture has hysteresis: it sets at -20 or above and clears below -119. Between the two
        // the flag keeps its state, so small swings do not toggle it.
        if (g >= -20) fd_gs_captured = 1;
        if (g < -119) fd_gs_captured = 0;
    } else {
        fd_gs_captured = 0;
        fd_glide_pitch_input = 0.0;
    }
}

} // namespace

bool nav1_is_localizer() {
    return modvar_bit_test(mv_nav1_flags, 0x80) == 1 || modvar_bit_test(mv_nav1_flags, 0x40) == 1;
}

// The order matters: the glide target precedes the pitch command built from it, and the station
// bearing error and gain precede the intercept angle, which feeds the heading and then the roll
// command.
void flight_director_compute() {
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    // Not latched: go-around ends in the first frame where the mode is no longer 4 or both
    // throttles are below 0.85.
    fd_goaround_on = fd_mode_sw == 4 && (mv_value(mv_throttle1_fraction) >= 0.85 ||
                                         mv_value(mv_throttle2_fraction) >= 0.85);

    host::lookup(mv_velocity_longitudinal);
    host::lookup(mv_velocity_lateral);
    host::lookup(mv_nav1_obs_deg);
    compute_drift(mv_value(mv_nav1_obs_deg));

    compute_glide_target();
    // The sum is zero when the pitch variable is the negative of the reference, so in go-around a
    // pitch value of -10 centres the command.
    fd_pitch_cmd = -4 * ((fd_goaround_on == 1 ? 10.0 : fd_pitch_ref_deg) + mv_value(mv_pitch_deg));
    // Target -910.3 is 700 feet per minute down; at an actual 500 down the command is 4.
    fd_glide_pitch_cmd = -((fd_vs_target / host_vs_per_fpm) - vertical_speed_fpm()) / 50;
    compute_heading_mode();

    for (MODULE_VAR* v : {&mv_heading_deg, &mv_nav1_cdi, &mv_nav1_obs_deg, &mv_bank_deg, &mv_nav1_signal})
        host::lookup(*v);
    const double h = mv_value(mv_heading_deg);
    const double course = mv_value(mv_nav1_obs_deg);
    // Measured against the heading stored by an earlier frame, because compute_nav_heading runs
    // further down.
    fd_nav_heading_error_deg = to_i32(wrapped(fd_nav_heading_deg, h));
    fd_bug_copy_course_error_deg = to_i32(wrapped(hsi_heading_bug_copy_deg, course));

    host::lookup(mv_magnetic_variation);
    fd_station_bearing_deg = h + mv_value(mv_vor1_bearing) - mv_value(mv_magnetic_variation);
    if (fd_station_bearing_deg > 360) fd_station_bearing_deg -= 360;
    fd_station_bearing_error_deg = wrapped(fd_station_bearing_deg, course);
    host::lookup(mv_nav1_obs_deg);
    host::lookup(mv_nav1_cdi);
    const double d = mv_value(mv_nav1_cdi);

    // The gains meet the fixed angles at the edge of the scale: a deviation of 126 gives about 52
    // uncoupled, 25 on a localizer and 55 on other stations.
    fd_intercept_gain = !ap_nav_or_app() ? 0.413 : nav1_is_localizer() ? 0.198 : 0.437;
    if (ap_nav_mode == 1) {
        const double clock = seconds_now();
        if (fd_refresh_state == 0) {
            fd_refresh_deadline_s = to_u32(clock + 8);
            fd_refresh_state = 1;
        } else if (fd_refresh_state == 1 && fd_refresh_deadline_s <= clock) {
            fd_refresh_state = 2;
        }
    }
    compute_intercept_angle(d);
    compute_nav_heading(h, d);
    compute_nav_roll(h);
    compute_glideslope();
}
