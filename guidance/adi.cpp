// vormelik fdadi_zt6k and its repeater vormelik fdadimini_zt6k: the attitude
// director. Sphere and bank pointer, the flight director's roll and pitch bars
// by the selected mode, the FD and G flags and the pitch-reference index, whose
// half-degree buttons step `fd_pitch_ref_deg`.
//
// The gauge callback first runs the flight-director computer, then the display
// step below. Reads `fd_mode_sw`, the computer's command inputs, `mv_bank_deg`,
// `mv_pitch_deg`, the attitude failures, `elec_ac_ess1_powered` and
// `elec_tadg_powered` (the instrument), `light_panel_sw` and
// `elec_dc_ess_powered` (night pictures). The repeater computes nothing: it
// draws the values the main gauge left.
#include <initializer_list>
#include <algorithm>

#include "guidance/fd_selectors.h"
#include "guidance/flight_director.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

// Both bar positions use bar_target's scale, on which 6 is centre. While driven, the roll bar
// stays within 1 to 11 and the pitch bar within 0 to 11; values beyond that park a bar out of
// view.
double adi_roll_bar_pos = 6.0;
double adi_pitch_bar_pos = 6.0;
double adi_symbol_pos = 5.0;
// Capture states: 0 lets a bar move a whole unit per frame, 1 means it has met its target and
// tracks in fine steps, and 2, used by the roll bytes only, makes it approach in medium steps
// after another mode has flown the bar.
uint8_t adi_roll_capture_fi = 0;
uint8_t adi_roll_capture_vorloc = 0;
uint8_t adi_roll_capture_app = 0;
uint8_t adi_pitch_capture = 0;
uint8_t adi_glide_capture = 0;
double adi_bank_shown_deg = 0.0;
double adi_pitch_shown_deg = 0.0;
// Set on each unpowered frame and cleared when the shown angle has caught up with the host's;
// either one keeps the FD flag out after power returns.
uint8_t adi_bank_erecting = 0;
uint8_t adi_pitch_erecting = 0;
uint8_t adi_fd_flag_on = 0;
uint8_t adi_g_flag_on = 0;

// The values are element indexes, so their order must match the element list of fdadi_zt6k; a
// picture added to one needs its place in the other.
enum AdiElement : unsigned {
    night_index, night_background, day_index, roll_bar, pitch_bar, g_flag, fd_flag, aircraft_symbol,
    bank_pointer, sphere, day_background,
};
enum RepeaterElement : unsigned { mini_index, mini_roll_bar, mini_pitch_bar, mini_g_flag, mini_fd_flag };

// How a roll bar moves in one mode: the medium step of state 2 and the fine
// step of state 1, each beyond its own margin.
struct RollSlew {
    // When set, a bar in state 0 within one unit of its target still creeps in by 0.05 a frame;
    // when clear, it snaps onto the target from there.
    bool fast_fine_step;
    // In the three tables below each step is half its margin, so a step cannot carry the bar
    // across the target.
    double a2, s2, a1, s1;
};
constexpr RollSlew fi_slew{false, 0.05, 0.025, 0.02, 0.01};
constexpr RollSlew nav_slew{true, 0.02, 0.01, 0.01, 0.005};
constexpr RollSlew goaround_slew{false, 0.02, 0.01, 0.05, 0.025};

// Maps an input of -120 to 0, 0 to 6 and 120 to 12.
double bar_target(double input) { return (input + 120) / 20; }

// Moves the roll bar one step towards the target and updates the caller's capture state. With
// nav_slew, state 0, the bar at 6 and an input of 60, the target is 9: the bar goes to 7, then 8,
// then creeps by 0.05 until it is within 0.1, where it snaps to 9 and the state becomes 1.
void slew_roll_bar(double input, uint8_t& c, const RollSlew& m) {
    const double t = bar_target(input);
    double& v = adi_roll_bar_pos;
    if (v > t + 1 && c == 0) v -= 1;
    else if (m.fast_fine_step && v > t + 0.1 && c == 0) v -= 0.05;
    else if (v > t + m.a2 && c == 2) v -= m.s2;
    else if (v > t + m.a1 && c == 1) v -= m.s1;
    else if (v < t - 1 && c == 0) v += 1;
    else if (m.fast_fine_step && v < t - 0.1 && c == 0) v += 0.05;
    else if (v < t - m.a2 && c == 2) v += m.s2;
    else if (v < t - m.a1 && c == 1) v += m.s1;
    else {
        c = 1;
        v = t;
    }
    if (v <= 1) v = 1;
    if (v >= 11) v = 11;
}

