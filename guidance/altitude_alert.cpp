// vormelik setalt_zt6k, the altitude selector (selected altitude on five
// drums, the altimeter setting repeated on four, an OFF flag), and
// vormelik altalert_zt6k, the amber alert light: steady while approaching the
// selected altitude (1000 to 150 ft before it), flashing on a deviation (500
// to 1000 ft beyond it).
//
// Reads `mv_baro_inhg`, `mv_gear_pos_a`, `mv_vertical_speed_raw`,
// `mv_altitude_ft`, the tick counter, `elec_dc_gen_bus_powered`,
// `elec_dc_ess_powered` and `light_night_on`. Nothing else reads the selected
// altitude. No sound.
#include <initializer_list>
#include <cstdint>

#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

// Set by setalt_click in steps of 10 or 100 from 0 to 40000 and read by both gauges. The start
// value, the steps and both limits are multiples of 10, so the units digit is always 0.
uint32_t altsel_selected_ft = 25000;
uint32_t altsel_alt_digits[4] = {0, 0, 0, 0};
double altsel_alt_units = 0.0;
double altsel_baro_x100 = 2991.5;
uint32_t altsel_baro_digits[3] = {0, 0, 0};
double altsel_baro_units = 0.0;
double altsel_drum_pos[8] = {0, 0, 0, 0, 0, 0, 0, 0};
uint8_t altalert_state = 0;
// Marks that a flash cycle is running; cleared when the alert goes off, so the next flashing
// starts with a lit phase.
uint8_t altalert_flash_on = 0;
uint32_t altalert_flash_tick = 0;

// off_flag is 9 because the nine drums take elements 0 to 8; these values must follow the element
// list of setalt_zt6k.
enum SetaltElement : unsigned { off_flag = 9, dark_mask, night_picture, day_picture };
enum AlertState : uint8_t { alert_off, alert_steady, alert_flashing };

constexpr DigitDrumRule baro_drum = digit_drum(10, DrumVariant::plain);
constexpr DigitDrumRule selected_drum = digit_drum(10, DrumVariant::plain).rolling_back_from_full_turn();
constexpr DigitDrumRule selected_jumping_drum = digit_drum(10, DrumVariant::jumping).rolling_back_from_full_turn();

// ---------------------------------------------------------------- element callbacks

double one(ELEMENT_HEADER*) { return 1.0; }

// Feeds the drum's last position in and stores the new one, so the drum turns on from where it
// stood. Digit 0 is the thousands of the setting in hundredths of an inch.
template <unsigned k>
double baro_drum_value(ELEMENT_HEADER*) {
    return altsel_drum_pos[k] = digit_drum_roll(altsel_baro_digits[k], altsel_drum_pos[k], baro_drum);
}
double baro_units_value(ELEMENT_HEADER*) { return altsel_drum_pos[3] = altsel_baro_units; }
template <unsigned k>
double selected_drum_value(ELEMENT_HEADER*) {
    // Hundreds and tens use the jumping rule, the two higher places the plain one.
    constexpr const DigitDrumRule& rule = k >= 2 ? selected_jumping_drum : selected_drum;
    return altsel_drum_pos[4 + k] = digit_drum_roll(altsel_alt_digits[k], altsel_drum_pos[4 + k], rule);
}
double selected_units_value(ELEMENT_HEADER*) {
    return altsel_drum_pos[7] = digit_drum_roll(altsel_alt_units, altsel_drum_pos[7], selected_drum);
}

// ---------------------------------------------------------------- mouse callbacks

