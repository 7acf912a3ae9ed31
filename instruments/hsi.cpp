// vormelik hsi_zt6k and its repeater vormelik hsimini_zt6k: the horizontal
// situation indicator. Compass card, NAV1 course pointer and deviation bar,
// TO/FROM, glideslope pointer, NAV / GS / OFF flags, GPS annunciator, heading
// bug with its brief selected-heading read-out, course drums and a DME counter
// with its own source selector.
//
// The course knob sets the simulator's NAV1 course (`key_nav1_obs_set`); the
// heading knob sets `hsi_heading_bug_deg`, the selected heading the autopilot
// and the flight director fly. Reads `mv_nav1_*`, `mv_heading_deg`,
// `mv_dme1_distance_nm`, `mv_dme2_distance_nm`, the tick counter,
// `mv_fail_electrical`, `mv_fail_heading`, `mv_gps_drives_nav`,
// `elec_ac_ess1_powered` and `elec_tadg_powered` (the instrument's supply),
// `elec_dc_powered` (card and deviation), `elec_radio1_powered`,
// `elec_radio2_powered` and `light_night_on`. Writes `hsi_heading_bug_deg`,
// `hsi_heading_bug_copy_deg` and the mirror bytes the repeater draws from.
// The repeater computes nothing: it shows the HSI's stored values and mirrors,
// so it stands still while the HSI is not installed.
#include "instruments/hsi.h"

#include <cstdint>

#include "contract/key_events.h"
#include "instruments/digit_drums.h"
#include "instruments/instrument_parts.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

// Both angles are whole degrees, refreshed by hsi_callback only while the instrument has its
// supply, so the course pointer and the bug hold their last direction when it is lost.
uint32_t hsi_course_angle_deg = 0;
uint32_t hsi_bug_angle_deg = 0;
double hsi_card_heading = 0.0;
double hsi_cdi_pos = 0.0;
// The glideslope pointer runs from 0 to 12 on its scale, and -1 is its parked position out of
// view.
double hsi_gs_pointer_pos = 0.0;
uint8_t hsi_gs_equipped = 0;
uint32_t hsi_course_int = 0;
uint16_t hsi_course_knob_angle = 0;
uint16_t hsi_bug_knob_angle = 0;
// 0 is off, 1 takes DME1 and 2 takes DME2. Both faces read it and a click on either one changes
// it.
uint8_t hsi_dme_sel = 0;
double hsi_dme_distance_nm = 0.0;
// Element 0 holds the units, 1 the tens and 2 the hundreds, the reverse of the left-to-right order
// in which the faces list them.
OdometerDigits<3> hsi_dme_digits{};
uint32_t hsi_course_hundreds = 0, hsi_course_tens = 0;
double hsi_course_units = 0.0;
// Hundreds, tens and units as last drawn. The HSI's value callbacks move these on, and the
// repeater only reads them.
double hsi_course_drum_pos[3] = {0, 0, 0};
// These are the digits wanted; the array below holds the digits last drawn, which can differ when
// a wanted digit does not fit its strip.
uint32_t hsi_bug_digits[3] = {0, 0, 0};
double hsi_bug_digits_shown[3] = {0, 0, 0};
// A click sets the request, and run_heading_readout turns it into the shown state and a start
// tick. The three are kept apart so that a click during a read-out can restart its time.
uint8_t hsi_hdg_readout_req = 0;
uint8_t hsi_hdg_readout_on = 0;
int32_t hsi_hdg_readout_start = 0;
// Each byte repeats the visibility last given to one of the HSI's pictures, or to the group of
// read-out digits. Any new code that shows or hides one of them must update its byte too, or the
// two faces will disagree.
uint8_t hsi_mirror_to = 0, hsi_mirror_from = 0, hsi_mirror_gs_flag = 0, hsi_mirror_gs_scale = 0,
        hsi_mirror_nav_flag = 0, hsi_mirror_dme_shutter = 0, hsi_mirror_off_flag = 0, hsi_mirror_hdg_readout = 0;

constexpr double readout_ticks = 30;

