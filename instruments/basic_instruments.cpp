// The basic flight instruments, each a gauge with its own frame: the
// vertical-speed indicator vormelik vsi_zt6k (which publishes `vsi_fpm` for the
// cabin pressurisation and the ground-proximity warning), the Mach meter
// vormelik mach_zt6k, the turn-and-slip indicator vormelik turn_zt6k, the
// standby horizon vormelik horiz_sec_zt6k with its own gyro that topples
// without power and re-erects, the overspeed warning vormelik vmo_zt6k with its
// rattle, and the accelerometer vormelik acceler_zt6k.
//
// Reads `mv_vertical_speed_raw`, `mv_indicated_airspeed`, `mv_mach_raw`,
// `mv_fail_mach_ind`, `mv_turn_rate`, `mv_slip_ball`, `mv_fail_turn_ind`,
// `mv_bank_deg`, `mv_pitch_deg`, `mv_fail_attitude_a`, `mv_fail_attitude_b`,
// `mv_g_force_raw`, `elec_dc_powered`, `elec_ac_ess1_powered`,
// `elec_ac_ess2_powered`, `elec_tadg_powered`, `light_panel_sw`,
// `elec_pp42_powered`, `elec_dc_ess_powered`. Writes `vsi_fpm`. Sound: CRECELLE.
#include "instruments/basic_instruments.h"

#include <cstdint>

#include "instruments/instrument_parts.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

// State at file scope joins the two halves of a gauge: its callback works the values out on
// PANEL_SERVICE_PRE_UPDATE, and the element callbacks return them for drawing.
uint8_t ovsp_warning_on = 0;
// The needle chases the target, so a jump in Mach or the end of a failure shows as a climb over
// several frames.
double mach_needle_value = 0.0, mach_target = 0.0;
double turn_needle_value = 0.0;
double slip_ball_x = 0.0, slip_ball_y = 0.0;
int32_t stby_knob_offset = 0;
double stby_index_value = 10.0;
double stby_bank_shown = 0.0, stby_pitch_shown = 0.0;
// Set on a frame without power and cleared when the card has caught up with the real attitude.
// Even a single dead frame therefore sends the card through re-erection. Bank and pitch keep
// separate latches because they catch up at different times.
uint8_t stby_bank_toppled = 0, stby_pitch_toppled = 0;
double accel_value = 1.0;

// Looks the variable up before reading it, and counts exactly 1 as set. Callers that place it
// after || skip the lookup when the left side already decides the result.
bool host_flag_set(MODULE_VAR& v) {
    host::lookup(v);
    return mv_int(v) == 1;
}

// ---------------------------------------------------------------- vertical speed

double vsi_needle(ELEMENT_HEADER*) { return instrument::clamp_in_place(vsi_fpm, -6000.0, 6000.0); }

// Has no power or failure condition, so the published rate keeps following the host whatever the
// electrics do. A raw 1280 gives 5, then 16.405, then 984.3 feet a minute.
void vsi_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_vertical_speed_raw);
    vsi_fpm = mv_value(mv_vertical_speed_raw) / 256 * 3.281 * 60;
}

// ---------------------------------------------------------------- Mach

double mach_needle(ELEMENT_HEADER*) { return instrument::clamp_in_place(mach_needle_value, 0.0, 1000.0); }

void mach_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_mach_raw);
    const double m = mv_value(mv_mach_raw);
    // The scale does not start from zero: just above a raw 3000 the target jumps from 0 to about
    // 145, and a raw 10000 gives 495.
    mach_target = m > 3000 ? m / 20 - 5 : 0.0;
    // A failed indicator runs down by 10 a frame and stops at 0. Otherwise a rise is limited to 10
    // a frame, while a fall is followed at once. From 0 to a target of 495 the needle takes 49
    // steps to 490 and lands on 495 in the next frame.
    if (host_flag_set(mv_fail_mach_ind))
        mach_needle_value = mach_needle_value > 10 ? mach_needle_value - 10 : 0.0;
    else if (mach_needle_value < mach_target - 10)
        mach_needle_value += 10;
    else
        mach_needle_value = mach_target;
}

