// Key-event effects of the lights: the toggles of the host's own lights, the
// panel lighting's two events, which set it (the first on, the second off),
// the landing lights on and off, and the cabin light, which the cockpit reads
// through the calculator: the host answers "(A:Light cabin,bool)" with it.
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

constexpr const char* cabin_light = "(A:Light cabin,bool)";

// A light that is on in any measure goes off; an off light comes on.
double toggled(double light) { return light != 0.0 ? 0.0 : 1.0; }

void toggle(Host& host, uint32_t event, uint32_t variable) {
    host.on_key_event(event, [variable](Host& h, uint32_t) { h.vars().sim_set(variable, toggled(h.vars().get(variable))); });
}

void set_to(Host& host, uint32_t event, uint32_t variable, double value) {
    host.on_key_event(event, [variable, value](Host& h, uint32_t) { h.vars().sim_set(variable, value); });
}

} // namespace

void register_lighting_effects(Host& host) {
    toggle(host, key_taxi_light_toggle, var("mv_taxi_light"));
    toggle(host, key_light_winheatflood_toggle, var("mv_light_winheatflood"));
    toggle(host, key_nav_lights_toggle, var("mv_nav_lights"));
    toggle(host, key_beacon_toggle, var("mv_beacon_light"));
    toggle(host, key_light_11_toggle, var("mv_light_11"));
    toggle(host, key_light_620_toggle, var("mv_light_620"));
    toggle(host, key_light_622_toggle, var("mv_light_622"));
    set_to(host, key_panel_light_a, var("mv_panel_light"), 1.0);
    set_to(host, key_panel_light_b, var("mv_panel_light"), 0.0);
    set_to(host, key_landing_lights_on, var("mv_landing_lights"), 1.0);
    set_to(host, key_landing_lights_off, var("mv_landing_lights"), 0.0);

    host.set_calculator(cabin_light, 0.0);
    host.on_key_event(key_cabin_light_toggle, [](Host& h, uint32_t) {
        h.set_calculator(cabin_light, toggled(h.calculator_answer(cabin_light).value_or(0.0)));
    });
}

} // namespace zt6k