// The values are positions in the list built by face_elements, so both must keep the same order.
// Inserting a picture in only one of them would make the visibility calls act on the wrong
// pictures.
enum HsiElement : unsigned {
    readout_hundreds, readout_tens, readout_units,
    gps_annunciator, off_flag,
    night_bug_knob, night_course_knob, day_bug_knob, day_course_knob,
    dme_shutter, dme2_label, dme_hundreds, dme_tens, dme_units, miles_label,
    course_hundreds, course_tens, course_units,
    aircraft_symbol, heading_bug, gs_flag, gs_pointer, gs_scale, deviation_bar,
    to_arrow, from_arrow, nav_flag, course_pointer, compass_card, hsi_face,
};

// Four figures are enough here, since a course up to 360 has a hundreds digit of 0 to 3.
constexpr DigitDrumRule course_hundreds_drum = digit_drum(4, DrumVariant::plain);
constexpr DigitDrumRule course_tens_drum = digit_drum(10, DrumVariant::jumping).jumping_to_zero_from_above_one();
constexpr DigitDrumRule course_units_drum = digit_drum(10, DrumVariant::jumping_except_down_to_zero);

// Both supplies must be exactly 1. The DC supply is not part of this test;
// follow_card_and_deviation checks it separately.
bool hsi_powered() { return elec_ac_ess1_powered == 1 && elec_tadg_powered == 1; }

bool host_flag_set(MODULE_VAR& v) {
    host::lookup(v);
    return mv_int(v) == 1;
}

// ---------------------------------------------------------------- element callbacks

// The read-out digits do not roll; a digit out of its strip keeps the last one.
template <unsigned k>
double bug_digit_value(ELEMENT_HEADER*) {
    // The hundreds strip carries 0 to 3, the others 0 to 9. A stored bug of 1234 would give a
    // hundreds digit of 12, so that strip would keep its last figure while the other two show 3
    // and 4.
    const uint32_t limit = k == 0 ? 3 : 9;
    if (hsi_bug_digits[k] <= limit) hsi_bug_digits_shown[k] = hsi_bug_digits[k];
    return hsi_bug_digits_shown[k];
}
// The repeater's version leaves out the update, so its digits change only after the HSI has drawn
// its own.
template <unsigned k>
double bug_digit_shown(ELEMENT_HEADER*) { return hsi_bug_digits_shown[k]; }

double bug_knob_value(ELEMENT_HEADER*) { return hsi_bug_knob_angle; }
double course_knob_value(ELEMENT_HEADER*) { return hsi_course_knob_angle; }

double dme_hundreds_value(ELEMENT_HEADER*) { return odometer_digit<2>(hsi_dme_digits); }
double dme_tens_value(ELEMENT_HEADER*) { return odometer_digit<1>(hsi_dme_digits); }
double dme_units_value(ELEMENT_HEADER*) { return odometer_digit<0>(hsi_dme_digits); }
template <unsigned k>
double dme_digit_position(ELEMENT_HEADER*) { return hsi_dme_digits[k].position; }

// The last position goes back into the roll and the result is stored, so each call can move the
// drum on. That is why the repeater must not use these three callbacks: it would drive the same
// drums a second time.
double course_hundreds_value(ELEMENT_HEADER*) {
    return hsi_course_drum_pos[0] = digit_drum_roll(hsi_course_hundreds, hsi_course_drum_pos[0], course_hundreds_drum);
}
double course_tens_value(ELEMENT_HEADER*) {
    return hsi_course_drum_pos[1] = digit_drum_roll(hsi_course_tens, hsi_course_drum_pos[1], course_tens_drum);
}
double course_units_value(ELEMENT_HEADER*) {
    return hsi_course_drum_pos[2] = digit_drum_roll(hsi_course_units, hsi_course_drum_pos[2], course_units_drum);
}
template <unsigned k>
double course_drum_position(ELEMENT_HEADER*) { return hsi_course_drum_pos[k]; }

