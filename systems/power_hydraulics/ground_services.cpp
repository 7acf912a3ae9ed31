// Ground services: the ground-power unit's plug, the forward main door and the
// airport stairs, each a small picture with one click area. The door and the
// stairs are published as named variables for the neighbouring modules that
// draw them; ground power publishes its own from the electrical network.
//
//   vormelik ParkBind_zt6k      stairs; its picture is the parking-brake indicator
//   vormelik DoorOpen_zt6k      forward main door
//   vormelik GndPlugDoor_zt6k   ground-power plug
//
// Reads `elec_dc_powered`, `elec_gnd_pwr_available`, `elec_gnd_pwr_connected`
// and the host's ground, airspeed, door, parking-brake and radio-altitude
// values. Writes `door_request`, `door_open_value`, `stairs_request`, the
// ground-power request `elec_gnd_pwr_request` (the network drops a request it
// cannot serve), and the named variables "forward_door_open" and
// "airport_stairs_available".
#include <cstdint>

#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/ground_services.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"

namespace {

double stairs_value = 0.0; // the last value read from "airport_stairs_available"

constexpr const char* door_named = "forward_door_open";
constexpr const char* stairs_named = "airport_stairs_available";

constexpr double door_request_cleared_above_kt = 60.0;
constexpr double stairs_allowed_up_to_m = 2.0;

enum ServiceElement : unsigned { service_picture };

// Each gauge is its one picture with one click area over the whole of it.
constexpr auto whole_gauge_area = gauge::areas(gauge::area(0, 0, 15, 15, CURSOR_HAND, MOUSE_LEFTSINGLE));

bool on_ground() {
    host::lookup(mv_on_ground);
    return mv_is_on(mv_on_ground);
}

void flip(uint8_t& request) { request = request == 1 ? 0 : 1; }

// Publishes a state the neighbours read: written only where it disagrees,
// 1.0 only over exactly 0.0, 0.0 only over a value above 0.0.
void publish(const char* name, double read, bool on) {
    if (on && read == 0.0)
        host::set_named_value(name, 1.0);
    else if (!on && read > 0.0)
        host::set_named_value(name, 0.0);
}

// ==================================================== stairs and parking-brake indicator
// vormelik ParkBind_zt6k

int32_t stairs_click(int, uint32_t) {
    if (on_ground()) flip(stairs_request);
    return 0;
}

void stairs_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_parking_brake);
    const bool parked = mv_value(mv_parking_brake) > 0.0;
    element_set_visible(g, service_picture, parked && elec_dc_powered == 1);

    host::lookup(mv_radio_altitude_m);
    host::lookup(mv_on_ground);
    const bool grounded = mv_is_on(mv_on_ground);
    if (!(mv_value(mv_radio_altitude_m) <= stairs_allowed_up_to_m || grounded)) return;
    stairs_value = host::named_value(stairs_named);
    if (stairs_request == 1 && (elec_gnd_pwr_available == 0 || !grounded || !parked)) stairs_request = 0;
    publish(stairs_named, stairs_value, stairs_request == 1);
}

} // namespace

ZT6K_GAUGE(ParkBind_zt6k, stairs_callback, stairs_click,
           gauge::elements(gauge::static_image(1301, 0, 0, gauge::image::lamp)), whole_gauge_area,
           .tooltip = "display/hide airport stairs");

namespace {

// ==================================================== forward main door
// vormelik DoorOpen_zt6k

int32_t door_click(int, uint32_t) {
    if (on_ground()) flip(door_request);
    return 0;
}

void door_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (on_ground()) {
        door_open_value = host::named_value(door_named);
        publish(door_named, door_open_value, door_request == 1);
        // The door is closed for the take-off run: the request goes and the
        // variable follows on the next frame.
        host::lookup(mv_indicated_airspeed);
        if (mv_value(mv_indicated_airspeed) > door_request_cleared_above_kt) door_request = 0;
    }
    host::lookup(mv_door_open);
    const bool open = mv_value(mv_door_open) > 0.1 || door_open_value > 0.0;
    element_set_visible(g, service_picture, elec_dc_powered == 1 && open);
}

} // namespace

ZT6K_GAUGE(DoorOpen_zt6k, door_callback, door_click,
           gauge::elements(gauge::static_image(1302, 0, 0, gauge::image::lamp)), whole_gauge_area,
           .tooltip = "open/close forward main door");

namespace {

// ==================================================== ground-power plug
// vormelik GndPlugDoor_zt6k

// The network clears a request it cannot serve in the frame it computes availability.
int32_t plug_click(int, uint32_t) {
    flip(elec_gnd_pwr_request);
    return 0;
}

void plug_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, service_picture, elec_gnd_pwr_connected == 1 && elec_dc_powered == 1);
}

} // namespace

ZT6K_GAUGE(GndPlugDoor_zt6k, plug_callback, plug_click,
           gauge::elements(gauge::static_image(1303, 0, 0, gauge::image::lamp)), whole_gauge_area,
           .tooltip = "connect/disconnect groundpowerunit");