// Once captured, the pitch bar moves only 0.1 a frame however far the target jumps, since just the
// default case of drive_bars resets its state. From 6 to a target of 9 that takes about 28 frames.
void slew_pitch_bar(double input, uint8_t& p) {
    const double t = bar_target(input);
    double& v = adi_pitch_bar_pos;
    if (v > t + 1 && p != 1) v -= 1;
    else if (v > t + 0.2) v -= 0.1;
    else if (v < t - 1 && p != 1) v += 1;
    else if (v < t - 0.2) v += 0.1;
    else {
        p = 1;
        v = t;
    }
    if (v <= 0) v = 0;
    if (v >= 11) v = 11;
}

// Moves a bar one unit towards 6 and lands exactly there: 7.4 gives 6.4, then 6, and a bar parked
// at -4 climbs back through 5.
void centre_unpowered_bar(double& v) { v = v >= 7 ? v - 1 : v > 5 ? 6 : v + 1; }

// Picks the inputs and the slew for the mode. In modes 2 to 4 the roll states not in use are set
// to 2, so that a change of mode brings the bar over in medium steps instead of whole units.
void drive_bars() {
    switch (fd_mode_sw) {
    case 2:
        adi_roll_capture_vorloc = adi_roll_capture_app = 2;
        slew_roll_bar(fd_hdg_roll_input, adi_roll_capture_fi, fi_slew);
        slew_pitch_bar(fd_pitch_cmd, adi_pitch_capture);
        break;
    case 3:
        adi_roll_capture_fi = adi_roll_capture_app = 2;
        slew_roll_bar(fd_nav_roll_input, adi_roll_capture_vorloc, nav_slew);
        slew_pitch_bar(fd_pitch_cmd, adi_pitch_capture);
        break;
    case 4:
        adi_roll_capture_vorloc = 2;
        if (fd_goaround_on == 1) {
            adi_roll_capture_app = 2;
            slew_roll_bar(fd_hdg_roll_input, adi_roll_capture_fi, goaround_slew);
            slew_pitch_bar(fd_pitch_cmd, adi_pitch_capture);
        } else {
            adi_roll_capture_fi = 2;
            slew_roll_bar(fd_nav_roll_input, adi_roll_capture_app, nav_slew);
            slew_pitch_bar(fd_glide_pitch_input, adi_glide_capture);
        }
        break;
    default:
        adi_roll_capture_fi = adi_roll_capture_vorloc = adi_roll_capture_app = 0;
        adi_pitch_capture = adi_glide_capture = 0;
        // Out of view, beyond the ranges the bars use.
        adi_roll_bar_pos = std::min(adi_roll_bar_pos + 1, 14.0);
        adi_pitch_bar_pos = std::max(adi_pitch_bar_pos - 1, -4.0);
        break;
    }
}

// Re-erection comes back one degree a frame; from the -180..-120 band it comes
// the long way, through 180. The wrap is tested before the climb, so a shown
// bank at 180 goes to -180 instead of on past it.
void erect_bank(double b) {
    double& s = adi_bank_shown_deg;
    // With b at 90 and the shown bank at 60, it climbs to 88 and then snaps to 90, which ends the
    // erection. A shown bank already above b snaps at once.
    if (62 < b && b < 180) {
        if (b - 2 > s) s += 1;
        else s = b, adi_bank_erecting = 0;
    } else if (-180 <= b && b < -120) {
        // With b at -150 and 60 shown, the bank climbs to 180, becomes -180 on the next frame,
        // climbs to -152 and snaps to -150.
        if (s > 0 && s > b && s < 179.9) s += 1;
        else if (s >= 179.9) s = -180;
        else if (s >= -180 && b - 2 > s) s += 1;
        else s = b, adi_bank_erecting = 0;
    } else if (-120 <= b && b < 58) {
        if (b + 2 < s) s -= 1;
        else s = b, adi_bank_erecting = 0;
    } else {
        s = b;
        adi_bank_erecting = 0;
    }
}

// Without power the shown bank drifts a degree a frame to rest at 60. From the -180 to -120 band
// it goes the other way round: below -180 it wraps to 179.9 and then falls to 60.
void topple_bank() {
    double& s = adi_bank_shown_deg;
    adi_bank_erecting = 1;
    if (-180 <= s && s < -120) s -= 1;
    else if (s < -180) s = 179.9;
    else if (62 < s && s < 180) s -= 1;
    else if (-120 <= s && s < 58) s += 1;
    else s = 60;
}

