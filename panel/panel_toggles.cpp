// The panel-window toggles: sixteen small gauges on the main panel, each a
// click area that opens, closes or toggles one panel window or a pair of them.
// Their pictures are invisible in normal use and appear only while the
// click-area display (`panel_show_click_areas`) is on; the areas work either way.
//
// Reads `panel_show_click_areas`. The left-hand area of the electrical toggle
// also acknowledges the right fuel-temperature warning, whose lamp has no
// click area of its own: it writes `warn_rh_fuel_temp_state`,
// `fuel_rh_temp_low_test`, `fuel_rh_temp_high_test` and `warn_active_code`.
// The toggle picture of `vormelik toggle_pan_tadg` is handled by the master
// frame logic, and the GPS toggle carries the autopilot-disconnect lamp.
#include "guidance/ap_disconnect_warning.h"
#include "instruments/central_warning.h"
#include "instruments/warning_lights.h"
#include "panel/panel_toggles.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "contract/key_events.h"
#include "panel/master_frame.h"
#include "contract/panel_windows.h"

namespace {

// ---------------------------------------------------------------- click table

// How a click switches its windows. Clicks through the host's service hand its
// result back as their own; clicks through key events return 0.
enum class WindowSwitch : uint8_t {
    toggle_service, // panel_window_toggle with the first ident
    toggle_events,  // key_panel_window_toggle with each ident
    close_events,   // key_panel_window_close with each ident
};

struct ToggleClick {
    WindowSwitch how;
    uint32_t first;
    uint32_t second; // 0: a single window
    bool acknowledges_rh_fuel_temp;
};

// One entry per child area of the sixteen gauges; the index is the area's
// callback id, so each area's behaviour reads in one line.
enum ClickId : int {
    click_tadg,
    click_clock,
    click_gps,
    click_ap,
    click_gear,
    click_elec_right,
    click_elec_left,
    click_elec2,
    click_up2,
    click_up22,
    click_up3,
    click_up32,
    click_ped,
    click_ped2,
    click_fuel,
    click_fuel2,
    click_fail,
    click_count,
};

constexpr ToggleClick toggle_clicks[click_count] = {
    /* tadg       */ {WindowSwitch::toggle_events, panel_win_tadg_batt_1, panel_win_tadg_batt_2, false},
    /* clock      */ {WindowSwitch::toggle_service, panel_win_clock, 0, false},
    /* gps        */ {WindowSwitch::toggle_service, panel_win_gps, 0, false},
    /* ap         */ {WindowSwitch::toggle_service, panel_win_autopilot, 0, false},
    /* gear       */ {WindowSwitch::toggle_service, panel_win_gear_ind, 0, false},
    /* elec right */ {WindowSwitch::toggle_service, panel_win_electrical, 0, false},
    /* elec left  */ {WindowSwitch::toggle_events, panel_win_hyd_servos_1, panel_win_hyd_servos_2, true},
    /* elec2      */ {WindowSwitch::toggle_service, panel_win_electrical, 0, false},
    /* up2        */ {WindowSwitch::toggle_service, panel_win_upper2, 0, false},
    /* up22       */ {WindowSwitch::toggle_service, panel_win_upper2, 0, false},
    /* up3        */ {WindowSwitch::toggle_service, panel_win_upper3, 0, false},
    /* up32       */ {WindowSwitch::toggle_service, panel_win_upper3, 0, false},
    /* ped        */ {WindowSwitch::toggle_service, panel_win_pedestal, 0, false},
    /* ped2       */ {WindowSwitch::close_events, panel_win_pedestal, panel_win_adf2_com2, false},
    /* fuel       */ {WindowSwitch::toggle_service, panel_win_fuel, 0, false},
    /* fuel2      */ {WindowSwitch::toggle_service, panel_win_fuel, 0, false},
    /* fail       */ {WindowSwitch::toggle_events, panel_win_failures, 0, false},
};

// The service switches one window; a pair always goes through key events.
constexpr bool service_clicks_switch_one_window() {
    for (const ToggleClick& c : toggle_clicks)
        if (c.how == WindowSwitch::toggle_service && c.second != 0) return false;
    return true;
}
static_assert(service_clicks_switch_one_window());

// ------------------------------------------------------------------- pictures

constexpr uint32_t hidden_picture = 0x40000003;

constexpr uint32_t pic_toggle_tadg = 3000;
constexpr uint32_t pic_toggle_clock = 3001;
constexpr uint32_t pic_toggle_gps = 3002;
constexpr uint32_t pic_toggle_ap = 3003;
constexpr uint32_t pic_toggle_gear = 3004;
constexpr uint32_t pic_toggle_elec = 3005;
constexpr uint32_t pic_toggle_elec2 = 3006;
constexpr uint32_t pic_toggle_up2 = 3007;
constexpr uint32_t pic_toggle_up22 = 3008;
constexpr uint32_t pic_toggle_up3 = 3009;
constexpr uint32_t pic_toggle_up32 = 3010;
constexpr uint32_t pic_toggle_ped = 3011;
constexpr uint32_t pic_toggle_ped2 = 3012;
constexpr uint32_t pic_toggle_fuel = 3013;
constexpr uint32_t pic_toggle_fuel2 = 3014;
constexpr uint32_t pic_toggle_fail = 3015;
constexpr uint32_t pic_ap_disconnect_lamp = 3016;

constexpr int32_t toggle_height = 40;

int32_t toggle_click(int id, uint32_t flags);

template <int Id>
constexpr gauge::AreaSpec toggle_area(int32_t x, int32_t width) {
    return {x, 0, width, toggle_height, CURSOR_HAND, MOUSE_LEFTSINGLE, gauge::area_callback<toggle_click, Id>};
}

// A toggle with one picture, its background, hidden until the click-area
// display is switched on.
constexpr gauge::ElementSpec toggle_picture(uint32_t resource) {
    return gauge::static_image(resource, 0, 0, hidden_picture);
}

// -------------------------------------------------------------- element records

extern gauge::Records<1, 1> toggle_pan_tadg_records;
constinit gauge::Records<1, 1> toggle_pan_tadg_records = gauge::records<1, 1>(
    &toggle_pan_tadg_records, &toggle_pan_tadg_gauge, {toggle_picture(pic_toggle_tadg)},
    {toggle_area<click_tadg>(0, 70)}, "display/hide tadg & batt switch panel");

extern gauge::Records<1, 1> toggle_pan_clock_records;
constinit gauge::Records<1, 1> toggle_pan_clock_records = gauge::records<1, 1>(
    &toggle_pan_clock_records, &toggle_pan_clock_gauge, {toggle_picture(pic_toggle_clock)},
    {toggle_area<click_clock>(0, 70)}, "display/hide clock");

// Element 0 the toggle picture, element 1 the autopilot-disconnect lamp, and a
// background with the toggle's picture that stays hidden for good.
extern gauge::Records<3, 1> toggle_pan_gps_records;
constinit gauge::Records<3, 1> toggle_pan_gps_records = gauge::records<3, 1>(
    &toggle_pan_gps_records, &toggle_pan_gps_gauge,
    {
        gauge::icon(pic_toggle_gps, 0, 0, hidden_picture),
        gauge::icon(pic_ap_disconnect_lamp, 20, 8, hidden_picture),
        gauge::static_image(pic_toggle_gps, 0, 0, hidden_picture),
    },
    {toggle_area<click_gps>(0, 70)}, "display/hide gps panel");

extern gauge::Records<1, 1> toggle_pan_ap_records;
constinit gauge::Records<1, 1> toggle_pan_ap_records = gauge::records<1, 1>(
    &toggle_pan_ap_records, &toggle_pan_ap_gauge, {toggle_picture(pic_toggle_ap)}, {toggle_area<click_ap>(0, 70)},
    "display/hide autopilot only");

extern gauge::Records<1, 1> toggle_pan_gear_records;
constinit gauge::Records<1, 1> toggle_pan_gear_records = gauge::records<1, 1>(
    &toggle_pan_gear_records, &toggle_pan_gear_gauge, {toggle_picture(pic_toggle_gear)},
    {toggle_area<click_gear>(0, 80)}, "display/hide gear ind. panel");

// The right-hand area is declared first; the left-hand one, second, also
// acknowledges the right fuel-temperature warning.
extern gauge::Records<1, 2> toggle_pan_elec_records;
constinit gauge::Records<1, 2> toggle_pan_elec_records = gauge::records<1, 2>(
    &toggle_pan_elec_records, &toggle_pan_elec_gauge, {toggle_picture(pic_toggle_elec)},
    {toggle_area<click_elec_right>(74, 73), toggle_area<click_elec_left>(0, 73)},
    "display/hide electrical or hydraulic/servos panel");

extern gauge::Records<1, 1> toggle_pan_elec2_records;
constinit gauge::Records<1, 1> toggle_pan_elec2_records = gauge::records<1, 1>(
    &toggle_pan_elec2_records, &toggle_pan_elec2_gauge, {toggle_picture(pic_toggle_elec2)},
    {toggle_area<click_elec2>(0, 51)}, "close electrical panel");

extern gauge::Records<1, 1> toggle_pan_up2_records;
constinit gauge::Records<1, 1> toggle_pan_up2_records = gauge::records<1, 1>(
    &toggle_pan_up2_records, &toggle_pan_up2_gauge, {toggle_picture(pic_toggle_up2)},
    {toggle_area<click_up2>(0, 85)}, "display/hide Upper2 panel");

extern gauge::Records<1, 1> toggle_pan_up22_records;
constinit gauge::Records<1, 1> toggle_pan_up22_records = gauge::records<1, 1>(
    &toggle_pan_up22_records, &toggle_pan_up22_gauge, {toggle_picture(pic_toggle_up22)},
    {toggle_area<click_up22>(0, 70)}, "close Upper2 panel");

extern gauge::Records<1, 1> toggle_pan_up3_records;
constinit gauge::Records<1, 1> toggle_pan_up3_records = gauge::records<1, 1>(
    &toggle_pan_up3_records, &toggle_pan_up3_gauge, {toggle_picture(pic_toggle_up3)},
    {toggle_area<click_up3>(0, 85)}, "display/hide Upper3 panel");

extern gauge::Records<1, 1> toggle_pan_up32_records;
constinit gauge::Records<1, 1> toggle_pan_up32_records = gauge::records<1, 1>(
    &toggle_pan_up32_records, &toggle_pan_up32_gauge, {toggle_picture(pic_toggle_up32)},
    {toggle_area<click_up32>(0, 108)}, "close Upper3 panel");

extern gauge::Records<1, 1> toggle_pan_ped_records;
constinit gauge::Records<1, 1> toggle_pan_ped_records = gauge::records<1, 1>(
    &toggle_pan_ped_records, &toggle_pan_ped_gauge, {toggle_picture(pic_toggle_ped)},
    {toggle_area<click_ped>(0, 70)}, "display/hide pedestal panel");

extern gauge::Records<1, 1> toggle_pan_ped2_records;
constinit gauge::Records<1, 1> toggle_pan_ped2_records = gauge::records<1, 1>(
    &toggle_pan_ped2_records, &toggle_pan_ped2_gauge, {toggle_picture(pic_toggle_ped2)},
    {toggle_area<click_ped2>(0, 115)}, "close pedestal panel");

extern gauge::Records<1, 1> toggle_pan_fuel_records;
constinit gauge::Records<1, 1> toggle_pan_fuel_records = gauge::records<1, 1>(
    &toggle_pan_fuel_records, &toggle_pan_fuel_gauge, {toggle_picture(pic_toggle_fuel)},
    {toggle_area<click_fuel>(0, 70)}, "display/hide fuel panel");

extern gauge::Records<1, 1> toggle_pan_fuel2_records;
constinit gauge::Records<1, 1> toggle_pan_fuel2_records = gauge::records<1, 1>(
    &toggle_pan_fuel2_records, &toggle_pan_fuel2_gauge, {toggle_picture(pic_toggle_fuel2)},
    {toggle_area<click_fuel2>(0, 70)}, "close fuel panel");

extern gauge::Records<1, 1> toggle_pan_fail_records;
constinit gauge::Records<1, 1> toggle_pan_fail_records = gauge::records<1, 1>(
    &toggle_pan_fail_records, &toggle_pan_fail_gauge, {toggle_picture(pic_toggle_fail)},
    {toggle_area<click_fail>(0, 70)}, "display/hide failures panel");

// ------------------------------------------------------------- mouse callbacks

// The right fuel-temperature light has no click area of its own; this one
// acknowledges it: every byte still at 1 (warning or test running) becomes 2,
// and the central warning lets go of the fuel-temperature code.
void acknowledge_rh_fuel_temp_warning() {
    for (uint8_t* b : {&warn_rh_fuel_temp_state, &fuel_rh_temp_low_test, &fuel_rh_temp_high_test})
        if (*b == 1) *b = 2;
    constexpr uint8_t fuel_temp_warning_code = 4;
    if (warn_active_code == fuel_temp_warning_code) warn_active_code = 0;
}

int32_t toggle_click(int id, uint32_t) {
    const ToggleClick& c = toggle_clicks[id];
    int32_t result = 0;
    switch (c.how) {
    case WindowSwitch::toggle_service:
        result = host::panel_window_toggle(c.first);
        break;
    case WindowSwitch::toggle_events:
    case WindowSwitch::close_events: {
        const uint32_t event =
            c.how == WindowSwitch::toggle_events ? key_panel_window_toggle : key_panel_window_close;
        host::trigger_key_event(event, c.first);
        if (c.second) host::trigger_key_event(event, c.second);
        break;
    }
    }
    if (c.acknowledges_rh_fuel_temp) acknowledge_rh_fuel_temp_warning();
    return result;
}

// ------------------------------------------------------------ gauge callbacks

void show_toggle_picture(GAUGEHDR* gauge) { element_set_visible(element_at(gauge, 0), panel_show_click_areas == 1); }

void toggle_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_toggle_picture(gauge);
}

