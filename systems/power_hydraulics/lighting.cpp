// The cockpit's lights: the instrument-light switches and the two night
// overlays that publish `light_night_on`, the exterior light switches kept in
// step with the host's own lights, the load shedding of the host's cabin and
// panel lights when DC generation is lost, and the passenger signs with their
// chimes.
//
//   vormelik sw_uplight_zt6k     CAPT'S and ENG. INST LIGHTS (RED / OFF), both on `light_panel_sw`
//   vormelik panelnight_zt6k     night overlay of the main panel; `light_night_on`; load shedding
//   vormelik panelnight_w_zt6k   night overlay of the wide panel; `light_night_on`
//   vormelik taxilights_zt6k     TAXI LIGHTS
//   vormelik winheatflood_zt6k   WINDSHIELD HEAT (pictures only) and WING FLOOD
//   vormelik navbeacon_zt6k      ANTI COLL and NAV LTS; shedding while DC is lost
//   vormelik up2_sw_zt6k         INST PANELS LIGHTS (RED / WHITE) and LIGHTS (picture only)
//   vormelik landlights_zt6k     LANDING LIGHTS: RETRACT / EXTEND and ON / OFF
//   vormelik callsigns_zt6k      EMERG EXIT, FASTEN BELTS and NO SMOKING, with the HI and LO chimes
//
// Reads the supply flags `elec_dc_powered`, `elec_dc_ess_powered`,
// `elec_dc_gen_bus_powered`, `elec_pp31_powered`, `elec_pp41_powered`,
// `elec_pp42_powered`, the battery charge `elec_bat_charge`, and the host's
// lights (the cabin light through the calculator). Writes `light_panel_sw`,
// `light_night_on`, `light_nav_sw`, `light_beacon_sw` and sends the host's light
// events.
//
// A host light that two paths may switch in one frame (the navigation lights,
// reconciled and shed by the same gauge; the cabin light and the lights of
// `mv_light_620` and `mv_light_622`, shed by two gauges) gets at most one
// toggle per frame, and is looked up right before it is tested: two toggles in
// one frame would cancel where the host applies them only after the frame.
#include <cstdint>

#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"
#include "contract/key_events.h"