double bug_angle_value(ELEMENT_HEADER*) { return hsi_bug_angle_deg; }
double gs_pointer_value(ELEMENT_HEADER*) { return hsi_gs_pointer_pos; }
// Without the instrument's supply the bar sits in the centre.
double deviation_value(ELEMENT_HEADER*) { return hsi_powered() ? hsi_cdi_pos : 0.0; }
double course_angle_value(ELEMENT_HEADER*) { return hsi_course_angle_deg; }
double card_value(ELEMENT_HEADER*) { return hsi_card_heading; }

// ---------------------------------------------------------------- mouse callbacks

enum HsiArea : int {
    // The order is that of knob_areas, and each knob's four areas follow the same pattern: minus
    // 1, plus 1, minus 10, plus 10. hsi_click relies on that pattern to treat both knobs alike.
    course_minus_1, course_plus_1, course_minus_10, course_plus_10,
    bug_minus_1, bug_plus_1, bug_minus_10, bug_plus_10,
    dme_selector,
};

// A 10-degree step across north: from below 10 down to 350 and more, from above 350 up past 0.
uint32_t wrap_across_north(uint32_t v) { return v < 10 ? 360 - (10 - v) : v > 350 ? v - 350 : v; }

// Each knob picture turns 5 degrees a small step and 50 a large one, round and round.
void turn_knob(uint16_t& angle, bool up, bool large) {
    // The angle stays within 0 to 360, and the limit is tested before the subtraction because the
    // type is unsigned. A turn past an end lands on the other end without carrying the rest over:
    // 355 up by 5 gives 0, 320 up by 50 also gives 0, and 5 down by 5 gives 360.
    const uint16_t step = large ? 50 : 5;
    if (up)
        angle = angle >= 360 - step ? 0 : static_cast<uint16_t>(angle + step);
    else
        angle = angle <= step ? 360 : static_cast<uint16_t>(angle - step);
}

// The wraps and the course's whole degrees are taken from the values as they
// are now: several clicks may come between two frames, and the repeater's
// knobs work while the HSI is not installed.
uint32_t course_after(int area) {
    host::lookup(mv_nav1_obs_deg);
    const uint32_t course = to_u32(mv_value(mv_nav1_obs_deg));
    switch (area) {
    case course_minus_1: return course == 0 ? 359 : course - 1;
    case course_plus_1: return mv_value(mv_nav1_obs_deg) == 359.0 ? 0 : course + 1;
    // The plain subtraction is used only from 10 upwards, since an unsigned value below that would
    // underflow. A course of 4 goes through the wrap and becomes 360 - 6 = 354.
    case course_minus_10: return course >= 10 ? course - 10 : wrap_across_north(course);
    default: return course <= 350 ? course + 10 : wrap_across_north(course);
    }
}

// Works out the new bug without storing it; hsi_click writes the result back.
uint32_t bug_after(int area, uint32_t bug) {
    switch (area) {
    case bug_minus_1: return bug == 0 ? 359 : bug - 1;
    // The comparison is >= and not == because a 10-degree step up from 350 leaves the bug at 360.
    // One more degree from there gives 0, just as it does from 359.
    case bug_plus_1: return bug >= 359 ? 0 : bug + 1;
    case bug_minus_10: return bug < 10 ? wrap_across_north(bug) : bug - 10;
    // From 355 the wrap gives 355 - 350 = 5.
    default: return bug > 350 ? wrap_across_north(bug) : bug + 10;
    }
}

