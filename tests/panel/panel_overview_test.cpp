// The panel strip and the cockpit overview through the host: bringing the
// overview up, its pop-up and manual modes, the region highlight and what each
// area switches.
#include <vector>

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "tests/support/test_bed.h"

namespace {

const std::string strip = "vormelik panel_display";
const std::string overview = "vormelik panel_overview";

using Events = std::vector<std::pair<uint32_t, uint32_t>>;

// Indices into the overview's mouse areas: 0 to 12 are the regions, 13 to 25 the hover-only gaps,
// 26 to 30 the click-only buttons. Reordering the area table breaks these numbers and the cases
// below.
constexpr unsigned first_gap_area = 13, last_gap_area = 25;
constexpr unsigned clock_area = 26, atc_area = 27, failures_area = 28, gps_area = 29, close_area = 30;

// Both gauges are installed because they share one mode. At load a choice leaves the overview
// open; after the strip is hovered a choice also closes it; after a right click on the strip it
// stays open until its close area is clicked, and a left click on the strip ends that.
class PanelOverview : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(strip));
        ASSERT_TRUE(install(overview));
    }

    // The region whose highlight is drawn: 0 for none, -1 when more than one shows.
    int highlighted() {
        // Visibility is read from the draw pass, so a frame must run before a mouse event shows up
        // in the result.
        frames(1);
        int region = 0;
        // Drawings 0 to 7 are the highlights of regions 1 to 8, so drawing 3 alone gives region 4.
        for (unsigned i = 0; i < 8; ++i) {
            if (!host.drawn(overview, i).visible) continue;
            if (region != 0) return -1;
            region = static_cast<int>(i) + 1;
        }
        return region;
    }

    // Runs no frame: it returns everything sent since the last clear, in order, so a test can
    // collect several clicks in one list.
    Events events_since_clear() const {
        Events out;
        for (const auto& e : host.key_events()) out.emplace_back(e.id, e.value);
        return out;
    }

    // Hovering the strip for the first time makes the overview a pop-up.
    void bring_overview_up() {
        // The hover also opens the window and sends an event for it; the clear below keeps that
        // event out of the test's list.
        host.hover(strip, 0);
        host.clear_key_events();
    }
};

// The event that pops the overview down. In pop-up mode it follows the toggles of each choice.
const std::pair<uint32_t, uint32_t> close_overview{key_panel_window_close, panel_win_overview};

TEST_F(PanelOverview, hovering_the_strip_opens_the_overview_each_time_until_a_right_click_stops_it) {
    EXPECT_EQ(host.hover(strip, 0), 0);
    EXPECT_TRUE(host.window_open(panel_win_overview));
    host.close_window(panel_win_overview);
    host.hover(strip, 0);
    EXPECT_EQ(events(key_panel_window_open), 2u) << "every movement event sends it";
    EXPECT_TRUE(host.window_open(panel_win_overview));

    EXPECT_EQ(host.right_click(strip, 0), 0);
    host.close_window(panel_win_overview);
    host.hover(strip, 0);
    EXPECT_EQ(events(key_panel_window_open), 2u) << "manual mode: hovering no longer opens it";
    EXPECT_FALSE(host.window_open(panel_win_overview));

    EXPECT_EQ(click(strip, 0), 0) << "a left click ends manual mode";
    host.hover(strip, 0);
    // Three in all: two from the first hovers and one from this hover. The left click itself sends
    // no open event, it only makes hovering work again.
    EXPECT_EQ(events(key_panel_window_open), 3u);
    for (const auto& e : host.key_events()) EXPECT_EQ(e.value, panel_win_overview);
}

// The region is numbered from 1 as highlighted() returns it, and the windows are listed in the
// order their toggle events are sent.
struct RegionCase {
    unsigned area;
    int region;
    std::vector<uint32_t> windows;
};

TEST_F(PanelOverview, a_region_highlights_under_the_mouse_and_a_click_switches_its_windows_and_pops_down) {
    // Several areas can share a region: 1 to 3 are region 2, and area 12 belongs to region 3 with
    // areas 4 to 6 although it comes after region 8.
    const RegionCase cases[] = {
        {0, 1, {panel_win_electrical}},
        {1, 2, {panel_win_hyd_servos_1, panel_win_hyd_servos_2}},
        {2, 2, {panel_win_hyd_servos_1, panel_win_hyd_servos_2}},
        {3, 2, {panel_win_hyd_servos_1, panel_win_hyd_servos_2}},
        {4, 3, {panel_win_pedestal}},
        {5, 3, {panel_win_pedestal}},
        {6, 3, {panel_win_pedestal}},
        {7, 4, {panel_win_fuel}},
        {8, 5, {panel_win_tadg_batt_1, panel_win_tadg_batt_2}},
        {9, 6, {panel_win_upper2}},
        {10, 7, {panel_win_upper3}},
        {11, 8, {panel_win_gear_ind}},
        {12, 3, {panel_win_pedestal}},
    };
    EXPECT_EQ(highlighted(), 0);
    for (const RegionCase& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area));
        // Needed in every round, since the click of the round before closed the overview.
        bring_overview_up();
        EXPECT_EQ(host.hover(overview, c.area), 0);
        EXPECT_EQ(highlighted(), c.region);
        EXPECT_TRUE(host.key_events().empty()) << "hovering switches nothing";

        // Rows share windows, so these may be open already: areas 1, 2 and 3 switch the same pair
        // and leave it open, closed and open again. The check is therefore against the earlier
        // state, not against open.
        std::vector<bool> was_open;
        for (uint32_t w : c.windows) was_open.push_back(host.window_open(w));
        EXPECT_EQ(click(overview, c.area), 0);
        Events expected;
        for (uint32_t w : c.windows) expected.emplace_back(key_panel_window_toggle, w);
        expected.push_back(close_overview);
        EXPECT_EQ(events_since_clear(), expected);
        for (size_t i = 0; i < c.windows.size(); ++i) EXPECT_NE(host.window_open(c.windows[i]), was_open[i]);
        EXPECT_FALSE(host.window_open(panel_win_overview));
        EXPECT_EQ(highlighted(), 0);
    }
}

