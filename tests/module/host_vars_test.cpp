// The shared state and the host-variable records as they stand at load, and
// the reading rules on integer-coded values.
#include <set>

#include "guidance/flight_director.h"
#include "instruments/airspeed.h"
#include "instruments/central_warning.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "contract/key_events.h"
#include "tests/support/test_bed.h"

namespace {

// Uses no bed and runs no frame, so it reads the globals just as it finds them.
TEST(CockpitStateAtLoad, holds_the_initial_values) {
    EXPECT_EQ(elec_tadg_powered, 1);
    EXPECT_EQ(elec_master_sw, 2);
    EXPECT_EQ(elec_bat_charge, 1800);
    EXPECT_EQ(hyd_red_press, 2500);
    EXPECT_EQ(fuel_lh_main_kg, 200.0);
    EXPECT_EQ(fuel_rh_main_kg, 200.0);
    EXPECT_EQ(fuel_lh_temp, 15.0f);
    EXPECT_EQ(fuel_rh_temp, 15.0f);
    EXPECT_EQ(fd_vs_target, -850.0);
    EXPECT_EQ(ias_vrf_kt, 131.0);
    EXPECT_EQ(calc_total_weight_kg, 0.0);
    EXPECT_EQ(elec_dc_ess_powered, 0);
    size_t n = 0;
    // The call also stores the number of latches in n. All must be 0, or a warning would appear to
    // be pending before any cause exists.
    const LatchRef* latches = warning_latches(&n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(*latches[i].value, 0) << latches[i].name;
}

TEST(Catalogues, ids_are_unique_and_in_range) {
    std::set<uint32_t> keys;
    for (const KeyEventInfo& k : key_event_catalogue) {
        EXPECT_TRUE(k.id >= 0x10002 && k.id <= 0x104A1) << k.name;
        // insert reports false for an id already in the set, so the second holder of a duplicate
        // is the one named.
        EXPECT_TRUE(keys.insert(k.id).second) << k.name;
        EXPECT_TRUE(is_catalogued_key_event(k.id));
    }
    // 66439 is 0x10387, inside the range checked above, so the lookup has to search the catalogue
    // and not just compare limits.
    EXPECT_FALSE(is_catalogued_key_event(66439));
    std::set<uint32_t> vars;
    for (const HostVarInfo& v : host_var_catalogue) EXPECT_TRUE(vars.insert(v.id).second) << v.name;
    EXPECT_EQ(mv_gear_handle.id, 331u);
    EXPECT_EQ(mv_gear_handle_lever.id, 331u);
    // Two separate records share one id, so each keeps its own value and needs its own lookup.
    EXPECT_NE(&mv_gear_handle, &mv_gear_handle_lever);
}

class IntegerVariables : public zt6k::testing::TestBed {};

TEST_F(IntegerVariables, are_read_in_the_low_32_bits) {
    set_int(23, 0x2345); // COM1 123.45 MHz
    host::lookup(mv_com1_freq_bcd);
    EXPECT_EQ(mv_int(mv_com1_freq_bcd), 0x2345);
    EXPECT_NE(mv_com1_freq_bcd.value.bits >> 32, 0u) << "the host fills the high half with noise";
    // 9029 is 0x2345 in decimal. The noise in the high half spoils the value when read as a
    // double, so integer variables must go through mv_int.
    EXPECT_NE(mv_value(mv_com1_freq_bcd), 9029.0);
}

TEST_F(IntegerVariables, a_record_without_its_own_lookup_keeps_the_last_value) {
    set(60, 1.0);
    // The host already holds 1.0, but the record changes only at a lookup. The last check shows
    // the same in reverse.
    EXPECT_EQ(mv_value(mv_on_ground), 0.0);
    host::lookup(mv_on_ground);
    set(60, 0.0);
    EXPECT_TRUE(mv_is_on(mv_on_ground));
}

} // namespace