int32_t hsi_click(int area, uint32_t) {
    if (area == dme_selector) {
        // The selector goes round 0, 1, 2 and back to 0, and >= also brings a larger value back to
        // 0.
        hsi_dme_sel = hsi_dme_sel >= 2 ? 0 : static_cast<uint8_t>(hsi_dme_sel + 1);
        return 0;
    }
    const bool heading_knob = area >= bug_minus_1;
    // Maps the bug areas 4 to 7 onto the course values 0 to 3, so the two tests below serve both
    // knobs. For bug_plus_10 this is 7 - 4 = 3, which equals course_plus_10 and is therefore both
    // up and large.
    const int step = heading_knob ? area - bug_minus_1 : area;
    const bool up = step == course_plus_1 || step == course_plus_10;
    const bool large = step >= course_minus_10;
    if (heading_knob) {
        // Only a note for the HSI's callback, which shows the digits on its next powered frame. A
        // click on the repeater reaches the HSI's read-out in the same way.
        hsi_hdg_readout_req = 1;
        turn_knob(hsi_bug_knob_angle, up, large);
        hsi_heading_bug_deg = bug_after(area, hsi_heading_bug_deg);
    } else {
        turn_knob(hsi_course_knob_angle, up, large);
        // The course belongs to the simulator, so nothing is stored here. The new value comes back
        // through mv_nav1_obs_deg, whereas the heading bug above is this module's own variable and
        // is written directly.
        host::trigger_key_event(key_nav1_obs_set, course_after(area));
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

void set_mirrored(GAUGEHDR* gauge, unsigned element, uint8_t& mirror, bool shown) {
    // Picture and mirror change together. The last call in a frame decides, which is how the
    // failure block in hsi_callback overrides what the normal steps have set.
    element_set_visible(gauge, element, shown);
    mirror = shown ? 1 : 0;
}

void show_to_from(GAUGEHDR* gauge, bool powered) {
    // Returning here leaves both arrows as they were. When the instrument's own supply is gone,
    // the failure block later in the same frame hides them.
    if (!powered || elec_radio1_powered != 1) return;
    host::lookup(mv_nav1_tofrom);
    // 1 shows TO, 2 shows FROM and 0 shows neither. Any other value keeps the present picture, and
    // no case shows both arrows.
    switch (mv_int(mv_nav1_tofrom)) {
    case 0:
        set_mirrored(gauge, to_arrow, hsi_mirror_to, false);
        set_mirrored(gauge, from_arrow, hsi_mirror_from, false);
        break;
    case 1:
        set_mirrored(gauge, to_arrow, hsi_mirror_to, true);
        set_mirrored(gauge, from_arrow, hsi_mirror_from, false);
        break;
    case 2:
        set_mirrored(gauge, to_arrow, hsi_mirror_to, false);
        set_mirrored(gauge, from_arrow, hsi_mirror_from, true);
        break;
    default: break;
    }
}

void show_glideslope(GAUGEHDR* gauge, bool powered) {
    const bool nav_powered = powered && elec_radio1_powered == 1;
    host::lookup(mv_nav1_gs_received);
    // At most one of the two becomes true. The scale needs a received glideslope and a powered
    // radio 1; the flag needs hsi_gs_equipped without reception, so a station without a glideslope
    // shows neither.
    bool scale = false, flag = false;
    if (mv_is_on(mv_nav1_gs_received) && nav_powered)
        scale = true;
    else if (mv_is_off(mv_nav1_gs_received) && hsi_gs_equipped && powered)
        flag = true;
    set_mirrored(gauge, gs_scale, hsi_mirror_gs_scale, scale);
    set_mirrored(gauge, gs_flag, hsi_mirror_gs_flag, flag);

    host::lookup(mv_nav1_signal);
    // A missing signal and a missing supply look the same to the pilot: either one brings the flag
    // into view.
    set_mirrored(gauge, nav_flag, hsi_mirror_nav_flag, mv_value(mv_nav1_signal) <= 0.0 || !nav_powered);

    // If either condition fails, the pointer drops by 1 a frame until it rests at -1. From the
    // middle at 6 that takes seven frames.
    if (hsi_gs_equipped && nav_powered) {
        host::lookup(mv_nav1_gs_dev);
        // Maps a deviation of -120 to 120 onto 0 to 12, so zero deviation gives 6 and 60 gives 9.
        const double g = (mv_value(mv_nav1_gs_dev) + 120.0) / 20.0;
        // The pointer moves 0.5 a frame while it is more than 0.6 away, then takes the target
        // itself. The margin is wider than the step, so a step cannot overshoot a steady target:
        // from 0 to 6 it climbs to 5.5 and then jumps to 6. Once it has caught up, targets within
        // 0.25 of either end, or beyond it, are set to 0 or 12.
        if (hsi_gs_pointer_pos > g + 0.6)
            hsi_gs_pointer_pos -= 0.5;
        else if (hsi_gs_pointer_pos < g - 0.6)
            hsi_gs_pointer_pos += 0.5;
        else
            hsi_gs_pointer_pos = g <= 0.25 ? 0.0 : g >= 11.75 ? 12.0 : g;
    } else if (hsi_gs_pointer_pos > -1.0) {
        // Slides out of view.
        hsi_gs_pointer_pos = hsi_gs_pointer_pos - 1.0 < -1.0 ? -1.0 : hsi_gs_pointer_pos - 1.0;
    }
}

void follow_card_and_deviation(double heading) {
    // Without these supplies the card and the bar freeze where they are; nothing returns them to
    // zero.
    if (elec_dc_powered != 1 || elec_tadg_powered != 1) return;
    hsi_card_heading = heading;
    host::lookup(mv_nav1_cdi);
    const double v = mv_value(mv_nav1_cdi);
    const double c = hsi_cdi_pos;
    // Far from the target the bar moves 4 a frame, within 4 it halves the gap, and within 0.1 it
    // takes the value exactly. From 0 to a steady 10 it passes 4, 8, 9, 9.5, 9.75, 9.875 and
    // 9.9375 before reaching 10. Without the last case the halving would go on by ever smaller
    // amounts.
    if (c < v - 4)
        hsi_cdi_pos = c + 4;
    else if (c > v + 4)
        hsi_cdi_pos = c - 4;
    else if (c - v > 0.1 || v - c > 0.1)
        hsi_cdi_pos = c + (v - c) / 2;
    else
        hsi_cdi_pos = v;
}

// Ties a distance variable to the supply of the radio that delivers it, so the two cannot be mixed
// up when the source changes. Both pointers refer to module globals and own nothing.
struct DmeSource {
    MODULE_VAR* distance;
    const uint8_t* radio_powered;
};

// Returns whether the shutter covers the counter.
bool show_dme_window(GAUGEHDR* gauge, bool powered) {
    const bool on = hsi_dme_sel == 1 || hsi_dme_sel == 2;
    element_set_visible(gauge, miles_label, hsi_dme_sel == 1);
    element_set_visible(gauge, dme2_label, hsi_dme_sel == 2);
    for (unsigned e : {dme_hundreds, dme_tens, dme_units}) element_set_visible(gauge, e, on);
    // With the selector off the digits are hidden and the stored distance is left alone, so no
    // shutter is needed.
    if (!on) return false;
    const DmeSource src = hsi_dme_sel == 1 ? DmeSource{&mv_dme1_distance_nm, &elec_radio1_powered}
                                           : DmeSource{&mv_dme2_distance_nm, &elec_radio2_powered};
    host::lookup(*src.distance);
    const double d = mv_value(*src.distance);
    // A negative distance counts as no reading and is treated like a dead radio or a missing
    // supply.
    if (d >= 0.0 && *src.radio_powered == 1 && powered) {
        hsi_dme_distance_nm = d;
        return false;
    }
    // Cleared so that no old distance remains behind the shutter.
    hsi_dme_distance_nm = 0.0;
    return true;
}

void run_heading_readout(GAUGEHDR* gauge) {
    // A first click shows the digits and starts the time. A click while they are showing takes two
    // frames: this one clears the shown state but keeps the request, and the next one takes the
    // first branch with a new start tick. The digits are not hidden in between.
    const bool requested = hsi_hdg_readout_req == 1;
    if (requested && !hsi_hdg_readout_on) {
        for (unsigned e : {readout_hundreds, readout_tens, readout_units}) element_set_visible(gauge, e, true);
        hsi_mirror_hdg_readout = 1;
        // With a start at tick 1000 the digits go out on the first frame at tick 1030 or later.
        hsi_hdg_readout_start = to_i32(tick_now());
        hsi_hdg_readout_on = 1;
        hsi_hdg_readout_req = 0;
    } else if (requested) {
        // The next frame shows it again for another 30 ticks.
        hsi_hdg_readout_on = 0;
    } else if (hsi_hdg_readout_on && tick_now() >= static_cast<double>(hsi_hdg_readout_start) + readout_ticks) {
        for (unsigned e : {readout_hundreds, readout_tens, readout_units}) element_set_visible(gauge, e, false);
        hsi_mirror_hdg_readout = 0;
        hsi_hdg_readout_on = 0;
        hsi_hdg_readout_req = 0;
    }
    // The copy follows only on powered frames, while a click changes hsi_heading_bug_deg at any
    // time. The two can therefore differ while the supply is off.
    hsi_heading_bug_copy_deg = hsi_heading_bug_deg;
    const uint32_t bug = hsi_heading_bug_deg;
    // Each digit is found by taking away the ones before it, so the order matters. A bug of 275
    // gives 2, then 27 - 20 = 7, then 275 - 270 = 5.
    hsi_bug_digits[0] = bug / 100;
    hsi_bug_digits[1] = bug / 10 - 10 * hsi_bug_digits[0];
    hsi_bug_digits[2] = bug - (100 * hsi_bug_digits[0] + 10 * hsi_bug_digits[1]);
}

// Both faces call this and read the host variable themselves, so the annunciator has no mirror
// byte.
bool gps_annunciated(bool electrical_failed) {
    host::lookup(mv_gps_drives_nav);
    return mv_is_on(mv_gps_drives_nav) && hsi_powered() && !electrical_failed;
}

void show_knob_pictures(GAUGEHDR* gauge) {
    // Day and night pictures of a knob lie at the same place, and exactly one of each pair is
    // visible.
    const bool night = light_night_on == 1;
    element_set_visible(gauge, night_bug_knob, night);
    element_set_visible(gauge, night_course_knob, night);
    element_set_visible(gauge, day_bug_knob, !night);
    element_set_visible(gauge, day_course_knob, !night);
}

void hsi_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const bool powered = hsi_powered();
    host::lookup(mv_nav1_obs_deg);
    host::lookup(mv_heading_deg);
    const double course = mv_value(mv_nav1_obs_deg);
    const double heading = mv_value(mv_heading_deg);
    if (powered) {
        // Adding 360 first keeps the result from going negative before it becomes unsigned:
        // heading 350 with course 10 gives 20. The sum is not brought back below 360, so heading
        // 10 with course 350 gives 700, the same direction as 340.
        hsi_course_angle_deg = to_u32(360.0 - heading + course);
        hsi_bug_angle_deg = to_u32(360.0 - heading + hsi_heading_bug_deg);
    }
    hsi_course_int = to_u32(course);

    show_to_from(gauge, powered);
    host::lookup(mv_nav1_flags);
    // Must be set before show_glideslope, which uses it for both the flag and the pointer.
    hsi_gs_equipped = static_cast<uint8_t>(modvar_bit_test(mv_nav1_flags, 0x40));
    show_glideslope(gauge, powered);
    follow_card_and_deviation(heading);
    // Has to come before odometer_update below, because show_dme_window stores the distance that
    // the drums are then given.
    set_mirrored(gauge, dme_shutter, hsi_mirror_dme_shutter, show_dme_window(gauge, powered));

    if (powered) {
        odometer_update(hsi_dme_distance_nm, hsi_dme_digits);
        // Hundreds and tens are whole numbers, but the units keep their fraction for the drum. A
        // course of 231.4 gives 2, 3 and 1.4.
        const uint32_t h = to_u32(course / 100);
        const uint32_t t = to_u32((course - 100.0 * h) / 10);
        hsi_course_hundreds = h;
        hsi_course_tens = t;
        hsi_course_units = course - (100.0 * h + 10.0 * t);
        run_heading_readout(gauge);
    }

    const bool electrical_failed = host_flag_set(mv_fail_electrical);
    // Must stay after all the normal steps, since it overrides their pictures and mirrors: arrows,
    // scale and read-out go, while both warning flags and the DME shutter appear. The electrical
    // failure is tested separately because hsi_powered knows nothing of it.
    if (elec_ac_ess1_powered != 1 || electrical_failed || elec_tadg_powered != 1) {
        for (unsigned e : {readout_hundreds, readout_tens, readout_units}) element_set_visible(gauge, e, false);
        hsi_mirror_hdg_readout = 0;
        set_mirrored(gauge, to_arrow, hsi_mirror_to, false);
        set_mirrored(gauge, from_arrow, hsi_mirror_from, false);
        set_mirrored(gauge, gs_scale, hsi_mirror_gs_scale, false);
        set_mirrored(gauge, gs_flag, hsi_mirror_gs_flag, true);
        set_mirrored(gauge, nav_flag, hsi_mirror_nav_flag, true);
        set_mirrored(gauge, dme_shutter, hsi_mirror_dme_shutter, true);
    }
    const bool heading_failed = host_flag_set(mv_fail_heading);
    // A heading failure on its own raises this flag and changes nothing else on the face.
    set_mirrored(gauge, off_flag, hsi_mirror_off_flag, heading_failed || !powered || electrical_failed);
    element_set_visible(gauge, gps_annunciator, gps_annunciated(electrical_failed));
    show_knob_pictures(gauge);
}

void hsimini_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(gauge, to_arrow, hsi_mirror_to == 1);
    // TO takes precedence, so the repeater cannot show both arrows even if both mirrors were set.
    element_set_visible(gauge, from_arrow, hsi_mirror_to != 1 && hsi_mirror_from == 1);
    element_set_visible(gauge, gs_flag, hsi_mirror_gs_flag == 1);
    element_set_visible(gauge, gs_scale, hsi_mirror_gs_scale == 1);
    element_set_visible(gauge, nav_flag, hsi_mirror_nav_flag == 1);
    element_set_visible(gauge, off_flag, hsi_mirror_off_flag == 1);
    for (unsigned e : {readout_hundreds, readout_tens, readout_units})
        element_set_visible(gauge, e, hsi_mirror_hdg_readout == 1);
    // Taken straight from the selector and not from a mirror, so a click on the repeater changes
    // its labels and digits even when the HSI is not running.
    const bool on = hsi_dme_sel == 1 || hsi_dme_sel == 2;
    element_set_visible(gauge, miles_label, hsi_dme_sel == 1);
    element_set_visible(gauge, dme2_label, hsi_dme_sel == 2);
    for (unsigned e : {dme_hundreds, dme_tens, dme_units}) element_set_visible(gauge, e, on);
    // With the DME selector off the repeater shows no shutter, even on a failure.
    element_set_visible(gauge, dme_shutter, on && hsi_mirror_dme_shutter == 1);
    element_set_visible(gauge, gps_annunciator, gps_annunciated(host_flag_set(mv_fail_electrical)));
    show_knob_pictures(gauge);
}

