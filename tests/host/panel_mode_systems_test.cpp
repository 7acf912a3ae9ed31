// In panel mode, closing a window hides a panel and stops no system: the
// electrical gauges sit on the main panel as well as on the electrical
// window, so with that window closed the network is still solved every frame
// and answers switches, host variables and the supply it feeds.
#include <string>

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "tests/support/test_bed.h"

namespace {

using zt6k::var;

const std::string master = "vormelik elec_mas_sw_zt6k";
const std::string battery_bus = "vormelik elec_bus_bat_zt6k";
const std::string generator_bus = "vormelik elec_bus_gen_zt6k";
const std::string alt_bus = "vormelik elec_bus_alt_zt6k";
const std::string electrical_gauges[] = {
    master,
    battery_bus,
    generator_bus,
    "vormelik elec_ac_sw_zt6k",
    "vormelik elec_break_reset_zt6k",
    "vormelik elec_breaker_zt6k",
    "vormelik elec_dcvolt_sel_zt6k",
    "vormelik elec_amp_batnorm_zt6k",
    "vormelik elec_amp_batstby_zt6k",
    "vormelik elec_amp_gen1_zt6k",
    "vormelik elec_amp_gen2_zt6k",
    "vormelik elec_volt_dc_zt6k",
    "vormelik elec_volt_ac_zt6k",
    "vormelik elec_alt_lh_zt6k",
    "vormelik elec_alt_rh_zt6k",
    "vormelik elec_ac_gndpwr_zt6k",
    "vormelik elec_tr_sw_lh_zt6k",
    "vormelik elec_tr_sw_rh_zt6k",
    "vormelik elec_bus_tr_zt6k",
    alt_bus,
    "vormelik elec_ac_altvoltsel_zt6k",
    "vormelik elec_volt_alt_zt6k",
    "vormelik elec_ampvolt_line1_zt6k",
    "vormelik elec_ampvolt_line2_zt6k",
    "vormelik elec_conv_zt6k",
    "vormelik commut_batt_zt6k",
    "vormelik tadg_sw_zt6k",
};
// The lamps that show the supply.
constexpr unsigned norm_battery_lamp = 4;                    // on the battery-bus mimic
constexpr unsigned rh_generator_lamp = 1, lh_generator_lamp = 2; // on the generator-bus mimic
constexpr unsigned dc_essential_lamp = 2;                     // on the alternator-bus mimic
// Master switch areas.
constexpr unsigned master_plane_batt = 0, master_off = 1;

// The aircraft on its batteries, in panel mode, its electrical window open
// for a few frames and then closed.
class PanelModeSystems : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        host.define_named("airport_extpwr_connected", 0.0);
        set(var("mv_on_ground"), 1.0);
        for (const std::string& g : electrical_gauges) ASSERT_TRUE(install(g)) << g;
        host.set_update_policy(zt6k::UpdatePolicy::panel);
        host.open_window(panel_win_electrical);
        frames(3);
        ASSERT_TRUE(shown(battery_bus, norm_battery_lamp));
        host.close_window(panel_win_electrical);
    }
    // Gyro alignment is asked for every frame the TADG supply is live while the drift is large.
    size_t alignments_over(int n) {
        host.clear_key_events();
        frames(n);
        return events(key_gyro_align);
    }
};

TEST_F(PanelModeSystems, with_the_electrical_window_closed_the_supply_is_solved_every_frame) {
    host.vars().pin(var("mv_gyro_drift"), 80.0);
    EXPECT_EQ(alignments_over(4), 4u) << "the TADG supply is live, and seen so every frame";

    set(var("mv_eng1_n2_pct"), 60.0);
    set(var("mv_eng2_n2_pct"), 60.0);
    frames(3);
    EXPECT_TRUE(shown(generator_bus, lh_generator_lamp)) << "generators come online with their engines";
    EXPECT_TRUE(shown(generator_bus, rh_generator_lamp));

    set_int(var("mv_fail_electrical"), 1);
    frames(3);
    EXPECT_FALSE(shown(generator_bus, lh_generator_lamp)) << "and go offline with the host's electrical failure";
    EXPECT_FALSE(shown(generator_bus, rh_generator_lamp));

    click(master, master_off);
    frames(2);
    EXPECT_FALSE(shown(battery_bus, norm_battery_lamp)) << "the master switch takes the batteries off";
    EXPECT_FALSE(shown(alt_bus, dc_essential_lamp));
    EXPECT_EQ(alignments_over(4), 0u) << "no supply, no alignment";

    click(master, master_plane_batt);
    frames(2);
    EXPECT_TRUE(shown(battery_bus, norm_battery_lamp));
    EXPECT_EQ(alignments_over(4), 4u);
}

// The same gauges placed on the electrical window alone stand still with it:
// what keeps the network running above is their place on the main panel.
TEST_F(PanelModeSystems, placed_on_their_window_alone_the_network_stands_still_with_it) {
    for (const std::string& g : electrical_gauges) host.place_gauge(g, panel_win_electrical);
    host.vars().pin(var("mv_gyro_drift"), 80.0);
    EXPECT_EQ(alignments_over(4), 0u);
    click(master, master_off);
    frames(2);
    EXPECT_TRUE(shown(battery_bus, norm_battery_lamp)) << "the supply as it was when the window closed";

    host.open_window(panel_win_electrical);
    frames(2);
    EXPECT_FALSE(shown(battery_bus, norm_battery_lamp));
}

} // namespace