void show_attitude(bool powered) {
    host::lookup(mv_bank_deg);
    const double b = mv_value(mv_bank_deg);
    if (!powered) topple_bank();
    else if (adi_bank_erecting == 1) erect_bank(b);
    else adi_bank_shown_deg = b;

    host::lookup(mv_pitch_deg);
    const double p = mv_value(mv_pitch_deg);
    double& s = adi_pitch_shown_deg;
    if (!powered) {
        adi_pitch_erecting = 1;
        // Without power the pitch sinks to zero a degree a frame, the last 2 degrees in one step.
        s = s > 2 ? s - 1 : s < -2 ? s + 1 : 0;
    } else if (adi_pitch_erecting == 1) {
        if (p - 2 > s) s += 1;
        else if (p + 2 < s) s -= 1;
        else s = p, adi_pitch_erecting = 0;
    } else {
        s = p;
    }
}

void adi_display(GAUGEHDR* gauge) {
    const bool powered = elec_ac_ess1_powered == 1 && elec_tadg_powered == 1;
    adi_symbol_pos = 10.0;
    if (!powered) {
        adi_roll_capture_fi = adi_roll_capture_vorloc = adi_roll_capture_app = 0;
        adi_fd_flag_on = adi_g_flag_on = 1;
        centre_unpowered_bar(adi_roll_bar_pos);
        centre_unpowered_bar(adi_pitch_bar_pos);
    } else {
        host::lookup(mv_fail_attitude_a);
        host::lookup(mv_fail_attitude_b);
        // Either failure only puts out the flags; the bars and the attitude are still driven
        // below.
        if (mv_int(mv_fail_attitude_a) == 1 || mv_int(mv_fail_attitude_b) == 1) {
            adi_fd_flag_on = adi_g_flag_on = 1;
        } else {
            adi_g_flag_on = 0;
            // Computed before show_attitude runs, so the flag goes away on the frame after the
            // erection ends.
            adi_fd_flag_on = adi_bank_erecting == 1 || adi_pitch_erecting == 1;
        }
        drive_bars();
    }
    element_set_visible(gauge, g_flag, adi_g_flag_on == 1);
    element_set_visible(gauge, fd_flag, adi_fd_flag_on == 1);
    show_attitude(powered);
    const bool lit = light_panel_sw >= 3 && elec_dc_ess_powered == 1;
    element_set_visible(gauge, night_background, lit);
    element_set_visible(gauge, night_index, lit);
    element_set_visible(gauge, day_background, !lit);
    element_set_visible(gauge, day_index, !lit);
}

// ---------------------------------------------------------------- element callbacks

double pitch_ref_value(ELEMENT_HEADER*) { return fd_pitch_ref_deg; }
double one(ELEMENT_HEADER*) { return 1.0; }
double roll_bar_value(ELEMENT_HEADER*) { return adi_roll_bar_pos; }
double pitch_bar_value(ELEMENT_HEADER*) { return adi_pitch_bar_pos; }
double symbol_value(ELEMENT_HEADER*) { return adi_symbol_pos; }
double bank_value(ELEMENT_HEADER*) { return adi_bank_shown_deg; }
double sphere_pitch_limited(ELEMENT_HEADER*) {
    // The limited pitch is written back, so the repeater, which returns the value as it stands,
    // draws the same limit.
    return adi_pitch_shown_deg = std::clamp(adi_pitch_shown_deg, -43.0, 43.0);
}
double sphere_pitch_as_left(ELEMENT_HEADER*) { return adi_pitch_shown_deg; }

// Six degrees of needle per degree of pitch reference, with 0 at -45: a reference of 2.5 points to
// -30. The entries span more than the -7 to 23 that adi_click allows.
constexpr NONLINEARITY index_marks[] = {
    {0, 0, -10, -105}, {0, 0, -5, -75}, {0, 0, 0, -45}, {0, 0, 5, -15},
    {0, 0, 10, 15},    {0, 0, 15, 45},  {0, 0, 20, 75}, {0, 0, 25, 105},
};
constexpr NONLINEARITY mini_index_marks[] = {
    {0, 0, -10, -105}, {0, 0, -5, -75}, {0, 0, 0, -45}, {0, 0, 5, -15},
    {0, 0, 10, 15},    {0, 0, 15, 45},  {0, 0, 20, 75},
};