// ---------------------------------------------------------------- the two faces

struct FaceCallbacks {
    // All three arrays run hundreds, tens, units, in the order in which face_elements places the
    // strips.
    ElementCallback readout[3];
    ElementCallback dme[3]; // hundreds, tens, units
    ElementCallback course[3];
};

constexpr FaceCallbacks hsi_face_callbacks{
    {bug_digit_value<0>, bug_digit_value<1>, bug_digit_value<2>},
    {dme_hundreds_value, dme_tens_value, dme_units_value},
    {course_hundreds_value, course_tens_value, course_units_value}};
// Every callback here only reads a stored position. The DME indices run 2, 1, 0 because the digit
// array begins with the units.
constexpr FaceCallbacks repeater_face_callbacks{
    {bug_digit_shown<0>, bug_digit_shown<1>, bug_digit_shown<2>},
    {dme_digit_position<2>, dme_digit_position<1>, dme_digit_position<0>},
    {course_drum_position<0>, course_drum_position<1>, course_drum_position<2>}};

constexpr uint32_t hidden_plain = gauge::image::hidden | gauge::image::plain;

// The range is the number of positions along the strip: 4 for a hundreds digit, 10 for the other
// digits and 12 for the glideslope pointer.
constexpr gauge::ElementSpec strip(uint32_t resource, int32_t x, int32_t y, uint32_t flags, double range,
                                   ElementCallback value) {
    return gauge::moving_image({resource, x, y, flags, 0, 0, 0, 1, 0, range, drum_fixed_x, value});
}
constexpr gauge::ElementSpec knob(uint32_t resource, int32_t x, uint32_t flags, ElementCallback value) {
    return instrument::plain_needle({resource, x, 185, 12, 12, flags, 0, value});
}
// The arrows, the NAV flag and the course pointer share one pivot and one angle, so they turn
// together as a single assembly.
constexpr gauge::ElementSpec course_needle(uint32_t resource, uint32_t flags) {
    return instrument::plain_needle({resource, 105, 105, 8, 80, flags, 0, course_angle_value});
}

