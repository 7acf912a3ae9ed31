// A white-box bed for the gauges around the electrical network and the
// hydraulic circuits: the supply flags and pressures belong to other systems,
// so a test sets them directly and installs only the gauges it looks at. The
// sound set can be loaded without running the master frame logic.
#pragma once

#include <string>

#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "module/host_vars.h"
#include "contract/gauge_contract.h"
#include "contract/key_events.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace cockpit_bed {

class CockpitBed : public zt6k::testing::TestBed {
protected:
    // Every DC bus live, or none.
    void dc_supply(bool on) {
        const uint8_t v = on ? 1 : 0;
        elec_dc_powered = elec_dc_ess_powered = elec_dc_gen_bus_powered = v;
        elec_pp31_powered = elec_pp41_powered = elec_pp42_powered = v;
        elec_stby_batt_bus_powered = v;
    }
    void pressures(uint16_t green, uint16_t red) {
        hyd_green_press = green;
        hyd_red_press = red;
    }
    void on_ground(bool ground) { set(mv_on_ground.id, ground ? 1.0 : 0.0); }
    // The master gauge's pre-install: the sound device and the 23 sounds,
    // without the master frame logic running every frame.
    bool load_sounds() {
        host.call_gauge("vormelik toggle_pan_tadg", PANEL_SERVICE_PRE_INSTALL, host.instance_handle());
        platform_stand_in::clear_calls();
        return platform_stand_in::buffer("CLICK").has_value();
    }
    double host_value(const MODULE_VAR& v) const { return host.vars().get(v.id); }
};

} // namespace cockpit_bed
