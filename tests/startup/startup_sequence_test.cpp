// The start-up sequence through the host: windows and chooser until a choice,
// the chooser's highlights and buttons, the eight frames of the chosen state
// (cold and dark, or engines running), the closing of the windows, and the
// failures window held open while EASY START's automatic start runs.
#include <vector>

#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/lighting.h"
#include "instruments/radio_altimeter.h"
#include "tests/startup/startup_bed.h"

namespace {

using namespace startup_bed;

// The order counts as well as the content, because the recorded open events are compared with this
// list one by one.
constexpr uint32_t startup_windows[] = {10030, 10045, 10080, 10040, 10050, 10055, 10060,
                                        10090, 10110, 10120, 10160, 10100, 10070};
// These are picture numbers, for shown(). The constants on the next line are mouse areas, for
// hover() and click(). Both sets start at 0 but they must not be mixed.
constexpr unsigned cold_highlight = 0, easy_highlight = 1;
constexpr unsigned cold_button = 0, easy_button = 1, strip_above = 2;

// Only the chooser and the extinguisher gauge are added here. Without the failures gauge nothing
// carries EASY START through to its end, so a test that needs the start finished sets
// start_easy_state to 0 itself.
class StartupSequence : public StartupBed {
protected:
    void SetUp() override {
        StartupBed::SetUp();
        ASSERT_TRUE(install(extinct2));
        ASSERT_TRUE(install(chooser));
    }
    // Returns the values in the order they were sent, so a test can check sequence and repeats
    // where events() gives only a count.
    std::vector<uint32_t> values_of(uint32_t event) const {
        std::vector<uint32_t> v;
        for (const zt6k::KeyEventRecord& r : host.key_events(event)) v.push_back(r.value);
        return v;
    }
};

TEST_F(StartupSequence, without_a_choice_every_frame_opens_the_thirteen_windows_then_the_chooser) {
    frames(3);
    std::vector<uint32_t> one_frame(std::begin(startup_windows), std::end(startup_windows));
    one_frame.push_back(panel_win_start_config);
    std::vector<uint32_t> expected;
    // Three frames of fourteen windows make 42 open events, as the whole layout is sent again on
    // every frame until a choice is made.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), one_frame.begin(), one_frame.end());
    EXPECT_EQ(values_of(key_panel_window_open), expected);
    // The frame counter does not move until something has been chosen.
    EXPECT_EQ(panel_startup_frame, 0);
    EXPECT_TRUE(host.window_open(panel_win_start_config));
    EXPECT_EQ(events(key_coldstart_event), 0u);
}

TEST_F(StartupSequence, chooser_highlights_follow_the_mouse_and_a_click_chooses_and_closes_it) {
    host.hover(chooser, cold_button);
    frames(1);
    EXPECT_TRUE(shown(chooser, cold_highlight));
    EXPECT_FALSE(shown(chooser, easy_highlight));
    host.hover(chooser, easy_button);
    frames(1);
    EXPECT_FALSE(shown(chooser, cold_highlight));
    EXPECT_TRUE(shown(chooser, easy_highlight));
    host.hover(chooser, strip_above);
    frames(1);
    EXPECT_FALSE(shown(chooser, easy_highlight));

    // The mouse is put on the button first, so that there is a highlight for the click to clear.
    host.hover(chooser, easy_button);
    click(chooser, easy_button);
    EXPECT_EQ(panel_start_choice, 2);
    EXPECT_EQ(panel_start_highlight, 0);
    EXPECT_FALSE(host.window_open(panel_win_start_config));
    EXPECT_EQ(elec_hum_snd_state, 0) << "only COLD START sets the hum state";
    // The chooser's window is already closed, but the click still counts and replaces choice 2
    // with 1.
    click(chooser, cold_button);
    EXPECT_EQ(panel_start_choice, 1);
    EXPECT_EQ(elec_hum_snd_state, 3);
}

TEST_F(StartupSequence, cold_start_on_the_ground_sets_cold_and_dark_for_eight_frames_then_closes_the_windows) {
    frames(1);
    click(chooser, cold_button);
    // Planted as on, so the zeros read below must come from the cold state.
    elec_alt1_sw = elec_alt2_sw = 1;
    ralt_sw = 1;
    for (int f = 0; f < 8; ++f) {
        frames(1);
        elec_master_sw = 2; // the pilot's click is undone on every frame of the state
    }
    EXPECT_EQ(values_of(key_coldstart_event), std::vector<uint32_t>(8, 125));
    // The last hand-written 2 came after the eighth frame. No frame has run since, so it still
    // stands.
    EXPECT_EQ(elec_master_sw, 2);
    EXPECT_EQ(elec_alt1_sw, 0);
    EXPECT_EQ(elec_alt2_sw, 0);
    EXPECT_EQ(ralt_sw, 0);
    EXPECT_EQ(elec_ac_gnd_pwr_sw, 1);
    EXPECT_EQ(elec_gnd_pwr_request, 1);
    EXPECT_EQ(fuel_lh_hp_cock, 0);
    EXPECT_EQ(fuel_rh_pump_a_sw, 0);
    EXPECT_EQ(start_easy_state, 0);
    // Eight frames bring the counter from 0 to 9. The ninth does the closing and leaves it at 11.
    EXPECT_EQ(panel_startup_frame, 9);
    EXPECT_TRUE(host.window_open(panel_win_electrical));

    host.clear_key_events();
    frames(1);
    EXPECT_EQ(panel_startup_frame, 11);
    // Twelve of the thirteen start-up windows are closed, all but 10100, followed by 10140 and
    // 10520, which makes fourteen.
    EXPECT_EQ(values_of(key_panel_window_close),
              (std::vector<uint32_t>{10030, 10045, 10080, 10040, 10050, 10055, 10060, 10090, 10110, 10120, 10160,
                                     10070, 10140, 10520}));
    EXPECT_TRUE(host.window_open(panel_win_electrical)) << "the electrical panel stays";
    frames(5);
    // The events were not cleared after the closing, so a count still at 14 shows that five more
    // frames sent nothing.
    EXPECT_EQ(host.key_events().size(), 14u) << "done for good";
}

// COLD START above 100 m and EASY START on the ground both give engines running;
// only the airborne one takes the air system as running.
TEST_F(StartupSequence, engines_running_state_from_the_air_or_from_easy_start) {
    struct Case {
        unsigned button;
        double ralt_m;
        bool airborne;
    };
    for (const Case c : {Case{cold_button, 150.0, true}, Case{easy_button, 0.0, false}}) {
        SCOPED_TRACE(c.ralt_m);
        // Both cases run in one fixture, so the sequence is wound back to frame 0 and every value
        // checked below gets a start value that the state must change, or on the ground must leave
        // alone.
        panel_startup_frame = 0;
        panel_failures_close_held = 0;
        bleed_lh_valve = 0;
        bleed_rh_avail = 0;
        press_cabin_alt_ft = 8000.0f;
        light_nav_sw = light_beacon_sw = 0;
        host.clear_key_events();
        set(var("mv_radio_altitude_m"), c.ralt_m);
        click(chooser, c.button);
        // Cleared again so that whatever the click itself sent stays out of the counts below.
        host.clear_key_events();
        frames(7);
        // That is 13 + 98 = 111 open events in seven frames.
        EXPECT_EQ(host.count_key_events(key_panel_window_open), 13u + 7u * 14u)
            << "the layout once more on the choice frame, then the layout and the failures panel on each";
        EXPECT_TRUE(host.window_open(panel_win_failures));
        EXPECT_EQ(events(key_panel_window_close), 0u);
        frames(1);
        // The eighth frame closes the electrical window alone. After a cold start that window is
        // the one that stays.
        EXPECT_EQ(values_of(key_panel_window_close), std::vector<uint32_t>{10100});
        EXPECT_EQ(events(key_coldstart_event), 0u);
        EXPECT_EQ(start_easy_state, 1);
        EXPECT_EQ(light_nav_sw, 1);
        EXPECT_EQ(light_beacon_sw, 1);
        // 255 is the fully open valve. On the ground the planted 0 must survive, so the engines
        // have to earn their bleed air themselves.
        EXPECT_EQ(bleed_lh_valve, c.airborne ? 255 : 0);
        EXPECT_EQ(bleed_rh_avail, c.airborne ? 1 : 0);
        EXPECT_EQ(press_cabin_alt_ft, c.airborne ? 0.0f : 8000.0f);
        start_easy_state = 0; // the failures panel is not installed here: the start is taken as done
    }
}

TEST_F(StartupSequence, radio_altitude_crossing_100_m_switches_the_state_from_that_frame_on) {
    set(var("mv_radio_altitude_m"), 99.0);
    click(chooser, cold_button);
    frames(3);
    EXPECT_EQ(events(key_coldstart_event), 3u);
    EXPECT_EQ(start_easy_state, 0);
    set(var("mv_radio_altitude_m"), 101.0);
    // Three cold frames and these five make up the eight of the state. The cold event count stays
    // at 3, so the altitude is looked at on each frame and not just once at the choice.
    frames(5);
    EXPECT_EQ(events(key_coldstart_event), 3u);
    EXPECT_EQ(start_easy_state, 1);
    EXPECT_EQ(bleed_lh_avail, 1);
}

// The automatic start runs in the failures panel's gauge: closing its window
// while the start is still on would freeze it on a host that updates only
// gauges on open windows.
TEST_F(StartupSequence, failures_window_stays_open_until_easy_start_has_ended) {
    click(chooser, easy_button);
    // Eight frames of the state and one for the closing.
    frames(9);
    EXPECT_EQ(panel_startup_frame, 11);
    // These two closed windows prove that the closing has taken place, so the failures window is
    // open because it is held and not because the sequence is late.
    EXPECT_FALSE(host.window_open(panel_win_gear_ind));
    EXPECT_FALSE(host.window_open(panel_win_start_config));
    EXPECT_TRUE(host.window_open(panel_win_failures));
    frames(20);
    EXPECT_TRUE(host.window_open(panel_win_failures));
    // Ending the start by hand releases the window on the next frame. After that the sequence
    // sends nothing more.
    start_easy_state = 0;
    frames(1);
    EXPECT_FALSE(host.window_open(panel_win_failures));
    host.clear_key_events();
    frames(3);
    EXPECT_EQ(host.key_events().size(), 0u);
}

} // namespace