// One list serves both faces, which differ only in the digit callbacks passed in. The order must
// match HsiElement.
constexpr auto face_elements(const FaceCallbacks& cb) {
    return gauge::elements(
        strip(2101, 90, 20, hidden_plain, 4, cb.readout[0]), strip(2102, 100, 20, hidden_plain, 10, cb.readout[1]),
        strip(2102, 110, 20, hidden_plain, 10, cb.readout[2]),
        gauge::icon(2103, 150, 40, gauge::image::hidden | gauge::image::lit),
        gauge::icon(2104, 40, 60, hidden_plain),
        knob(2105, 185, hidden_plain, bug_knob_value), knob(2106, 25, hidden_plain, course_knob_value),
        knob(2107, 185, gauge::image::plain, bug_knob_value), knob(2108, 25, gauge::image::plain, course_knob_value),
        gauge::icon(2109, 20, 20, hidden_plain), gauge::icon(2110, 20, 34, hidden_plain),
        strip(2111, 20, 20, hidden_plain, 10, cb.dme[0]), strip(2111, 30, 20, hidden_plain, 10, cb.dme[1]),
        strip(2111, 40, 20, hidden_plain, 10, cb.dme[2]), gauge::icon(2112, 20, 34, hidden_plain),
        strip(2113, 160, 20, gauge::image::plain, 4, cb.course[0]),
        strip(2114, 170, 20, gauge::image::plain, 10, cb.course[1]),
        strip(2114, 180, 20, gauge::image::plain, 10, cb.course[2]),
        gauge::icon(2115, 95, 95, gauge::image::plain),
        instrument::plain_needle({2116, 105, 105, 6, 90, gauge::image::plain, 0, bug_angle_value}),
        gauge::icon(2117, 170, 70, hidden_plain),
        strip(2118, 175, 45, gauge::image::plain, 12, gs_pointer_value),
        gauge::icon(2119, 175, 45, hidden_plain),
        gauge::sprite({2120, 105, 105, 2, 40, gauge::image::plain, 0, 0, 0, deviation_value, nullptr,
                       course_angle_value}),
        course_needle(2121, hidden_plain), course_needle(2122, hidden_plain), course_needle(2123, hidden_plain),
        course_needle(2124, gauge::image::plain),
        gauge::sprite({2125, 105, 105, 90, 90, gauge::image::plain, 0, 0, 0, nullptr, nullptr, card_value}),
        gauge::static_image(2100, 0, 0, gauge::image::plain));
}

// The position in this list is the area number hsi_click receives, so the order must match
// HsiArea. The knob areas repeat while the button is held; the DME selector takes single clicks,
// so that one press moves it one place.
constexpr auto knob_areas = gauge::areas(
    gauge::area(5, 165, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(25, 165, 20, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(5, 185, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(25, 185, 20, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(165, 165, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(185, 165, 20, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(165, 185, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(185, 185, 20, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(15, 15, 40, 30, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

// Both gauges use the same click handler and the same areas, so either face works the one set of
// knobs and the one selector.
ZT6K_GAUGE(hsi_zt6k, hsi_callback, hsi_click, face_elements(hsi_face_callbacks), knob_areas);
ZT6K_GAUGE(hsimini_zt6k, hsimini_callback, hsi_click, face_elements(repeater_face_callbacks), knob_areas);