int32_t setalt_click(int area, uint32_t) {
    // The limits are tested before the arithmetic because the value is unsigned: 60 less 100 would
    // wrap to over four billion, where this gives 0. From 39950 a step of 100 gives 40000.
    uint32_t& a = altsel_selected_ft;
    switch (area) {
    case 0: a = a > 10 ? a - 10 : 0; break;
    case 1: a = a < 39990 ? a + 10 : 40000; break;
    case 2: a = a > 100 ? a - 100 : 0; break;
    default: a = a < 39900 ? a + 100 : 40000; break;
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

void setalt_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const uint32_t a = altsel_selected_ft;
    uint32_t rest = a;
    // Splits off one decimal place per pass, highest first: 12340 gives 1, 2, 3 and 4, and 0 is
    // left for the units.
    for (uint32_t k = 0, place = 10000; k < 4; ++k, place /= 10) {
        altsel_alt_digits[k] = rest / place;
        rest -= altsel_alt_digits[k] * place;
    }
    altsel_alt_units = static_cast<double>(rest);

    host::lookup(mv_baro_inhg);
    const double b = altsel_baro_x100 = mv_value(mv_baro_inhg) * 100;
    const uint32_t thousands = to_u32(b / 1000);
    const uint32_t hundreds = to_u32((b - thousands * 1000.0) / 100);
    const uint32_t tens = to_u32((b - thousands * 1000.0 - hundreds * 100.0) / 10);
    altsel_baro_digits[0] = thousands;
    altsel_baro_digits[1] = hundreds;
    altsel_baro_digits[2] = tens;
    // With thousands 2, hundreds 9 and tens 9, a setting of 2991.5 leaves 1.5 here, so the last
    // drum can stand between digits.
    altsel_baro_units = b - (thousands * 1000.0 + hundreds * 100.0 + tens * 10.0);

    element_set_visible(gauge, night_picture, light_night_on == 1);
    element_set_visible(gauge, day_picture, light_night_on != 1);
    element_set_visible(gauge, off_flag, elec_dc_gen_bus_powered != 1);
}

// Bands in signed feet: a selected altitude below 1000 ft still has its lower band.
void update_alert_state() {
    for (MODULE_VAR* v : {&mv_gear_pos_a, &mv_vertical_speed_raw, &mv_altitude_ft}) host::lookup(*v);
    // The alert works only with a gear position reading exactly 0 and the generator bus powered;
    // otherwise the state is dropped, so nothing is carried over.
    if (!(mv_value(mv_gear_pos_a) == 0.0 && elec_dc_gen_bus_powered == 1)) {
        altalert_state = alert_off;
        altalert_flash_on = 0;
        return;
    }
    const double a = altsel_selected_ft, h = mv_value(mv_altitude_ft), vs = mv_value(mv_vertical_speed_raw);
    // Level flight has no direction of travel, so the last state stands.
    if (vs == 0.0) return;
    const double dir = vs > 0 ? 1 : -1;
    // Relative to the target in the direction of travel: negative before it, positive beyond.
    const double past = (h - a) * dir;
    // Selected 25000: climbing through 24500 gives -500, so steady; descending through 24400 gives
    // 600, so flashing. Steady is entered from off only, so a flashing alert does not fall back to
    // it. The band edges themselves, and everything from 150 before to 500 beyond, turn the alert
    // off.
    if (-1000 < past && past < -150) {
        if (altalert_state == alert_off) altalert_state = alert_steady;
    } else if (500 < past && past < 1000) {
        altalert_state = alert_flashing;
    } else {
        altalert_state = alert_off;
        altalert_flash_on = 0;
    }
}

void altalert_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Runs before the power test, so the state keeps following the aircraft while the light has no
    // supply.
    update_alert_state();
    constexpr unsigned light = 0;
    if (elec_dc_ess_powered != 1) {
        element_set_visible(gauge, light, false);
        return;
    }
    if (altalert_state == alert_steady) {
        element_set_visible(gauge, light, true);
    } else if (altalert_state == alert_flashing) {
        const double t = tick_now();
        if (altalert_flash_on == 0) {
            element_set_visible(gauge, light, true);
            altalert_flash_tick = to_u32(t);
            altalert_flash_on = 1;
        }
        // One cycle lasts 8 ticks: started at 1000, the light goes out at 1004 and at 1008 comes
        // on again as the next cycle begins. In the first 4 ticks neither branch runs and the
        // light stays as it was.
        if (t >= altalert_flash_tick + 8.0) {
            element_set_visible(gauge, light, true);
            altalert_flash_tick = to_u32(t);
        } else if (t >= altalert_flash_tick + 4.0) {
            element_set_visible(gauge, light, false);
        }
    } else {
        element_set_visible(gauge, light, false);
    }
}

constexpr uint32_t plain = gauge::image::plain;
constexpr uint32_t hidden_plain = gauge::image::hidden | gauge::image::plain;

constexpr gauge::ElementSpec drum(uint32_t resource, int32_t x, int32_t y, ElementCallback value) {
    return gauge::moving_image({resource, x, y, plain, 0, 0, 0, 0, 0, 10, one, value});
}

} // namespace

// The areas follow the case order of setalt_click: down 10, up 10, down 100, up 100.
ZT6K_GAUGE(setalt_zt6k, setalt_callback, setalt_click,
           gauge::elements(drum(4121, 100, 40, baro_drum_value<0>), drum(4121, 110, 40, baro_drum_value<1>),
                           drum(4121, 120, 40, baro_drum_value<2>), drum(4121, 130, 40, baro_units_value),
                           drum(4122, 20, 10, selected_drum_value<0>), drum(4122, 30, 10, selected_drum_value<1>),
                           drum(4122, 40, 10, selected_drum_value<2>), drum(4122, 50, 10, selected_drum_value<3>),
                           drum(4122, 60, 10, selected_units_value), gauge::icon(4123, 80, 10, hidden_plain),
                           gauge::icon(4124, 0, 0, hidden_plain), gauge::icon(4125, 0, 0, hidden_plain),
                           gauge::static_image(4120, 0, 0, plain)),
           gauge::areas(gauge::area(10, 0, 40, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(50, 0, 40, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(10, 20, 40, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(50, 20, 40, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT)),
           .tooltip = "altitude alert setting window");
ZT6K_GAUGE(altalert_zt6k, altalert_callback, nullptr,
           gauge::elements(gauge::static_image(4130, 0, 0, hidden_plain)), gauge::no_areas);