void toggle_gps_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_toggle_picture(gauge);
    ap_disconnect_warning_update(gauge);
}

} // namespace

// The master frame logic shows this toggle's picture as its own first step.
constinit GAUGEHDR toggle_pan_tadg_gauge =
    gauge::header("vormelik toggle_pan_tadg", 70, toggle_pan_tadg_records, master_gauge_callback);
constinit GAUGEHDR toggle_pan_clock_gauge =
    gauge::header("vormelik toggle_pan_clock", 70, toggle_pan_clock_records, toggle_callback);
constinit GAUGEHDR toggle_pan_gps_gauge =
    gauge::header("vormelik toggle_pan_gps", 70, toggle_pan_gps_records, toggle_gps_callback);
constinit GAUGEHDR toggle_pan_ap_gauge =
    gauge::header("vormelik toggle_pan_ap", 70, toggle_pan_ap_records, toggle_callback);
constinit GAUGEHDR toggle_pan_gear_gauge =
    gauge::header("vormelik toggle_pan_gear", 80, toggle_pan_gear_records, toggle_callback);
constinit GAUGEHDR toggle_pan_elec_gauge =
    gauge::header("vormelik toggle_pan_elec", 147, toggle_pan_elec_records, toggle_callback);
constinit GAUGEHDR toggle_pan_elec2_gauge =
    gauge::header("vormelik toggle_pan_elec2", 51, toggle_pan_elec2_records, toggle_callback);