// ---------------------------------------------------------------- turn and slip

enum TurnElement : unsigned { slip_ball, turn_needle, turn_flag, turn_background };

double slip_x(ELEMENT_HEADER*) { return slip_ball_x; }
double slip_y(ELEMENT_HEADER*) { return slip_ball_y; }
double turn_value(ELEMENT_HEADER*) { return instrument::clamp_in_place(turn_needle_value, -1200.0, 1200.0); }

void turn_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Both essential AC buses must be live; losing either one counts as a power loss.
    const bool powered = elec_ac_ess1_powered == 1 && elec_ac_ess2_powered == 1;
    if (powered) {
        host::lookup(mv_turn_rate);
        turn_needle_value = mv_value(mv_turn_rate);
    } else {
        // Without power the needle returns to centre by 100 a frame from either side. The last 100
        // are dropped in one go so that it cannot swing past zero: 350, 250, 150, 50, 0.
        turn_needle_value = turn_needle_value > 100 ? turn_needle_value - 100
                          : turn_needle_value < -100 ? turn_needle_value + 100 : 0.0;
    }
    // The ball needs no power, so it is updated outside the branch above.
    host::lookup(mv_slip_ball);
    slip_ball_x = mv_value(mv_slip_ball);
    // The square lifts the ball equally on both sides, along a curved tube: an x of 60 or -60
    // gives a y of 12.
    slip_ball_y = slip_ball_x * slip_ball_x / 300;
    element_set_visible(gauge, turn_flag, !powered || host_flag_set(mv_fail_turn_ind));
}

// ---------------------------------------------------------------- standby horizon

enum HorizonElement : unsigned {
    // The values index the element list of horiz_sec_zt6k in element_set_visible, so the order
    // here and there must stay the same.
    night_knob, night_picture, day_knob, day_picture, horizon_flag, aircraft_index, bank_card, pitch_card,
    horizon_background,
};

double knob_value(ELEMENT_HEADER*) { return instrument::clamp_in_place<int32_t>(stby_knob_offset, -10, 10); }
// The index moves vertically only, so its x stays constant.
double index_x(ELEMENT_HEADER*) { return 1.0; }
double index_y(ELEMENT_HEADER*) { return stby_index_value; }
double bank_value(ELEMENT_HEADER*) { return stby_bank_shown; }
double pitch_value(ELEMENT_HEADER*) { return instrument::clamp_in_place(stby_pitch_shown, -43.0, 43.0); }

// The left half of the knob raises the index although its cursor points down.
int32_t horizon_click(int area, uint32_t) {
    // The limits of -10 and 10 keep the index, which is this offset plus 10, between 0 and 20. The
    // knob turns with or without power.
    if (area == 0 && stby_knob_offset < 10) ++stby_knob_offset;
    if (area == 1 && stby_knob_offset > -10) --stby_knob_offset;
    return 0;
}

void erect_bank(double b, bool powered) {
    double& s = stby_bank_shown;
    if (powered && !stby_bank_toppled) {
        s = b;
    } else if (powered) {
        // Re-erection: the card creeps a degree a frame and snaps on once within 2 degrees.
        if (b >= -180 && b < -32.5) {
            // Catching the real bank also clears the latch, and from the next powered frame the
            // card follows directly.
            if (s >= b - 2)
                s = b, stby_bank_toppled = 0;
            else
                s -= 1;
        } else if (b >= 150 && b < 180) {
            // Steep right bank: the card keeps turning round and never catches it.
            s -= 1;
            // Carries the turn across the half circle, so the card goes on from 179.9 instead of
            // running below -180.
            if (s <= -180) s = 179.9;
        } else if (b <= -27.5 || s >= b - 2) {
            // A bank from -32.5 to -27.5 lies within 2.5 degrees of the rest position at -30, so
            // it is taken over without creeping.
            s = b, stby_bank_toppled = 0;
        } else {
            // From rest at -30 with wings level, 28 frames bring the card to -2, and the next one
            // snaps it to 0.
            s += 1;
        }
    } else {
        // Toppling: a degree a frame to a rest at -30 bank.
        stby_bank_toppled = 1;
        // The card takes the way round that its side of 150 decides. From 10 it steps down to -28
        // and then settles at -30. From 160 it climbs to 180, changes to -180 and climbs on to -32
        // before settling. The last branch catches the band from -32 to -28, so the steps of 1
        // cannot hunt around the rest value.
        if (s > -28 && s <= 150)
            s -= 1;
        else if (s > 150 && s < 180)
            s += 1;
        else if (s >= 179.9)
            s = -180;
        else if (s >= -180 && s < -32)
            s += 1;
        else
            s = -30;
    }
}

