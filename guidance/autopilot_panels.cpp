// vormelik aprdy_zt6k, the autopilot readiness push-button with its
// availability logic, and the three surface-position needles
// vormelik apsurf_rud_zt6k, apsurf_ail_zt6k and apsurf_elev_zt6k.
//
// Availability needs the button pressed in, the autopilot's supplies
// (`elec_pp42_powered`, `elec_ac_bus_a_powered`, `elec_ac_bus_b_powered`,
// `elec_tadg_powered`), green or blue above 1400 psi, and flight controls that
// the master frame is not centring (`hyd_controls_lost`). Writes `ap_ready_sw`
// and `ap_available`; the needles read `mv_apsurf_*` while the host master is on.
#include "guidance/autopilot_panels.h"

#include <initializer_list>
#include <algorithm>

#include "contract/key_events.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "panel/master_frame.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"

namespace {

double apsurf_rudder_value = 0.0;
double apsurf_aileron_value = 0.0;
double apsurf_elevator_value = 0.0;

enum AprdyElement : unsigned { button_out, button_in, ready_lamp, aprdy_picture, aprdy_background };

// ---------------------------------------------------------------- element callbacks

double rudder_needle(ELEMENT_HEADER*) { return apsurf_rudder_value = std::clamp(apsurf_rudder_value, -45.0, 45.0); }
double aileron_needle(ELEMENT_HEADER*) {
    return apsurf_aileron_value = std::clamp(apsurf_aileron_value, -40.0, 40.0);
}
double elevator_needle(ELEMENT_HEADER*) {
    return apsurf_elevator_value = std::clamp(apsurf_elevator_value, -26.0, 63.0);
}

// ---------------------------------------------------------------- mouse callbacks

// A press pushes the button in; a press on a pushed-in button releases it,
// taking every host mode down with it when the autopilot is engaged.
int32_t aprdy_click(int, uint32_t) {
    host::lookup(mv_ap_master);
    if (ap_ready_sw != 1) {
        ap_ready_sw = 1;
        return 0;
    }
    if (mv_is_on(mv_ap_master))
        for (uint32_t e : {key_ap_master_off, key_ap_wing_leveler_off, key_ap_hdg_hold_off, key_ap_nav_hold_off,
                           key_ap_nav_aux_off, key_ap_flag111_off, key_ap_ready_off_extra})
            host::trigger_key_event(e, 0);
    ap_ready_sw = 0;
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

// While the master frame centres the flight controls for lost hydraulics, the
// autopilot would fight it every frame: it is not available then.
void aprdy_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    ap_available = ap_ready_sw == 1 && elec_pp42_powered == 1 && elec_ac_bus_a_powered == 1 &&
                   elec_ac_bus_b_powered == 1 && elec_tadg_powered == 1 &&
                   (hyd_green_press > 1400 || hyd_blue_press > 1400) && hyd_controls_lost != 1;
    const bool in = ap_ready_sw == 1;
    element_set_visible(gauge, button_in, in);
    element_set_visible(gauge, button_out, !in);
    element_set_visible(gauge, ready_lamp, in && ap_available == 1 && mv_is_off(mv_ap_master));
}

template <MODULE_VAR& host_value, double& needle>
void apsurf_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_ap_master);
    host::lookup(host_value);
    needle = mv_is_on(mv_ap_master) ? mv_value(host_value) * 100 : 0.0;
}

constexpr uint32_t plain = gauge::image::plain;

constexpr NONLINEARITY surface_scale[] = {{0, 0, -63, -63}, {0, 0, 63, 63}};

constexpr auto surface_needle(ElementCallback value) {
    return gauge::elements(gauge::needle({4111, 18, 40, 2, 15, plain, 0, value}, surface_scale),
                           gauge::static_image(4110, 0, 0, plain));
}

} // namespace

ZT6K_GAUGE(aprdy_zt6k, aprdy_callback, aprdy_click,
           gauge::elements(gauge::icon(4101, 10, 10, plain), gauge::icon(4102, 10, 10, gauge::image::hidden | plain),
                           gauge::icon(4103, 60, 10, gauge::image::lit_lamp), gauge::icon(4104, 0, 0, plain),
                           gauge::static_image(4100, 0, 0, plain)),
           gauge::areas(gauge::area(10, 10, 40, 30, CURSOR_HAND, MOUSE_LEFTSINGLE)));
ZT6K_GAUGE(apsurf_rud_zt6k, (apsurf_callback<mv_apsurf_rudder, apsurf_rudder_value>), nullptr,
           surface_needle(rudder_needle), gauge::no_areas, .help_id = 0xAA37);
ZT6K_GAUGE(apsurf_ail_zt6k, (apsurf_callback<mv_apsurf_aileron, apsurf_aileron_value>), nullptr,
           surface_needle(aileron_needle), gauge::no_areas, .help_id = 0xAA37);
ZT6K_GAUGE(apsurf_elev_zt6k, (apsurf_callback<mv_apsurf_elevator, apsurf_elevator_value>), nullptr,
           surface_needle(elevator_needle), gauge::no_areas, .help_id = 0xAA37);
