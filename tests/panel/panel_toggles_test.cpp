// The panel-window toggles through the host: which windows each click
// switches and by which road, what the click returns, when the pictures show,
// and the right fuel-temperature acknowledgement on the electrical toggle.
// The click-area display flag and the warning bytes belong to gauges that are
// set directly here to reach their states.
#include <set>
#include <vector>

#include "host/census.h"
#include "instruments/central_warning.h"
#include "instruments/warning_lights.h"
#include "panel/panel_toggles.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "tests/support/test_bed.h"

namespace {

using zt6k::KeyService;

// How a click reaches its windows. The service road calls the host's toggle service, sends no key
// event and returns the host's answer; the two event roads send one key event per window and
// return 0.
enum class Road { service, toggle_events, close_events };

// One row per mouse area. The tooltip belongs to the gauge, so both areas of toggle_pan_elec carry
// the same text.
struct ToggleCase {
    const char* gauge;
    unsigned area;
    const char* tooltip;
    Road road;
    std::vector<uint32_t> windows;
};

// The tooltip does not tell the road: toggle_pan_elec2 says close but goes by the toggle service,
// and only toggle_pan_ped2 sends close events. The windows are in sending order, which the test
// compares.
const ToggleCase toggle_cases[] = {
    {"vormelik toggle_pan_tadg", 0, "display/hide tadg & batt switch panel", Road::toggle_events,
     {panel_win_tadg_batt_1, panel_win_tadg_batt_2}},
    {"vormelik toggle_pan_clock", 0, "display/hide clock", Road::service, {panel_win_clock}},
    {"vormelik toggle_pan_gps", 0, "display/hide gps panel", Road::service, {panel_win_gps}},
    {"vormelik toggle_pan_ap", 0, "display/hide autopilot only", Road::service, {panel_win_autopilot}},
    {"vormelik toggle_pan_gear", 0, "display/hide gear ind. panel", Road::service, {panel_win_gear_ind}},
    {"vormelik toggle_pan_elec", 0, "display/hide electrical or hydraulic/servos panel", Road::service,
     {panel_win_electrical}},
    {"vormelik toggle_pan_elec", 1, "display/hide electrical or hydraulic/servos panel", Road::toggle_events,
     {panel_win_hyd_servos_1, panel_win_hyd_servos_2}},
    {"vormelik toggle_pan_elec2", 0, "close electrical panel", Road::service, {panel_win_electrical}},
    {"vormelik toggle_pan_up2", 0, "display/hide Upper2 panel", Road::service, {panel_win_upper2}},
    {"vormelik toggle_pan_up22", 0, "close Upper2 panel", Road::service, {panel_win_upper2}},
    {"vormelik toggle_pan_up3", 0, "display/hide Upper3 panel", Road::service, {panel_win_upper3}},
    {"vormelik toggle_pan_up32", 0, "close Upper3 panel", Road::service, {panel_win_upper3}},
    {"vormelik toggle_pan_ped", 0, "display/hide pedestal panel", Road::service, {panel_win_pedestal}},
    {"vormelik toggle_pan_ped2", 0, "close pedestal panel", Road::close_events,
     {panel_win_pedestal, panel_win_adf2_com2}},
    {"vormelik toggle_pan_fuel", 0, "display/hide fuel panel", Road::service, {panel_win_fuel}},
    {"vormelik toggle_pan_fuel2", 0, "close fuel panel", Road::service, {panel_win_fuel}},
    {"vormelik toggle_pan_fail", 0, "display/hide failures panel", Road::toggle_events, {panel_win_failures}},
};

// Sixteen gauges for seventeen rows above, because toggle_pan_elec has two areas. A new toggle
// belongs in both lists, or its picture goes unchecked.
const char* const toggle_gauges[] = {
    "vormelik toggle_pan_tadg",  "vormelik toggle_pan_clock", "vormelik toggle_pan_gps",  "vormelik toggle_pan_ap",
    "vormelik toggle_pan_gear",  "vormelik toggle_pan_elec",  "vormelik toggle_pan_elec2", "vormelik toggle_pan_up2",
    "vormelik toggle_pan_up22",  "vormelik toggle_pan_up3",   "vormelik toggle_pan_up32", "vormelik toggle_pan_ped",
    "vormelik toggle_pan_ped2",  "vormelik toggle_pan_fuel",  "vormelik toggle_pan_fuel2", "vormelik toggle_pan_fail",
};

// Installs all the toggles together, so a click that moved another gauge's window would show in
// the count of open windows.
class PanelToggles : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        panel_show_click_areas = 0;
        for (const char* g : toggle_gauges) ASSERT_TRUE(install(g)) << g;
    }

    std::vector<std::pair<uint32_t, uint32_t>> window_events() const {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const auto& e : host.key_events()) {
            // Checked here for every event, since the returned pairs do not carry the service.
            EXPECT_EQ(e.service, KeyService::trigger);
            out.emplace_back(e.id, e.value);
        }
        return out;
    }
};