namespace {

// ------------------------------------------------------------ private state

uint8_t light_taxi_sw = 0;
uint8_t light_wing_flood_sw = 0;
uint8_t winheat_sw = 0;            // 1 WARM UP, 0 OFF, 2 FULL HEAT
uint8_t light_inst_panels_sw = 0;  // 0 RED, 1 WHITE
uint8_t light_up2_lights_sw = 0;
int8_t light_landing_travel = 0;   // -100 retracting .. 0 neutral .. +100 extending
uint8_t light_landing_sw = 0;
uint8_t light_landing_extended = 0;
uint8_t signs_emerg_exit_sw = 1;   // 0 DISARM, 1 ARM, 2 ON
uint8_t signs_fasten_belts_sw = 0; // 2 AFT DOOR OPEN ALLOWED, 0 OFF, 1 FASTEN BELTS
uint8_t signs_no_smoking_sw = 0;
double calc_light_cabin = 0.0;

constexpr uint8_t panel_sw_off = 0;
constexpr uint8_t panel_sw_red = 3;

constexpr const char* cabin_light_expression = "(A:Light cabin,bool)";

// ------------------------------------------------------------ host lights

// A host light switched by a toggle event. `sent_tick` is the tick count of the
// frame in which the toggle last went out.
struct HostLight {
    MODULE_VAR* var; // null: the cabin light, read through the calculator
    uint32_t toggle;
    bool once_per_frame;
    uint8_t sent = 0;
    double sent_tick = 0.0;
};

HostLight taxi_light{&mv_taxi_light, key_taxi_light_toggle, false};
HostLight flood_light{&mv_light_winheatflood, key_light_winheatflood_toggle, false};
HostLight beacon_light{&mv_beacon_light, key_beacon_toggle, false};
HostLight light_11{&mv_light_11, key_light_11_toggle, false};
HostLight nav_lights{&mv_nav_lights, key_nav_lights_toggle, true};
HostLight light_620{&mv_light_620, key_light_620_toggle, true};
HostLight light_622{&mv_light_622, key_light_622_toggle, true};
HostLight cabin_light{nullptr, key_cabin_light_toggle, true};

// Looks the light up now and returns it as the host holds it.
const MODULE_VAR* read_light(HostLight& l) {
    if (l.var) {
        host::lookup(*l.var);
        return l.var;
    }
    return nullptr;
}

bool light_reads_on(HostLight& l) {
    if (const MODULE_VAR* v = read_light(l)) return mv_is_on(*v);
    host::execute_calculator_code(cabin_light_expression, &calc_light_cabin);
    return calc_light_cabin == 1.0;
}

bool light_reads_off(HostLight& l) {
    if (const MODULE_VAR* v = read_light(l)) return mv_is_off(*v);
    host::execute_calculator_code(cabin_light_expression, &calc_light_cabin);
    return calc_light_cabin == 0.0;
}

void send_toggle(HostLight& l) {
    if (l.once_per_frame) {
        const double now = tick_now();
        if (l.sent && l.sent_tick == now) return;
        l.sent = 1;
        l.sent_tick = now;
    }
    host::trigger_key_event(l.toggle, 0);
}

// The host light follows the wanted state: a toggle when it reads the other
// state exactly, nothing otherwise.
void reconcile(HostLight& l, bool wanted) {
    if (wanted ? light_reads_off(l) : light_reads_on(l)) send_toggle(l);
}

// A light the module only switches off.
void shed(HostLight& l) {
    if (light_reads_on(l)) send_toggle(l);
}

bool bat_charged() { return elec_bat_charge > 0; }

// ==================================================== instrument-light switches
// vormelik sw_uplight_zt6k

enum UplightElement : unsigned { capt_off, capt_red, eng_off, eng_red, uplight_background };

// Both switches work the one `light_panel_sw`; silent.
int32_t uplight_click(int, uint32_t) {
    if (light_panel_sw == panel_sw_red) {
        light_panel_sw = panel_sw_off;
        host::trigger_key_event(key_panel_light_a, 0);
    } else {
        light_panel_sw = panel_sw_red;
        host::trigger_key_event(key_panel_light_b, 0);
    }
    return 0;
}

void uplight_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Another writer may leave a value between the two; the pictures then stay.
    if (light_panel_sw != panel_sw_off && light_panel_sw != panel_sw_red) return;
    const bool red = light_panel_sw == panel_sw_red;
    for (unsigned off_picture : {capt_off, eng_off}) {
        element_set_visible(g, off_picture, !red);
        element_set_visible(g, off_picture + 1, red);
    }
}

} // namespace

