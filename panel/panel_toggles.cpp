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

void switch_atc() {
    if (panel_atc_on == 1) {
        host::trigger_key_event(key_atc_off, 0);
        panel_atc_on = 0;
    } else {
        host::trigger_key_event(key_atc_on, 0);
        panel_atc_on = 1;
    }
}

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

// A toggle with one picture, its background, hidden until the click-area
// display is switched on.
constexpr gauge::ElementSpec toggle_picture(uint32_t resource) {
    return gauge::static_image(resource, 0, 0, gauge::image::lamp);
}

constexpr gauge::AreaSpec toggle_area(int32_t x, int32_t width) {
    return gauge::area(x, 0, width, toggle_height, CURSOR_HAND, MOUSE_LEFTSINGLE);
}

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

// A toggle gauge's areas are the click-table entries from its first one on.
template <ClickId First>
int32_t toggle_click_from(int area, uint32_t flags) {
    return toggle_click(First + area, flags);
}

// ------------------------------------------------------------ gauge callbacks

void show_toggle_picture(GAUGEHDR* gauge) { element_set_visible(gauge, 0, panel_show_click_areas == 1); }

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
ZT6K_GAUGE(toggle_pan_tadg, master_gauge_callback, toggle_click_from<click_tadg>,
           gauge::elements(toggle_picture(pic_toggle_tadg)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide tadg & batt switch panel");

ZT6K_GAUGE(toggle_pan_clock, toggle_callback, toggle_click_from<click_clock>,
           gauge::elements(toggle_picture(pic_toggle_clock)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide clock");

// Element 0 the toggle picture, element 1 the autopilot-disconnect lamp, and a
// background with the toggle's picture that stays hidden for good.
ZT6K_GAUGE(toggle_pan_gps, toggle_gps_callback, toggle_click_from<click_gps>,
           gauge::elements(gauge::icon(pic_toggle_gps, 0, 0, gauge::image::lamp),
                           gauge::icon(pic_ap_disconnect_lamp, 20, 8, gauge::image::lamp),
                           gauge::static_image(pic_toggle_gps, 0, 0, gauge::image::lamp)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide gps panel");

ZT6K_GAUGE(toggle_pan_ap, toggle_callback, toggle_click_from<click_ap>,
           gauge::elements(toggle_picture(pic_toggle_ap)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide autopilot only");

ZT6K_GAUGE(toggle_pan_gear, toggle_callback, toggle_click_from<click_gear>,
           gauge::elements(toggle_picture(pic_toggle_gear)),
           gauge::areas(toggle_area(0, 80)),
           .tooltip = "display/hide gear ind. panel");

// The right-hand area is declared first; the left-hand one, second, also
// acknowledges the right fuel-temperature warning.
ZT6K_GAUGE(toggle_pan_elec, toggle_callback, toggle_click_from<click_elec_right>,
           gauge::elements(toggle_picture(pic_toggle_elec)),
           gauge::areas(toggle_area(74, 73), toggle_area(0, 73)),
           .tooltip = "display/hide electrical or hydraulic/servos panel");

ZT6K_GAUGE(toggle_pan_elec2, toggle_callback, toggle_click_from<click_elec2>,
           gauge::elements(toggle_picture(pic_toggle_elec2)),
           gauge::areas(toggle_area(0, 51)),
           .tooltip = "close electrical panel");

ZT6K_GAUGE(toggle_pan_up2, toggle_callback, toggle_click_from<click_up2>,
           gauge::elements(toggle_picture(pic_toggle_up2)),
           gauge::areas(toggle_area(0, 85)),
           .tooltip = "display/hide Upper2 panel");

ZT6K_GAUGE(toggle_pan_up22, toggle_callback, toggle_click_from<click_up22>,
           gauge::elements(toggle_picture(pic_toggle_up22)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "close Upper2 panel");

ZT6K_GAUGE(toggle_pan_up3, toggle_callback, toggle_click_from<click_up3>,
           gauge::elements(toggle_picture(pic_toggle_up3)),
           gauge::areas(toggle_area(0, 85)),
           .tooltip = "display/hide Upper3 panel");

ZT6K_GAUGE(toggle_pan_up32, toggle_callback, toggle_click_from<click_up32>,
           gauge::elements(toggle_picture(pic_toggle_up32)),
           gauge::areas(toggle_area(0, 108)),
           .tooltip = "close Upper3 panel");

ZT6K_GAUGE(toggle_pan_ped, toggle_callback, toggle_click_from<click_ped>,
           gauge::elements(toggle_picture(pic_toggle_ped)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide pedestal panel");

ZT6K_GAUGE(toggle_pan_ped2, toggle_callback, toggle_click_from<click_ped2>,
           gauge::elements(toggle_picture(pic_toggle_ped2)),
           gauge::areas(toggle_area(0, 115)),
           .tooltip = "close pedestal panel");

ZT6K_GAUGE(toggle_pan_fuel, toggle_callback, toggle_click_from<click_fuel>,
           gauge::elements(toggle_picture(pic_toggle_fuel)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide fuel panel");

ZT6K_GAUGE(toggle_pan_fuel2, toggle_callback, toggle_click_from<click_fuel2>,
           gauge::elements(toggle_picture(pic_toggle_fuel2)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "close fuel panel");

ZT6K_GAUGE(toggle_pan_fail, toggle_callback, toggle_click_from<click_fail>,
           gauge::elements(toggle_picture(pic_toggle_fail)),
           gauge::areas(toggle_area(0, 70)),
           .tooltip = "display/hide failures panel");
