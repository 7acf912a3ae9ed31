// Four small navigation instruments: the radio magnetic indicators
// vormelik vor_zt6k (NAV1 and NAV2 bearings) and vormelik adf_zt6k (ADF 1 and
// ADF 2), each over a card that turns with the heading; the DME indicator
// vormelik dmeinst_zt6k with its own DME 1 / DME 2 selector; and the standby
// compass vormelik compass_zt6k, whose face also switches the ATC window.
//
// Reads `mv_vor1_bearing`, `mv_vor2_bearing`, `mv_heading_deg`,
// `mv_nav1_flags`, `mv_nav2_flags`, `mv_adf1_bearing`, the calculator's ADF 2
// radial, `mv_dme1_distance_nm`, `mv_dme2_distance_nm`, the compass card's own
// heading record, and the supply flags `elec_ac_bus_a_powered`,
// `elec_ac_ess1_powered`, `elec_ac_ess2_powered`, `elec_tadg_powered`,
// `elec_radio1_powered`, `elec_radio2_powered`. Writes `panel_atc_on` (shared
// with the ATC button of the panel overview). Sends `key_atc_on`, `key_atc_off`.
#include <cstdint>
#include <numbers>

#include "contract/host_var_ids.h"
#include "contract/key_events.h"
#include "instruments/digit_drums.h"
#include "instruments/instrument_parts.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "panel/panel_toggles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

double rmi_card_heading = 0.0;
double rmi_ptr1_val = 90.0, rmi_ptr2_val = 90.0;
double adfind_card_heading = 0.0;
double adfind_ptr1_val = 90.0, adfind_ptr2_val = 90.0;
double adfind_adf2_rad = 0.0, adfind_adf2_deg = 0.0;
uint8_t dmeinst_sel = 1;
uint8_t dmeinst_no_data = 0;
double dmeinst_distance_nm = 0.0;
OdometerDigits<3> dmeinst_digits{};

enum RmiElement : unsigned { pointer_1, pointer_2, rmi_card, rmi_face };
enum DmeElement : unsigned { dme2_label, miles_label, no_data_shutter, dme_hundreds, dme_tens, dme_units, dme_face };

// A pointer at rest reads 0; a needle value v shows a relative bearing of v + 90.
double pointer_from_bearing(double b) { return b < 90 ? b - 90 + 360 : b - 90; }

bool card_powered() { return elec_ac_bus_a_powered == 1 && elec_tadg_powered == 1; }

// ---------------------------------------------------------------- element callbacks

template <double& v>
double stored(ELEMENT_HEADER*) { return v; }

double dme_hundreds_value(ELEMENT_HEADER*) { return odometer_digit<2>(dmeinst_digits); }
double dme_tens_value(ELEMENT_HEADER*) { return odometer_digit<1>(dmeinst_digits); }
double dme_units_value(ELEMENT_HEADER*) { return odometer_digit<0>(dmeinst_digits); }

// The card strip runs the other way round from the heading; a heading the
// strip cannot show stands it on its 0 position.
double compass_card_x(ELEMENT_HEADER* e) {
    const auto* card = reinterpret_cast<const ELEMENT_MOVING_IMAGE_REC*>(e);
    const double c = 360.0 - mv_value(card->source_x);
    return c >= 0.0 && c <= 360.0 ? c : 0.0;
}
double compass_card_y(ELEMENT_HEADER*) { return 1.0; }

// ---------------------------------------------------------------- mouse callbacks

int32_t dme_click(int, uint32_t) {
    dmeinst_sel = dmeinst_sel == 2 ? 1 : 2;
    return 0;
}

int32_t compass_click(int, uint32_t) {
    switch_atc();
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

// A VOR pointer parks while its receiver is tuned to a localizer or glideslope.
double vor_pointer(MODULE_VAR& flags, MODULE_VAR& bearing, uint8_t radio_powered) {
    if (elec_ac_ess1_powered != 1 || radio_powered != 1) return 0.0;
    host::lookup(flags);
    if (modvar_bit_test(flags, 0x80) || modvar_bit_test(flags, 0x40)) return 0.0;
    return pointer_from_bearing(mv_value(bearing));
}

void vor_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_vor1_bearing);
    host::lookup(mv_vor2_bearing);
    host::lookup(mv_heading_deg);
    if (card_powered()) rmi_card_heading = mv_value(mv_heading_deg);
    rmi_ptr1_val = vor_pointer(mv_nav1_flags, mv_vor1_bearing, elec_radio1_powered);
    rmi_ptr2_val = vor_pointer(mv_nav2_flags, mv_vor2_bearing, elec_radio2_powered);
}