ZT6K_GAUGE(sw_uplight_zt6k, uplight_callback, uplight_click,
           gauge::elements(gauge::icon(1201, 40, 20, gauge::image::plain),
                           gauge::icon(1202, 40, 20, gauge::image::lamp),
                           gauge::icon(1201, 240, 20, gauge::image::plain),
                           gauge::icon(1202, 240, 20, gauge::image::lamp),
                           gauge::static_image(1200, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(40, 20, 40, 60, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(240, 20, 40, 60, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== night overlays
// vormelik panelnight_zt6k, vormelik panelnight_w_zt6k

enum NightElement : unsigned { night_overlay };

// Shows the overlay and brings the host's panel light in step; true while the
// night lighting is on.
void run_night_overlay(GAUGEHDR* g) {
    host::lookup(mv_panel_light);
    const bool night = light_panel_sw == panel_sw_red && (elec_pp42_powered == 1 || elec_dc_ess_powered == 1);
    element_set_visible(g, night_overlay, night);
    if (night) {
        if (mv_is_off(mv_panel_light)) host::trigger_key_event(key_panel_light_a, 0);
    } else if (mv_is_on(mv_panel_light)) {
        host::trigger_key_event(key_panel_light_b, 0);
    }
    light_night_on = night ? 1 : 0;
}

void panelnight_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    run_night_overlay(g);
    if (elec_dc_gen_bus_powered != 0) return;
    shed(light_622);
    shed(light_620);
    shed(cabin_light);
}

void panelnight_w_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    run_night_overlay(g);
}

} // namespace

ZT6K_GAUGE(panelnight_zt6k, panelnight_callback, nullptr,
           gauge::elements(gauge::static_image(1210, 0, 0, gauge::image::lit_lamp)), gauge::no_areas);
ZT6K_GAUGE(panelnight_w_zt6k, panelnight_w_callback, nullptr,
           gauge::elements(gauge::static_image(1211, 0, 0, gauge::image::lit_lamp)), gauge::no_areas);

namespace {

// A two-position switch: the upper area sets 0, the lower area sets 1, with a
// CLICK on a real move; the OFF picture at `first`, the ON picture after it.
void two_position_click(uint8_t& sw, bool lower) { move_switch(sw, lower ? 1 : 0); }

void show_two_position(GAUGEHDR* g, unsigned first, uint8_t sw) { element_show_one_of(g, first, 2, sw); }

constexpr auto two_position_areas(int32_t x, int32_t y) {
    return std::array<gauge::AreaSpec, 2>{gauge::area(x, y, 30, 25, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                                          gauge::area(x, y + 25, 30, 25, CURSOR_UPARROW, MOUSE_LEFTSINGLE)};
}

constexpr auto two_position_pictures(uint32_t bitmap, int32_t x, int32_t y) {
    return std::array<gauge::ElementSpec, 2>{gauge::icon(bitmap, x, y, gauge::image::plain),
                                             gauge::icon(bitmap + 1, x, y, gauge::image::lamp)};
}

// ==================================================== taxi lights
// vormelik taxilights_zt6k

enum TaxiElement : unsigned { taxi_off, taxi_on, taxi_background };

int32_t taxi_click(int area, uint32_t) {
    two_position_click(light_taxi_sw, area == 1);
    return 0;
}

void taxi_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_two_position(g, taxi_off, light_taxi_sw);
    reconcile(taxi_light, light_taxi_sw == 1 && elec_pp31_powered == 1);
}

constexpr auto taxi_pictures = two_position_pictures(1221, 34, 20);
constexpr auto taxi_areas = two_position_areas(34, 20);

} // namespace

ZT6K_GAUGE(taxilights_zt6k, taxi_callback, taxi_click,
           gauge::elements(taxi_pictures[0], taxi_pictures[1], gauge::static_image(1220, 0, 0, gauge::image::plain)),
           gauge::areas(taxi_areas[0], taxi_areas[1]));

namespace {

// ==================================================== windshield heat and wing flood
// vormelik winheatflood_zt6k

enum WinheatElement : unsigned {
    flood_off,
    flood_on,
    heat_left_first, // pictures by position: OFF, WARM UP, FULL HEAT
    heat_right_first = heat_left_first + 3,
    winheat_background = heat_right_first + 3,
};

// Areas: the flood switch (upper OFF, lower WING FLOOD), then two columns of
// the heat selector, top to bottom WARM UP, OFF, FULL HEAT.
int32_t winheat_click(int area, uint32_t) {
    static constexpr uint8_t heat_of_row[] = {1, 0, 2};
    if (area < 2)
        two_position_click(light_wing_flood_sw, area == 1);
    else
        move_switch(winheat_sw, heat_of_row[(area - 2) % 3]);
    return 0;
}

void winheat_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_two_position(g, flood_off, light_wing_flood_sw);
    element_show_one_of(g, heat_left_first, 3, winheat_sw);
    element_show_one_of(g, heat_right_first, 3, winheat_sw);
    reconcile(flood_light, light_wing_flood_sw == 1 && elec_pp31_powered == 1);
}

constexpr auto flood_pictures = two_position_pictures(1231, 100, 20);
constexpr auto flood_areas = two_position_areas(100, 20);

constexpr gauge::AreaSpec heat_area(int32_t x, int row) {
    return gauge::area(x, 10 + 20 * row, 30, 20, row == 1 ? CURSOR_DOWNARROW : CURSOR_UPARROW, MOUSE_LEFTSINGLE);
}

} // namespace

ZT6K_GAUGE(winheatflood_zt6k, winheat_callback, winheat_click,
           gauge::elements(flood_pictures[0], flood_pictures[1],
                           gauge::icon(1233, 10, 10, gauge::image::plain),
                           gauge::icon(1234, 10, 10, gauge::image::lamp),
                           gauge::icon(1235, 10, 10, gauge::image::lamp),
                           gauge::icon(1233, 50, 10, gauge::image::plain),
                           gauge::icon(1234, 50, 10, gauge::image::lamp),
                           gauge::icon(1235, 50, 10, gauge::image::lamp),
                           gauge::static_image(1230, 0, 0, gauge::image::plain)),
           gauge::areas(flood_areas[0], flood_areas[1], heat_area(10, 0), heat_area(10, 1), heat_area(10, 2),
                        heat_area(50, 0), heat_area(50, 1), heat_area(50, 2)));

namespace {

// ==================================================== beacon and navigation lights
// vormelik navbeacon_zt6k

enum NavBeaconElement : unsigned { beacon_off, beacon_on, nav_off, nav_on, navbeacon_background };

// Areas: beacon upper OFF, lower ON; navigation upper OFF, lower ON.
int32_t navbeacon_click(int area, uint32_t) {
    two_position_click(area < 2 ? light_beacon_sw : light_nav_sw, area % 2 == 1);
    return 0;
}

void navbeacon_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_two_position(g, beacon_off, light_beacon_sw);
    show_two_position(g, nav_off, light_nav_sw);
    reconcile(nav_lights, light_nav_sw == 1 && elec_dc_powered == 1);
    reconcile(beacon_light, light_beacon_sw == 1 && elec_pp41_powered == 1);
    if (elec_dc_powered != 0) return;
    shed(light_11);
    shed(nav_lights);
    shed(light_622);
    shed(light_620);
    shed(cabin_light);
}

constexpr auto beacon_pictures = two_position_pictures(1241, 14, 20);
constexpr auto nav_pictures = two_position_pictures(1241, 60, 20);
constexpr auto beacon_areas = two_position_areas(14, 20);
constexpr auto nav_areas = two_position_areas(60, 20);

} // namespace

