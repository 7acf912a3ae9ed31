// The default panel layout of the stand-in host, and panel mode working on it:
// a gauge on a closed window stands still until its window opens.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/module/gauge_list_table.h"
#include "contract/key_events.h"
#include "host/panel_layout.h"
#include "contract/panel_windows.h"
#include "tests/support/test_bed.h"

namespace {

// Checks the table that gives each gauge its window, and what the host makes of it. The table is
// held against the full gauge list, against a set of placements written out by hand, and against
// the windows the host reports for each gauge. The last test turns on panel mode and follows a
// strip on the main panel and the overview it brings up, through opening, a choice and closing.
// The host starts out updating every installed gauge, so that test has to ask for panel mode
// itself.
class PanelLayout : public zt6k::testing::TestBed {};

TEST_F(PanelLayout, every_gauge_of_the_list_sits_once_on_a_known_window) {
    // A window added to the layout must be added here too, or its gauges fail the lookup below.
    const std::set<uint32_t> windows = {
        zt6k::main_panel_window, panel_win_gear_ind,    panel_win_clock,        panel_win_autopilot,
        panel_win_pedestal,      panel_win_adf2_com2,   panel_win_upper2,       panel_win_upper3,
        panel_win_gps,           panel_win_tadg_batt_1, panel_win_electrical,   panel_win_hyd_servos_1,
        panel_win_hyd_servos_2,  panel_win_failures,    panel_win_tadg_batt_2,  panel_win_fuel,
        panel_win_overview,      panel_win_start_config};
    std::map<std::string, int> placed;
    for (const zt6k::GaugePlacement& p : zt6k::default_panel_layout()) {
        ++placed[p.gauge];
        EXPECT_TRUE(windows.count(p.window)) << p.gauge << " on " << p.window;
    }
    for (const GaugeListEntry& g : full_gauge_list) {
        // A gauge missing from the layout reads as 0 here, because the lookup creates its entry,
        // and so fails. Erasing each name afterwards leaves in the map only names the gauge list
        // does not have.
        EXPECT_EQ(placed[g.name], 1) << g.name;
        placed.erase(g.name);
    }
    // The message is built only when the check fails, so begin() is never dereferenced on an empty
    // map.
    EXPECT_TRUE(placed.empty()) << "a name that is not a gauge of the list: " << placed.begin()->first;
}

TEST_F(PanelLayout, the_host_starts_with_the_default_layout_and_every_gauge_updating) {
    // Gauges whose per-frame work must go on with their panel closed stay on the main panel.
    const std::pair<const char*, uint32_t> anchors[] = {
        {"vormelik toggle_pan_tadg", zt6k::main_panel_window},       // master frame logic and sounds
        {"vormelik toggle_pan_gps", zt6k::main_panel_window},        // autopilot-disconnect warning
        {"vormelik eng2_extinct_zt6k", zt6k::main_panel_window},     // start-up sequence
        {"vormelik omi_zt6k", zt6k::main_panel_window},              // central warning
        {"vormelik ap_zt6k", zt6k::main_panel_window},               // autopilot control laws
        {"vormelik panel_display", zt6k::main_panel_window},
        {"vormelik apseul_zt6k", panel_win_autopilot},
        {"vormelik elec_bus_bat_zt6k", panel_win_electrical},
        {"vormelik hydrau_greenpress_zt6k", panel_win_hyd_servos_1},
        {"vormelik servos_zt6k", panel_win_hyd_servos_2},
        {"vormelik commut_batt_zt6k", panel_win_tadg_batt_1},
        {"vormelik tadg_sw_zt6k", panel_win_tadg_batt_2},
        {"vormelik fuel_pumps_lh_zt6k", panel_win_fuel},
        {"vormelik radios_adf2_zt6k", panel_win_adf2_com2},
        {"vormelik radios_adf1_zt6k", panel_win_pedestal},
        {"vormelik landlights_zt6k", panel_win_upper2},
        {"vormelik pressu_cabinctrl_zt6k", panel_win_upper3},
        {"vormelik montre_zt6k", panel_win_clock},
        {"vormelik gearind_zt6k", panel_win_gear_ind},
        {"vormelik failures_zt6k", panel_win_failures},
        {"vormelik panel_overview", panel_win_overview},
        {"vormelik panload", panel_win_start_config},
    };
    for (const auto& [gauge, window] : anchors) {
        // The host's own placement and the default table are asked separately; a fresh host must
        // agree with the table.
        EXPECT_EQ(host.window_of(gauge), window) << gauge;
        EXPECT_EQ(zt6k::default_window_of(gauge), window) << gauge;
    }
    // A name that the layout does not hold falls back to the main panel and is not an error.
    EXPECT_EQ(zt6k::default_window_of("no such gauge"), zt6k::main_panel_window);
    EXPECT_EQ(host.update_policy(), zt6k::UpdatePolicy::every_installed);

    // Placing a gauge moves it in this host, replacing the window it had from the default layout.
    host.place_gauge("vormelik panel_overview", panel_win_clock);
    EXPECT_EQ(host.window_of("vormelik panel_overview"), panel_win_clock);
}

TEST_F(PanelLayout, a_gauge_that_runs_a_system_step_sits_on_the_main_panel_as_well) {
    // Each family's step-running gauges, as they are built so far.
    const char* const steps[] = {
        "vormelik toggle_pan_tadg", "vormelik toggle_pan_gps",    "vormelik omi_zt6k",
        "vormelik elec_bus_bat_zt6k", "vormelik elec_amp_gen1_zt6k", "vormelik elec_conv_zt6k",
        "vormelik commut_batt_zt6k", "vormelik tadg_sw_zt6k",        "vormelik hydrau_greenpress_zt6k",
        "vormelik hydrau_warnlights_zt6k", "vormelik ias_zt6k",         "vormelik hsi_zt6k",
        "vormelik vsi_zt6k",          "vormelik ralt_zt6k",          "vormelik montre_zt6k",
        "vormelik radios_sound_zt6k", "vormelik radios_adf1_zt6k",
    };
    std::set<std::string> marked;
    for (const zt6k::GaugePlacement& p : zt6k::default_panel_layout()) {
        const auto on = host.windows_of(p.gauge);
        const std::vector<uint32_t> windows(on.begin(), on.end());
        std::vector<uint32_t> expected = {p.window};
        // The gauge's own window comes first and the main panel second: a step-running gauge of
        // the electrical window is on both, in that order. One whose own window is the main panel
        // is listed there once, not twice.
        if (p.runs_system_step && p.window != zt6k::main_panel_window) expected.push_back(zt6k::main_panel_window);
        EXPECT_EQ(windows, expected) << p.gauge;
        if (p.runs_system_step) marked.insert(p.gauge);
    }
    // The check goes one way: every gauge named above must be marked, but the layout may mark
    // others without failing here.
    for (const char* g : steps) EXPECT_TRUE(marked.count(g)) << g;
}

TEST_F(PanelLayout, in_panel_mode_the_overview_stands_still_until_the_strip_brings_it_up) {
    const std::string strip = "vormelik panel_display", overview = "vormelik panel_overview";
    ASSERT_TRUE(install(strip));
    ASSERT_TRUE(install(overview));
    host.set_update_policy(zt6k::UpdatePolicy::panel);

    // If the overview were updated, this hover would light element 0; the two frames give it the
    // chance to do so.
    host.hover(overview, 0); // the electrical region is under the mouse
    frames(2);
    EXPECT_FALSE(host.drawn(overview, 0).drawn) << "window closed: neither updated nor drawn";
    EXPECT_FALSE(shown(overview, 0));
    EXPECT_TRUE(host.gauge_active(strip)) << "the main panel always runs";

    // The strip opens the window within the hover itself, before any frame has run.
    host.hover(strip, 0);
    ASSERT_TRUE(host.window_open(panel_win_overview));
    frames(1);
    // No new hover was sent to the overview: the one made while its window was closed shows as
    // soon as the gauge is updated.
    EXPECT_TRUE(host.drawn(overview, 0).visible);

    // The one click closes the overview and opens the electrical window, again without a frame in
    // between.
    click(overview, 0); // a choice pops the overview down
    EXPECT_FALSE(host.window_open(panel_win_overview));
    EXPECT_TRUE(host.window_open(panel_win_electrical));
    // Moving to the next region would swap element 0 for element 1 in a running gauge; with the
    // window closed neither changes.
    host.hover(overview, 1);
    frames(2);
    EXPECT_TRUE(shown(overview, 0)) << "closed again: the last picture stays as it was";
    EXPECT_FALSE(shown(overview, 1));
}

} // namespace