void adf_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_adf1_bearing);
    host::lookup(mv_heading_deg);
    if (card_powered()) adfind_card_heading = mv_value(mv_heading_deg);
    adfind_ptr1_val = elec_ac_ess2_powered == 1 && elec_radio1_powered == 1
                          ? pointer_from_bearing(mv_value(mv_adf1_bearing))
                          : 0.0;
    if (elec_ac_ess2_powered == 1 && elec_radio2_powered == 1) {
        host::execute_calculator_code("(A:ADF Radial:2,radians)", &adfind_adf2_rad);
        adfind_adf2_deg = adfind_adf2_rad * 180.0 / std::numbers::pi;
        adfind_ptr2_val = pointer_from_bearing(adfind_adf2_deg);
    } else {
        adfind_ptr2_val = 0.0;
    }
}

void dmeinst_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // The shutter shows what the previous frame found.
    element_set_visible(gauge, no_data_shutter, dmeinst_no_data == 1);
    const bool second = dmeinst_sel == 2;
    element_set_visible(gauge, dme2_label, second);
    element_set_visible(gauge, miles_label, !second);
    MODULE_VAR& distance = second ? mv_dme2_distance_nm : mv_dme1_distance_nm;
    const uint8_t radio = second ? elec_radio2_powered : elec_radio1_powered;
    host::lookup(distance);
    const double d = mv_value(distance);
    if (d >= 0.0 && radio == 1 && elec_tadg_powered == 1) {
        dmeinst_distance_nm = d;
        dmeinst_no_data = 0;
    } else {
        dmeinst_distance_nm = 0.0;
        dmeinst_no_data = 1;
    }
    if (elec_ac_ess1_powered == 1 && elec_tadg_powered == 1) odometer_update(dmeinst_distance_nm, dmeinst_digits);
}

// ---------------------------------------------------------------- records

// The host eases the pointers round when a bearing jumps (a station tuned,
// a pointer parked) instead of snapping them there.
constexpr int32_t pointer_speed = 6;

// The host's own compass failure (key 12, action 1) acts on the card alone.
constexpr FAILURE_RECORD compass_failures[] = {{12, 1}, {0, 0}};

constexpr auto rmi_elements(uint32_t base, ElementCallback ptr1, ElementCallback ptr2, ElementCallback card) {
    return gauge::elements(
        instrument::plain_needle({base + 1, 90, 90, 5, 70, gauge::image::plain, 0, ptr1, pointer_speed}),
        instrument::plain_needle({base + 2, 90, 90, 5, 70, gauge::image::plain, 0, ptr2, pointer_speed}),
        gauge::sprite({base + 3, 90, 90, 80, 80, gauge::image::plain, 0, 0, 0, nullptr, nullptr, card}),
        gauge::static_image(base, 0, 0, gauge::image::plain));
}

constexpr gauge::ElementSpec counter_drum(int32_t x, ElementCallback value) {
    return gauge::moving_image({2402, x, 20, gauge::image::plain, 0, 0, 0, 1, 0, 10, drum_fixed_x, value});
}

} // namespace

ZT6K_GAUGE(vor_zt6k, vor_callback, nullptr,
           rmi_elements(2300, stored<rmi_ptr1_val>, stored<rmi_ptr2_val>, stored<rmi_card_heading>), gauge::no_areas);

ZT6K_GAUGE(adf_zt6k, adf_callback, nullptr,
           rmi_elements(2350, stored<adfind_ptr1_val>, stored<adfind_ptr2_val>, stored<adfind_card_heading>),
           gauge::no_areas);

ZT6K_GAUGE(dmeinst_zt6k, dmeinst_callback, dme_click,
           gauge::elements(gauge::icon(2403, 20, 40, gauge::image::hidden | gauge::image::plain),
                           gauge::icon(2404, 20, 40, gauge::image::plain),
                           gauge::icon(2405, 20, 20, gauge::image::hidden | gauge::image::plain),
                           counter_drum(30, dme_hundreds_value), counter_drum(45, dme_tens_value),
                           counter_drum(60, dme_units_value),
                           gauge::static_image(2400, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(15, 15, 100, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)));

ZT6K_GAUGE(compass_zt6k, nullptr, compass_click,
           gauge::elements(gauge::moving_image({2451, 10, 20, gauge::image::plain, var_compass_heading, 0, 0, 360, 0,
                                                1, compass_card_x, compass_card_y, compass_failures}),
                           gauge::static_image(2450, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 118, 80, CURSOR_HAND, MOUSE_LEFTSINGLE)),
           .help_id = 0xAB77);