TEST_F(PanelToggles, each_click_switches_its_windows_together_by_its_road_and_returns_its_result) {
    const zt6k::GaugeCensus* census_of = nullptr;
    // The census gives each gauge's tooltip and mouse areas as declared, so cursor and flags are
    // checked without a mouse event.
    const auto census = zt6k::take_census(*host.linkage());
    // The host's answer to the toggle service; any value must come back unchanged.
    host.set_window_toggle_result(-3);
    for (const ToggleCase& c : toggle_cases) {
        SCOPED_TRACE(std::string(c.gauge) + " area " + std::to_string(c.area));
        for (const auto& g : census)
            if (g.name == c.gauge) census_of = &g;
        ASSERT_NE(census_of, nullptr);
        EXPECT_EQ(census_of->tooltip, c.tooltip);
        ASSERT_LT(c.area, census_of->areas.size());
        EXPECT_EQ(census_of->areas[c.area].cursor, CURSOR_HAND);
        EXPECT_EQ(census_of->areas[c.area].flags, MOUSE_LEFTSINGLE);

        // Every row starts with no window open, so the number open after the click is exactly the
        // number this row opened.
        for (uint32_t w : host.open_windows()) host.close_window(w);
        host.clear_key_events();
        const uint32_t event = c.road == Road::close_events ? key_panel_window_close : key_panel_window_toggle;
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        // On the service road the expected list stays empty: the windows must move without any key
        // event.
        if (c.road != Road::service)
            for (uint32_t w : c.windows) expected.emplace_back(event, w);

        // A close on windows already shut would prove nothing, so they are opened first.
        if (c.road == Road::close_events)
            for (uint32_t w : c.windows) host.open_window(w);
        // -3 is the answer set above and no natural result of the gauge, so seeing it shows that
        // the host's value was passed through.
        EXPECT_EQ(click(c.gauge, c.area), c.road == Road::service ? -3 : 0);
        EXPECT_EQ(window_events(), expected);
        for (uint32_t w : c.windows) EXPECT_EQ(host.window_open(w), c.road != Road::close_events) << w;
        EXPECT_EQ(host.open_windows().size(), c.road == Road::close_events ? 0u : c.windows.size())
            << "no other window moves";

        // A second click undoes a toggle; a close stays closed.
        click(c.gauge, c.area);
        for (uint32_t w : c.windows) EXPECT_FALSE(host.window_open(w)) << w;
    }
}

TEST_F(PanelToggles, pictures_show_only_while_the_click_area_display_is_exactly_1) {
    auto pictures_shown = [&] {
        std::set<std::string> shown_now;
        for (const char* g : toggle_gauges) {
            // The gauge's own visibility must agree with what was drawn, which would fail if the
            // flag were taken over a frame late.
            EXPECT_EQ(shown(g, 0), host.drawn(g, 0).visible) << g << ": the draw pass saw the live flag";
            if (shown(g, 0)) shown_now.insert(g);
        }
        return shown_now;
    };
    frames(2);
    EXPECT_TRUE(pictures_shown().empty());

    panel_show_click_areas = 1;
    frames(1);
    EXPECT_EQ(pictures_shown().size(), std::size(toggle_gauges));
    EXPECT_FALSE(shown("vormelik toggle_pan_gps", 1)) << "the disconnect lamp is not the toggle's picture";
    EXPECT_FALSE(shown("vormelik toggle_pan_gps", 2)) << "the GPS toggle's background is never shown";

    // 2 and 255 are nonzero and still hide every picture, so the test on the flag is equality with
    // 1.
    for (uint8_t other : {2, 255, 0}) {
        panel_show_click_areas = other;
        frames(1);
        EXPECT_TRUE(pictures_shown().empty()) << int(other);
    }
}

// The first four fields are set before the click; the want fields are the same four after the
// left-hand area is clicked.
struct AckCase {
    uint8_t state, low_test, high_test, code;
    uint8_t want_state, want_low, want_high, want_code;
};

TEST_F(PanelToggles, left_hand_electrical_area_acknowledges_the_right_fuel_temperature_warning) {
    // The fields change independently. State 1 becomes 2 and other states stay; each test at 1
    // becomes 2; code 4 becomes 0 and other codes stay. In the third row the state is 2 already,
    // the low test goes from 1 to 2, the high test stays 0 and code 3 is kept.
    const AckCase cases[] = {
        {1, 1, 1, 4, /* -> */ 2, 2, 2, 0},
        {0, 0, 0, 4, /* -> */ 0, 0, 0, 0},
        {2, 1, 0, 3, /* -> */ 2, 2, 0, 3},
        {0, 2, 1, 9, /* -> */ 0, 2, 2, 9},
        {1, 0, 2, 0, /* -> */ 2, 0, 2, 0},
    };
    for (const AckCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << " tests " << int(c.low_test) << "/"
                                          << int(c.high_test) << " code " << int(c.code));
        warn_rh_fuel_temp_state = c.state;
        fuel_rh_temp_low_test = c.low_test;
        fuel_rh_temp_high_test = c.high_test;
        warn_active_code = c.code;
        // 1 is the value an acknowledgement turns into 2, so the left test would show it if the
        // click reached the wrong side.
        fuel_lh_temp_low_test = 1;

        // Area 0 is clicked first as a control: with the same starting values it must leave the
        // warning alone, so the later changes come from area 1.
        click("vormelik toggle_pan_elec", 0);
        EXPECT_EQ(warn_rh_fuel_temp_state, c.state) << "the right-hand area acknowledges nothing";
        EXPECT_EQ(warn_active_code, c.code);

        click("vormelik toggle_pan_elec", 1);
        EXPECT_EQ(warn_rh_fuel_temp_state, c.want_state);
        EXPECT_EQ(fuel_rh_temp_low_test, c.want_low);
        EXPECT_EQ(fuel_rh_temp_high_test, c.want_high);
        EXPECT_EQ(warn_active_code, c.want_code);
        EXPECT_EQ(fuel_lh_temp_low_test, 1) << "the left light has its own acknowledge area";
    }
}

} // namespace