constinit GAUGEHDR toggle_pan_up2_gauge =
    gauge::header("vormelik toggle_pan_up2", 85, toggle_pan_up2_records, toggle_callback);
constinit GAUGEHDR toggle_pan_up22_gauge =
    gauge::header("vormelik toggle_pan_up22", 70, toggle_pan_up22_records, toggle_callback);
constinit GAUGEHDR toggle_pan_up3_gauge =
    gauge::header("vormelik toggle_pan_up3", 85, toggle_pan_up3_records, toggle_callback);
constinit GAUGEHDR toggle_pan_up32_gauge =
    gauge::header("vormelik toggle_pan_up32", 108, toggle_pan_up32_records, toggle_callback);
constinit GAUGEHDR toggle_pan_ped_gauge =
    gauge::header("vormelik toggle_pan_ped", 70, toggle_pan_ped_records, toggle_callback);
constinit GAUGEHDR toggle_pan_ped2_gauge =
    gauge::header("vormelik toggle_pan_ped2", 115, toggle_pan_ped2_records, toggle_callback);
constinit GAUGEHDR toggle_pan_fuel_gauge =
    gauge::header("vormelik toggle_pan_fuel", 70, toggle_pan_fuel_records, toggle_callback);
constinit GAUGEHDR toggle_pan_fuel2_gauge =
    gauge::header("vormelik toggle_pan_fuel2", 70, toggle_pan_fuel2_records, toggle_callback);
constinit GAUGEHDR toggle_pan_fail_gauge =
    gauge::header("vormelik toggle_pan_fail", 70, toggle_pan_fail_records, toggle_callback);