ZT6K_GAUGE(navbeacon_zt6k, navbeacon_callback, navbeacon_click,
           gauge::elements(beacon_pictures[0], beacon_pictures[1], nav_pictures[0], nav_pictures[1],
                           gauge::static_image(1240, 0, 0, gauge::image::plain)),
           gauge::areas(beacon_areas[0], beacon_areas[1], nav_areas[0], nav_areas[1]));

namespace {

// ==================================================== instrument panel lights
// vormelik up2_sw_zt6k

enum Up2Element : unsigned { inst_red, inst_white, up2_lights_off, up2_lights_on, up2_background };

// Areas: INST PANELS upper RED, lower WHITE; LIGHTS upper OFF, lower ON. The
// panel events go out only on a real move; the night overlays bring the host
// back in step with `light_panel_sw` on the next frame.
int32_t up2_click(int area, uint32_t) {
    if (area >= 2) {
        two_position_click(light_up2_lights_sw, area == 3);
        return 0;
    }
    const uint8_t position = area == 1 ? 1 : 0;
    if (light_inst_panels_sw == position) return 0;
    move_switch(light_inst_panels_sw, position);
    host::trigger_key_event(position == 1 ? key_panel_light_b : key_panel_light_a, 0);
    return 0;
}

void up2_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_two_position(g, inst_red, light_inst_panels_sw);
    show_two_position(g, up2_lights_off, light_up2_lights_sw);
}

constexpr auto inst_pictures = two_position_pictures(1251, 30, 20);
constexpr auto up2_lights_pictures = two_position_pictures(1253, 150, 20);
constexpr auto inst_areas = two_position_areas(30, 20);

} // namespace