// ---------------------------------------------------------------- mouse callbacks

int32_t adi_click(int area, uint32_t) {
    double& r = fd_pitch_ref_deg;
    // Each click moves half a degree and stops at -7 or 23; the test lies half a degree inside the
    // stop, so no click passes it.
    if (area == 0)
        r = r < -6.5 ? -7.0 : r - 0.5;
    else
        r = r > 22.5 ? 23.0 : r + 0.5;
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

void fdadi_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // The computer runs first because drive_bars uses its commands in the same frame.
    flight_director_compute();
    adi_display(gauge);
}

void fdadimini_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(gauge, mini_fd_flag, adi_fd_flag_on == 1);
    element_set_visible(gauge, mini_g_flag, adi_g_flag_on == 1);
}

constexpr uint32_t plain = gauge::image::plain;
constexpr uint32_t hidden_plain = gauge::image::hidden | gauge::image::plain;
// The records name the host attitude; the callbacks draw the shown values instead.
constexpr uint32_t pitch_id = 78, bank_id = 80;
// The host's own attitude failure blanks the sphere, the pointer and the face; the flags
// for the gyro failures (host variables 276 and 288) are the callback's business.
constexpr FAILURE_RECORD attitude_failures[] = {{8, 0}, {0, 0}};
// The host eases the pitch-reference index rather than letting it jump between half degrees.
constexpr int32_t index_max_speed = 6;

template <size_t N>
constexpr gauge::ElementSpec index_needle(uint32_t resource, uint32_t flags, const NONLINEARITY (&marks)[N]) {
    return gauge::needle({resource, 30, 160, 4, 12, flags, 0, pitch_ref_value, index_max_speed}, marks);
}

// The seven pictures both gauges share, in the order the two enums expect; only the sphere's pitch
// callback differs.
constexpr auto face(ElementCallback sphere_pitch) {
    return std::array<gauge::ElementSpec, 7>{
        gauge::moving_image({3943, 40, 60, plain, 0, 0, 0, 12, 0, 0, roll_bar_value, one}),
        gauge::moving_image({3944, 40, 60, plain, 0, 0, 0, 0, 0, 12, one, pitch_bar_value}),
        gauge::icon(3945, 20, 20, hidden_plain),
        gauge::icon(3946, 150, 20, hidden_plain),
        gauge::moving_image({3947, 60, 85, plain, 0, 0, 0, 0, 0, 20, one, symbol_value}),
        gauge::sprite({3948, 94, 94, 4, 80, plain, 0, 0, bank_id, nullptr, nullptr, bank_value,
                       attitude_failures}),
        gauge::sprite({3949, 94, 94, 200, 200, plain, 0, pitch_id, bank_id, nullptr,
                       sphere_pitch, bank_value, attitude_failures}),
    };
}

} // namespace

ZT6K_GAUGE(fdadi_zt6k, fdadi_callback, adi_click,
           gauge::elements(index_needle(3941, hidden_plain, index_marks), gauge::icon(3942, 0, 0, hidden_plain),
                           index_needle(3951, plain, index_marks), face(sphere_pitch_limited)[0],
                           face(sphere_pitch_limited)[1], face(sphere_pitch_limited)[2],
                           face(sphere_pitch_limited)[3], face(sphere_pitch_limited)[4],
                           face(sphere_pitch_limited)[5], face(sphere_pitch_limited)[6],
                           gauge::static_image(3940, 0, 0, plain, attitude_failures)),
           gauge::areas(gauge::area(10, 150, 20, 25, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(30, 150, 20, 25, CURSOR_UPARROW, MOUSE_LEFTREPEAT)),
           .help_id = 0xAB0D);

// No night pictures precede the face here, so its elements start at 1 instead of 3, which is why
// the flags have their own indexes in RepeaterElement.
ZT6K_GAUGE(fdadimini_zt6k, fdadimini_callback, nullptr,
           gauge::elements(index_needle(3951, plain, mini_index_marks), face(sphere_pitch_as_left)[0],
                           face(sphere_pitch_as_left)[1], face(sphere_pitch_as_left)[2],
                           face(sphere_pitch_as_left)[3], face(sphere_pitch_as_left)[4],
                           face(sphere_pitch_as_left)[5], face(sphere_pitch_as_left)[6],
                           gauge::static_image(3940, 0, 0, plain, attitude_failures)),
           gauge::no_areas, .help_id = 0xAB0D);