TEST_F(PanelOverview, one_event_with_movement_and_click_highlights_first_then_chooses) {
    bring_overview_up();
    // One call carries both the movement and the left click. If the click were handled first, the
    // movement would light region 3 again after the choice and the last check would fail.
    EXPECT_EQ(host.mouse_event(overview, 4, MOUSE_LEFT_OR_MOVE), 0);
    EXPECT_EQ(events_since_clear(), (Events{{key_panel_window_toggle, panel_win_pedestal}, close_overview}));
    EXPECT_EQ(highlighted(), 0) << "the choice clears the highlight the movement set";
}

TEST_F(PanelOverview, before_the_strip_is_first_used_a_choice_leaves_the_overview_open_until_closed) {
    // Opened through the host and not by hovering the strip, which would already have left the
    // at-load mode.
    host.open_window(panel_win_overview);
    click(overview, 0);
    EXPECT_EQ(events_since_clear(), (Events{{key_panel_window_toggle, panel_win_electrical}}));
    EXPECT_TRUE(host.window_open(panel_win_overview));

    host.clear_key_events();
    EXPECT_EQ(click(overview, close_area), 0);
    EXPECT_EQ(events_since_clear(), Events{close_overview});
    EXPECT_FALSE(host.window_open(panel_win_overview));

    // The close area ended the at-load mode: the next choice pops the overview down.
    host.open_window(panel_win_overview);
    host.clear_key_events();
    click(overview, 7);
    EXPECT_EQ(events_since_clear(), (Events{{key_panel_window_toggle, panel_win_fuel}, close_overview}));
}

TEST_F(PanelOverview, in_manual_mode_the_overview_stays_open_until_its_close_area_and_stays_manual) {
    bring_overview_up();
    host.right_click(strip, 0);
    host.hover(overview, 11);
    click(overview, 11);
    click(overview, clock_area);
    // Two choices and no close event between or after them, which is what sets manual mode apart
    // from pop-up mode.
    EXPECT_EQ(events_since_clear(), (Events{{key_panel_window_toggle, panel_win_gear_ind},
                                            {key_panel_window_toggle, panel_win_clock}}));
    EXPECT_TRUE(host.window_open(panel_win_overview));
    EXPECT_EQ(highlighted(), 0);

    host.clear_key_events();
    click(overview, close_area);
    EXPECT_FALSE(host.window_open(panel_win_overview));
    host.hover(strip, 0);
    // The one event is from the close area. In pop-up mode the hover on the strip would have added
    // an open event.
    EXPECT_EQ(events_since_clear(), Events{close_overview}) << "still manual: hovering the strip opens nothing";
}

TEST_F(PanelOverview, buttons_toggle_clock_failures_and_gps_and_switch_atc) {
    const std::pair<unsigned, uint32_t> buttons[] = {
        {clock_area, panel_win_clock}, {failures_area, panel_win_failures}, {gps_area, panel_win_gps}};
    for (const auto& [area, window] : buttons) {
        SCOPED_TRACE("area " + std::to_string(area));
        bring_overview_up();
        // Lights region 1 first, so that the 0 expected after the click shows that the button
        // cleared it.
        host.hover(overview, 0);
        EXPECT_EQ(click(overview, area), 0);
        EXPECT_EQ(events_since_clear(), (Events{{key_panel_window_toggle, window}, close_overview}));
        EXPECT_TRUE(host.window_open(window));
        EXPECT_EQ(highlighted(), 0);
        EXPECT_FALSE(host.hover(overview, area).has_value()) << "buttons are click-only";
    }

    // Each ATC click sends the opposite of the one before, starting with on. The round in between
    // hides and reopens the overview without resetting that. No window is toggled, so the close
    // event is the only other one.
    for (uint32_t want : {key_atc_on, key_atc_off, key_atc_on}) {
        bring_overview_up();
        EXPECT_EQ(click(overview, atc_area), 0);
        EXPECT_EQ(events_since_clear(), (Events{{want, 0}, close_overview}));
    }
}

TEST_F(PanelOverview, the_gaps_between_regions_clear_the_highlight_and_ignore_clicks) {
    bring_overview_up();
    for (unsigned gap = first_gap_area; gap <= last_gap_area; ++gap) {
        SCOPED_TRACE("area " + std::to_string(gap));
        // A highlight is lit before each gap is entered; otherwise an area that did nothing would
        // pass as well.
        host.hover(overview, 1);
        ASSERT_EQ(highlighted(), 2);
        EXPECT_EQ(host.hover(overview, gap), 0);
        EXPECT_EQ(highlighted(), 0);

        host.hover(overview, 1);
        EXPECT_FALSE(click(overview, gap).has_value()) << "the host sends no click to a hover-only area";
        // Even handed a click, the area's callback leaves everything as it is.
        const MOUSERECT* r = host.child_area(overview, gap);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cursor, CURSOR_NONE);
        // The area's top left corner, a point that lies inside it.
        MousePoint p{r->x, r->y};
        // Calling the callback directly goes around the host's own filter on the area's mouse
        // flags.
        EXPECT_EQ(r->function.callback(&p, MOUSE_LEFTSINGLE), 0);
        // Region 2 is still lit from the hover above: a gap clears the highlight on movement only,
        // not on a click.
        EXPECT_EQ(highlighted(), 2);
        EXPECT_TRUE(host.key_events().empty());
    }
}

} // namespace