void erect_pitch(double p, bool powered) {
    double& t = stby_pitch_shown;
    if (powered && !stby_pitch_toppled) {
        t = p;
    } else if (powered) {
        if (p > 2.5) {
            // With a pitch of 10 and the card at 0, eight frames bring it to 8, and the ninth
            // snaps it to 10 and clears the latch. The nose on the other side of level mirrors
            // this.
            if (t >= p - 2)
                t = p, stby_pitch_toppled = 0;
            else
                t += 1;
        } else if (p < -2.5) {
            if (t <= p + 2)
                t = p, stby_pitch_toppled = 0;
            else
                t -= 1;
        }
    } else {
        stby_pitch_toppled = 1;
        // Without power the pitch card sinks to level by a degree a frame and drops the last 2
        // degrees at once: 5, 4, 3, 2, 0.
        t = t > 2 ? t - 1 : t < -2 ? t + 1 : 0.0;
    }
}

void horizon_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // All three supplies are needed; the loss of any one topples the gyro.
    const bool powered = elec_ac_ess1_powered == 1 && elec_ac_ess2_powered == 1 && elec_tadg_powered == 1;
    if (stby_index_value >= 0 && stby_index_value <= 20)
        stby_index_value = stby_knob_offset + 10.0;
    else
        stby_index_value = stby_index_value < 0 ? 0.0 : 20.0;
    // A host failure of either attitude source raises the flag but does not reach the cards: the
    // erect functions are given power alone.
    const bool failed = host_flag_set(mv_fail_attitude_a) || host_flag_set(mv_fail_attitude_b);
    element_set_visible(gauge, horizon_flag, failed || !powered);
    host::lookup(mv_bank_deg);
    host::lookup(mv_pitch_deg);
    erect_bank(mv_value(mv_bank_deg), powered);
    erect_pitch(mv_value(mv_pitch_deg), powered);
    // Knob and picture are swapped as a pair, so either the night set or the day set is visible.
    // Either of the two buses is enough for the night set.
    const bool night = light_panel_sw >= 3 && (elec_pp42_powered == 1 || elec_dc_ess_powered == 1);
    element_set_visible(gauge, night_knob, night);
    element_set_visible(gauge, night_picture, night);
    element_set_visible(gauge, day_knob, !night);
    element_set_visible(gauge, day_picture, !night);
}

// ---------------------------------------------------------------- overspeed warning

enum VmoElement : unsigned { overspeed_lamp };

void vmo_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_indicated_airspeed);
    host::lookup(mv_mach_raw);
    // Either limit is enough, and there is no margin for switching off: the warning ends in the
    // first frame below both. A raw Mach of 15600 stands at 775 on the scale of mach_callback. A
    // dead DC bus clears the warning, which also stops the rattle.
    ovsp_warning_on = elec_dc_powered == 1 &&
                      (mv_value(mv_indicated_airspeed) >= 320 || mv_value(mv_mach_raw) >= 15600);
    if (ovsp_warning_on)
        snd_play(snd_crecelle, SND_LOOPING);
    else
        snd_stop(snd_crecelle);
    element_set_visible(gauge, overspeed_lamp, ovsp_warning_on == 1);
}

// ---------------------------------------------------------------- accelerometer

double accel_needle(ELEMENT_HEADER*) { return instrument::clamp_in_place(accel_value, -1.0, 4.0); }

void acceler_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_g_force_raw);
    // A raw 624 gives about 1.0, the value the needle also starts from.
    accel_value = mv_value(mv_g_force_raw) * 0.0016026;
}

