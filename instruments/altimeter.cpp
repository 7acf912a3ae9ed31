// vormelik alti_old_zt6k: the altimeter. A 100-foot needle (a turn per 1000 ft)
// and a thousands tape, fed by the instrument's AC supply, and the altimeter
// setting twice, in millibars on the upper drums and in inches of mercury
// times 100 on the lower ones, which follow the host's setting at all times.
// Four knob areas step the host's setting by sixteenths of a millibar.
//
// Reads `mv_altitude_ft`, `mv_baro_inhg`, `mv_baro_mb`, `elec_ac_ess2_powered`.
// Sends `key_baro_set` (millibars x 16).
#include <cstdint>

#include "contract/key_events.h"
#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "systems/power_hydraulics/electrical_converters.h"

namespace {

double alti_needle_val = 0.0;
int32_t alti_thousands_ft = 0;
double alti_tape_pos = 50.0;
double alti_baro_mb = 1013.0;
double alti_baro_inhg_x100 = 2991.5;

// One setting on three rolling drums and a continuous units drum.
struct SettingDrums {
    uint32_t target[3] = {0, 0, 0}; // thousands, hundreds, tens
    double position[3] = {0, 0, 0};
    double units = 0.0;

    void show(double value) {
        const uint32_t t = to_u32(value / 1000);
        const uint32_t h = to_u32((value - 1000.0 * t) / 100);
        const uint32_t d = to_u32((value - 1000.0 * t - 100.0 * h) / 10);
        target[0] = t, target[1] = h, target[2] = d;
        units = value - (1000.0 * t + 100.0 * h + 10.0 * d);
    }
};

SettingDrums millibar_drums, inhg_drums;

constexpr DigitDrumRule setting_drum = digit_drum(10, DrumVariant::plain);

// ---------------------------------------------------------------- element callbacks

double needle_value(ELEMENT_HEADER*) { return alti_needle_val; }

template <SettingDrums& drums, unsigned k>
double setting_digit(ELEMENT_HEADER*) {
    return drums.position[k] = digit_drum_roll(drums.target[k], drums.position[k], setting_drum);
}
template <SettingDrums& drums>
double setting_units(ELEMENT_HEADER*) { return drums.units; }

// The stored tape position may leave the strip; only the drawing is limited.
double tape_value(ELEMENT_HEADER*) { return alti_tape_pos < 0.0 ? 0.0 : alti_tape_pos > 51.0 ? 51.0 : alti_tape_pos; }

// ---------------------------------------------------------------- mouse callbacks

struct SettingStep {
    double limit;   // no step beyond it
    bool up;
    double sixteenths;
};

// Small steps in the upper row, large in the lower; each holds the setting
// inside the host's range.
constexpr SettingStep setting_steps[] = {{739, false, 1}, {1053, true, 1}, {749, false, 10}, {1043, true, 10}};

int32_t alti_click(int area, uint32_t) {
    if (area < 0 || area > 3 || elec_ac_ess2_powered != 1) return 0;
    host::lookup(mv_baro_mb);
    const double m = mv_value(mv_baro_mb);
    const SettingStep& s = setting_steps[area];
    if (s.up ? m < s.limit : m > s.limit)
        host::trigger_key_event(key_baro_set, to_u32(m * 16 + (s.up ? s.sixteenths : -s.sixteenths)));
    return 0;
}

// ---------------------------------------------------------------- gauge callback

void alti_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_altitude_ft);
    const double a = mv_value(mv_altitude_ft);
    if (elec_ac_ess2_powered == 1) {
        alti_thousands_ft = to_i32(a / 1000);
        alti_needle_val = a / 10 - 100.0 * alti_thousands_ft;
        alti_tape_pos = a < -1000 ? 51.0 : a < 50000 ? 50 - a / 1000 : 0.0;
    }
    host::lookup(mv_baro_inhg);
    alti_baro_inhg_x100 = mv_value(mv_baro_inhg) * 100;
    inhg_drums.show(alti_baro_inhg_x100);
    host::lookup(mv_baro_mb);
    alti_baro_mb = mv_value(mv_baro_mb);
    millibar_drums.show(alti_baro_mb);
}

// 3.6 degrees a unit: 0 and +-100 at the top, +-50 at the bottom.
constexpr NONLINEARITY hundred_feet_scale[] = {
    {0, 0, -100, -360}, {0, 0, -90, -324}, {0, 0, -80, -288}, {0, 0, -70, -252}, {0, 0, -60, -216},
    {0, 0, -50, -180},  {0, 0, -40, -144}, {0, 0, -30, -108}, {0, 0, -20, -72},  {0, 0, -10, -36},
    {0, 0, 0, 0},       {0, 0, 10, 36},    {0, 0, 20, 72},    {0, 0, 30, 108},   {0, 0, 40, 144},
    {0, 0, 50, 180},    {0, 0, 60, 216},   {0, 0, 70, 252},   {0, 0, 80, 288},   {0, 0, 90, 324},
    {0, 0, 100, 360}};

constexpr gauge::ElementSpec drum(int32_t x, int32_t y, double range, ElementCallback value) {
    return gauge::moving_image({2201, x, y, gauge::image::plain, 0, 0, 0, 1, 0, range, drum_fixed_x, value});
}

} // namespace

ZT6K_GAUGE(alti_old_zt6k, alti_callback, alti_click,
           gauge::elements(gauge::needle({2202, 96, 96, 6, 80, gauge::image::plain, 0, needle_value}, hundred_feet_scale),
                           drum(70, 30, 10, setting_digit<millibar_drums, 0>),
                           drum(82, 30, 10, setting_digit<millibar_drums, 1>),
                           drum(94, 30, 10, setting_digit<millibar_drums, 2>),
                           drum(106, 30, 10, setting_units<millibar_drums>),
                           drum(70, 150, 10, setting_digit<inhg_drums, 0>),
                           drum(82, 150, 10, setting_digit<inhg_drums, 1>),
                           drum(94, 150, 10, setting_digit<inhg_drums, 2>),
                           drum(106, 150, 10, setting_units<inhg_drums>),
                           drum(60, 90, 51, tape_value),
                           gauge::static_image(2200, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(150, 150, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(170, 150, 20, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(150, 170, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(170, 170, 20, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT)));
