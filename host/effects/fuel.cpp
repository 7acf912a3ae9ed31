// Key-event effects of the fuel system: each engine's tank selector, set to
// the host's own tank codes (0 off, 2 left, 3 right, 4 left auxiliary, 5 right
// auxiliary), and the engine fuel valves, toggled. The boost pumps and the
// crossfeed are the cockpit's own: they reach the host only through these.
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

struct Selector {
    uint32_t event;
    int32_t tank;
};

void selectors(Host& host, uint32_t variable, const Selector (&events)[5]) {
    for (const Selector& s : events)
        host.on_key_event(s.event, [variable, tank = s.tank](Host& h, uint32_t) { h.vars().sim_set_int(variable, tank); });
}

void valve_toggle(Host& host, uint32_t event, uint32_t variable) {
    host.on_key_event(event, [variable](Host& h, uint32_t) {
        h.vars().sim_set(variable, h.vars().get(variable) == 1.0 ? 0.0 : 1.0);
    });
}

} // namespace

void register_fuel_effects(Host& host) {
    selectors(host, var("mv_eng1_tank_sel"),
              {{key_eng1_tank_sel_0, 0}, {key_eng1_tank_sel_2, 2}, {key_eng1_tank_sel_3, 3}, {key_eng1_tank_sel_4, 4},
               {key_eng1_tank_sel_5, 5}});
    selectors(host, var("mv_eng2_tank_sel"),
              {{key_eng2_tank_sel_0, 0}, {key_eng2_tank_sel_2, 2}, {key_eng2_tank_sel_3, 3}, {key_eng2_tank_sel_4, 4},
               {key_eng2_tank_sel_5, 5}});
    valve_toggle(host, key_eng1_fuel_valve_toggle, var("mv_eng1_fuel_valve"));
    valve_toggle(host, key_eng2_fuel_valve_toggle, var("mv_eng2_fuel_valve"));
}

} // namespace zt6k