// For elements that stay unseen until a callback shows them: the flags and the night set.
constexpr uint32_t hidden_plain = gauge::image::hidden | gauge::image::plain;

// The host eases these needles over a jump in their value instead of snapping
// them: the vertical speed, the accelerometer and the horizon knob.
constexpr int32_t eased_needle = 6;

// The host's own failure of the turn indicator (key 18, action 2) acts on the
// needle, the flag and the face; the slip ball carries no failure.
constexpr FAILURE_RECORD turn_failures[] = {{18, 2}, {0, 0}};

// Assumes a dial whose centre has the same x and y. By default the needle is not eased and carries
// no host failure.
constexpr gauge::ElementSpec dial_needle(uint32_t resource, int32_t centre, ElementCallback value,
                                         int32_t max_speed = 0,
                                         const FAILURE_RECORD* failures = gauge::no_failures) {
    return instrument::plain_needle(
        {resource, centre, centre, 5, 60, gauge::image::plain, 0, value, max_speed, failures});
}

} // namespace

ZT6K_GAUGE(vsi_zt6k, vsi_callback, nullptr,
           gauge::elements(dial_needle(2501, 90, vsi_needle, eased_needle), gauge::static_image(2500, 0, 0, gauge::image::plain)),
           gauge::no_areas);

ZT6K_GAUGE(mach_zt6k, mach_callback, nullptr,
           gauge::elements(dial_needle(2511, 61, mach_needle), gauge::static_image(2510, 0, 0, gauge::image::plain)),
           gauge::no_areas);

// The order must match TurnElement, because turn_callback finds the flag by its place in this
// list.
ZT6K_GAUGE(turn_zt6k, turn_callback, nullptr,
           gauge::elements(gauge::slider(2521, 80, 140, gauge::image::plain, 0, 0, slip_x, slip_y),
                           dial_needle(2522, 90, turn_value, 0, turn_failures),
                           gauge::icon(2523, 60, 40, hidden_plain, turn_failures),
                           gauge::static_image(2520, 0, 0, gauge::image::plain, turn_failures)),
           gauge::no_areas);

// Both knobs read the same offset, so a change between day and night does not move the setting.
// The second sprite takes pitch as well as bank, so it shifts and turns, while the first only
// turns. The click areas come in the order that horizon_click tests: 0 raises, 1 lowers.
ZT6K_GAUGE(horiz_sec_zt6k, horizon_callback, horizon_click,
           gauge::elements(instrument::plain_needle({2531, 150, 300, 10, 10, hidden_plain, 0, knob_value, eased_needle}),
                           gauge::icon(2532, 0, 0, hidden_plain),
                           instrument::plain_needle({2533, 150, 300, 10, 10, gauge::image::plain, 0, knob_value, eased_needle}),
                           gauge::icon(2534, 0, 0, gauge::image::plain),
                           gauge::icon(2535, 40, 40, hidden_plain),
                           gauge::moving_image({2536, 120, 150, gauge::image::plain, 0, 0, 0, 1, 0, 20, index_x,
                                                index_y}),
                           gauge::sprite({2537, 170, 170, 150, 150, gauge::image::plain, 0, 0, 0, nullptr, nullptr,
                                          bank_value}),
                           gauge::sprite({2538, 170, 170, 150, 150, gauge::image::plain, 0, 0, 0, nullptr,
                                          pitch_value, bank_value}),
                           gauge::static_image(2530, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(130, 290, 20, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(150, 290, 20, 30, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

// The lamp is the gauge's sole element, so hiding it leaves nothing of the gauge to draw.
ZT6K_GAUGE(vmo_zt6k, vmo_callback, nullptr, gauge::elements(gauge::static_image(2541, 0, 0, gauge::image::lit_lamp)),
           gauge::no_areas);

ZT6K_GAUGE(acceler_zt6k, acceler_callback, nullptr,
           gauge::elements(dial_needle(2551, 50, accel_needle, eased_needle), gauge::static_image(2550, 0, 0, gauge::image::plain)),
           gauge::no_areas);