ZT6K_GAUGE(up2_sw_zt6k, up2_callback, up2_click,
           gauge::elements(inst_pictures[0], inst_pictures[1], up2_lights_pictures[0], up2_lights_pictures[1],
                           gauge::static_image(1250, 0, 0, gauge::image::plain)),
           gauge::areas(inst_areas[0], inst_areas[1], gauge::area(150, 20, 30, 25, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(150, 45, 30, 25, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== landing lights
// vormelik landlights_zt6k

enum LandElement : unsigned {
    land_travel_left_first,                             // RETRACT, neutral, EXTEND
    land_travel_right_first = land_travel_left_first + 3,
    land_left_off = land_travel_right_first + 3,
    land_left_on,
    land_right_off,
    land_right_on,
    land_background,
};

constexpr int8_t travel_full = 100;
constexpr int8_t travel_return_step = 2;

// Each click acts, with CLICK, only when the value it sets changes: the travel
// for RETRACT and EXTEND, the switch for OFF and ON.
void set_travel(int8_t travel) {
    if (light_landing_travel == travel) return;
    light_landing_travel = travel;
    if (travel < 0) light_landing_sw = 0;
    snd_play(snd_click, SND_ONCE);
}

void set_landing_switch(uint8_t on) {
    if (light_landing_sw == on) return;
    light_landing_sw = on;
    light_landing_travel = on ? travel_full : -travel_full;
    snd_play(snd_click, SND_ONCE);
}

// Areas: RETRACT, EXTEND, OFF, ON.
int32_t land_click(int area, uint32_t) {
    switch (area) {
    case 0: set_travel(-travel_full); break;
    case 1: set_travel(travel_full); break;
    case 2: set_landing_switch(0); break;
    default: set_landing_switch(1); break;
    }
    return 0;
}

// The spring-loaded switch falls back to neutral, 2 a frame.
void return_travel() {
    if (light_landing_travel > 1)
        light_landing_travel = static_cast<int8_t>(light_landing_travel - travel_return_step);
    else if (light_landing_travel < -1)
        light_landing_travel = static_cast<int8_t>(light_landing_travel + travel_return_step);
    else
        light_landing_travel = 0;
}

void land_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    return_travel();
    const bool pp42 = elec_pp42_powered == 1;
    const int travel_picture = light_landing_travel < 0 ? 0 : light_landing_travel == 0 ? 1 : 2;
    element_show_one_of(g, land_travel_left_first, 3, travel_picture);
    element_show_one_of(g, land_travel_right_first, 3, travel_picture);
    if (light_landing_travel < 0 && light_landing_extended == 1 && pp42) light_landing_extended = 0;
    if (light_landing_travel > 0 && light_landing_extended == 0 && pp42) light_landing_extended = 1;

    show_two_position(g, land_left_off, light_landing_sw);
    show_two_position(g, land_right_off, light_landing_sw);
    host::lookup(mv_landing_lights);
    const bool lit = light_landing_sw == 1 && pp42 && light_landing_extended == 1;
    if (lit) {
        if (mv_is_off(mv_landing_lights)) host::trigger_key_event(key_landing_lights_on, 0);
    } else if (mv_is_on(mv_landing_lights)) {
        host::trigger_key_event(key_landing_lights_off, 0);
    }
}

constexpr auto land_travel_areas = two_position_areas(20, 20);
constexpr auto land_switch_areas = two_position_areas(120, 20);

} // namespace

ZT6K_GAUGE(landlights_zt6k, land_callback, land_click,
           gauge::elements(gauge::icon(1261, 20, 20, gauge::image::lamp),
                           gauge::icon(1262, 20, 20, gauge::image::plain),
                           gauge::icon(1263, 20, 20, gauge::image::lamp),
                           gauge::icon(1261, 60, 20, gauge::image::lamp),
                           gauge::icon(1262, 60, 20, gauge::image::plain),
                           gauge::icon(1263, 60, 20, gauge::image::lamp),
                           gauge::icon(1264, 120, 20, gauge::image::plain),
                           gauge::icon(1265, 120, 20, gauge::image::lamp),
                           gauge::icon(1264, 160, 20, gauge::image::plain),
                           gauge::icon(1265, 160, 20, gauge::image::lamp),
                           gauge::static_image(1260, 0, 0, gauge::image::plain)),
           gauge::areas(land_travel_areas[0], land_travel_areas[1], land_switch_areas[0], land_switch_areas[1]));

namespace {

// ==================================================== passenger signs
// vormelik callsigns_zt6k

enum SignsElement : unsigned {
    emerg_first,                 // by position: DISARM, ARM, ON
    belts_first = emerg_first + 3, // by position: OFF, FASTEN BELTS, AFT DOOR OPEN ALLOWED
    smoking_first = belts_first + 3, // OFF, NO SMOKING
    signs_background = smoking_first + 2,
};

constexpr uint8_t belts_off = 0;
constexpr uint8_t belts_fasten = 1;
constexpr uint8_t belts_aft_door = 2;

// The chimes need only a charged battery, not a live bus.
void fasten_belts(uint8_t position) {
    const uint8_t was = signs_fasten_belts_sw;
    if (was == position) return;
    move_switch(signs_fasten_belts_sw, position);
    const bool chime = position == belts_fasten || (position == belts_off && was != belts_aft_door);
    if (chime && bat_charged()) snd_play(snd_hi, SND_ONCE);
}

void no_smoking(uint8_t position) {
    if (signs_no_smoking_sw == position) return;
    move_switch(signs_no_smoking_sw, position);
    if (bat_charged()) snd_play(snd_lo, SND_ONCE);
}

// Areas: EMERG EXIT top DISARM, middle ARM, bottom ON; FASTEN BELTS top AFT
// DOOR OPEN ALLOWED, middle OFF, bottom FASTEN BELTS; NO SMOKING top OFF,
// bottom NO SMOKING.
int32_t signs_click(int area, uint32_t) {
    static constexpr uint8_t belts_of_row[] = {belts_aft_door, belts_off, belts_fasten};
    if (area < 3)
        move_switch(signs_emerg_exit_sw, static_cast<uint8_t>(area));
    else if (area < 6)
        fasten_belts(belts_of_row[area - 3]);
    else
        no_smoking(area == 7 ? 1 : 0);
    return 0;
}

void signs_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, emerg_first, 3, signs_emerg_exit_sw);
    element_show_one_of(g, belts_first, 3, signs_fasten_belts_sw);
    element_show_one_of(g, smoking_first, 2, signs_no_smoking_sw);
}

constexpr gauge::AreaSpec sign_area(int32_t x, int row, int32_t cursor) {
    return gauge::area(x, 10 + 20 * row, 30, 20, cursor, MOUSE_LEFTSINGLE);
}

} // namespace

ZT6K_GAUGE(callsigns_zt6k, signs_callback, signs_click,
           gauge::elements(gauge::icon(1271, 20, 10, gauge::image::lamp),
                           gauge::icon(1272, 20, 10, gauge::image::plain),
                           gauge::icon(1273, 20, 10, gauge::image::lamp),
                           gauge::icon(1274, 76, 10, gauge::image::plain),
                           gauge::icon(1275, 76, 10, gauge::image::lamp),
                           gauge::icon(1276, 76, 10, gauge::image::lamp),
                           gauge::icon(1277, 132, 10, gauge::image::plain),
                           gauge::icon(1278, 132, 10, gauge::image::lamp),
                           gauge::static_image(1270, 0, 0, gauge::image::plain)),
           gauge::areas(sign_area(20, 0, CURSOR_DOWNARROW), sign_area(20, 1, CURSOR_HAND),
                        sign_area(20, 2, CURSOR_UPARROW), sign_area(76, 0, CURSOR_UPARROW),
                        sign_area(76, 1, CURSOR_DOWNARROW), sign_area(76, 2, CURSOR_UPARROW),
                        sign_area(132, 0, CURSOR_HAND), sign_area(132, 1, CURSOR_HAND)));
