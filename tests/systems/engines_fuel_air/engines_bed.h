// The engine and fuel gauges as a test sees them: names, host-variable ids by
// catalogue name, and a white-box fixture whose supply flags are set directly
// (they belong to the electrical network). The host's own effects move the
// starters, fuel levers, fuel valves and tank selectors; its engine model is
// off, so the engine values are exactly those a test sets.
#pragma once

#include <string>
#include <string_view>

#include "contract/key_events.h"
#include "module/host_vars.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "tests/support/test_bed.h"

namespace engines_bed {

consteval uint32_t var(std::string_view name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    return 0;
}

inline const std::string engstart = "vormelik engstart_zt6k";
inline const std::string throttles = "vormelik eng_throttles_zt6k";
inline const std::string hp_left = "vormelik fuel_hp_left_zt6k";
inline const std::string hp_right = "vormelik fuel_hp_right_zt6k";
inline const std::string bp_left = "vormelik fuel_bp_left_zt6k";
inline const std::string bp_right = "vormelik fuel_bp_right_zt6k";
inline const std::string read_out = "vormelik th_val_zt6k";
inline const std::string pumps_lh = "vormelik fuel_pumps_lh_zt6k";
inline const std::string pumps_rh = "vormelik fuel_pumps_rh_zt6k";
inline const std::string valves_lh = "vormelik fuel_valves_lh_zt6k";
inline const std::string valves_rh = "vormelik fuel_valves_rh_zt6k";
inline const std::string crossfeed = "vormelik fuel_crossfeed_zt6k";
inline const std::string feed_press = "vormelik fuel_press_zt6k";
inline const std::string lowlvl_lh = "vormelik fuel_lowlvl_lh_zt6k";
inline const std::string lowpress_lh = "vormelik fuel_lowpress_lh_zt6k";
inline const std::string lowpress_rh = "vormelik fuel_lowpress_rh_zt6k";
inline const std::string fire_lh = "vormelik warn_lhengfire_zt6k";
inline const std::string fire_rh = "vormelik warn_rhengfire_zt6k";
inline const std::string extinct1 = "vormelik eng1_extinct_zt6k";
inline const std::string extinct2 = "vormelik eng2_extinct_zt6k";
inline const std::string reversers = "vormelik eng_rev_zt6k";

class EnginesBed : public zt6k::testing::TestBed {
protected:
    // These tests set N2 and the other engine values themselves.
    void SetUp() override {
        TestBed::SetUp();
        engine_model(false);
    }
    double get(uint32_t id) const { return host.vars().get(id); }
    int get_int(uint32_t id) const { return host.vars().get_int(id); }

    // Every bus live: what a running aircraft on its generators has.
    static void all_buses(uint8_t on) {
        elec_dc_powered = elec_dc_ess_powered = elec_dc_ess_ever_powered = on;
        elec_pp21_powered = elec_pp22_powered = elec_pp41_powered = elec_pp42_powered = on;
        elec_ac26_powered = elec_ac_bus_a_powered = elec_ac_bus_b_powered = on;
        elec_dc_gen_bus_powered = elec_stby_batt_bus_powered = on;
    }
};

} // namespace engines_bed
