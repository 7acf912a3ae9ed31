// The HSI and its repeater through the host, powered by the electrical
// network: heading-bug and course-knob steps across north (several clicks
// between frames, the repeater's knobs with the HSI absent), the flags on
// supply loss and instrument failure, the selected-heading read-out, the DME
// window and the glideslope pointer.
#include <ostream>
#include <string>

#include "contract/key_events.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;

// Clicks the two faces and sets host variables, runs frames so the gauges update, then reads back
// element visibility and values. The fixture builds on PoweredCockpit, so each test starts with
// live buses and can drop AC through lose_ac(). The bug and course tests also click several times
// without a frame in between, because a step has to start from the current setting and not from
// the one last drawn. Element numbers go to shown() and value().
constexpr unsigned readout_hundreds = 0, off_flag = 4, dme_shutter = 9, dme_hundreds = 11, miles_label = 14,
                   course_hundreds = 15, course_tens = 16, course_units = 17,
                   heading_bug = 19, gs_flag = 20, gs_pointer = 21, gs_scale = 22, to_arrow = 24, from_arrow = 25,
                   nav_flag = 26;
// Click areas are numbered separately from elements and go only to click(): 4 is bug_minus_1 here
// but off_flag to shown().
constexpr unsigned course_minus_1 = 0, course_plus_1 = 1, course_minus_10 = 2, course_plus_10 = 3, bug_minus_1 = 4,
                   bug_plus_1 = 5, bug_minus_10 = 6, bug_plus_10 = 7, dme_selector = 8;

class Hsi : public PoweredCockpit {
protected:
    void SetUp() override {
        PoweredCockpit::SetUp();
        ASSERT_TRUE(install(hsi));
        ASSERT_TRUE(install(hsimini));
        set(var("mv_heading_deg"), 0);
        set(var("mv_nav1_signal"), 1);
        frames(1);
    }
    // With heading 0 the bug needle stands at 360 + the selected heading.
    double bug() const { return value(hsi, heading_bug) - 360; }
};

// The rows form one chain, so their order matters: each expected value starts from the row before.
// A ten-degree step may land on 360 (350 + 10), while a one-degree step up gives 0 from 359 and
// from 360 alike.
TEST_F(Hsi, heading_bug_steps_across_north_from_the_value_as_it_is_now) {
    // Clicks between two frames each see the bug the previous one left.
    const struct { unsigned area; double expect; } steps[] = {
        {bug_minus_10, 350}, {bug_plus_10, 360}, {bug_plus_1, 0},   {bug_minus_1, 359}, {bug_plus_1, 0},
        {bug_plus_1, 1},     {bug_plus_1, 2},    {bug_plus_1, 3},   {bug_plus_1, 4},    {bug_plus_1, 5},
        {bug_minus_10, 355}, {bug_minus_10, 345}, {bug_plus_10, 355}, {bug_plus_10, 5},
    };
    for (const auto& s : steps) {
        click(hsi, s.area);
        frames(1);
        EXPECT_EQ(bug(), s.expect);
    }
    // The chain ends at 5, so two clicks without a frame go 5, 355, 345. Stepping from the last
    // drawn value would leave 355.
    click(hsi, bug_minus_10);
    click(hsi, bug_minus_10);
    frames(1);
    EXPECT_EQ(bug(), 345);
}

TEST_F(Hsi, repeater_knob_wraps_while_the_hsi_is_not_installed) {
    // The selected heading has to outlive the HSI: the repeater takes it from 0 to 5 and then back
    // ten to 355. The HSI is installed again only because bug() reads its needle.
    host.remove(hsi);
    for (int i = 0; i < 5; ++i) click(hsimini, bug_plus_1);
    click(hsimini, bug_minus_10);
    install(hsi);
    frames(1);
    EXPECT_EQ(bug(), 355);
}

// The host course before the click, the area clicked on the repeater, and the raw value expected
// in the key event, which may be 360.
struct CourseCase {
    double course;
    unsigned area;
    uint32_t sent;
};
// googletest prints the parameter of a failing case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const CourseCase& c) { return os << c.course << " area " << c.area; }

class CourseKnob : public Hsi, public testing::WithParamInterface<CourseCase> {};

TEST_P(CourseKnob, sends_the_next_course_in_whole_degrees_and_the_host_course_follows) {
    set(var("mv_nav1_obs_deg"), GetParam().course);
    click(hsimini, GetParam().area);
    EXPECT_EQ(last_event(key_nav1_obs_set), GetParam().sent);
    // The host holds 0..359: 360 is north.
    EXPECT_EQ(host.vars().get(var("mv_nav1_obs_deg")), GetParam().sent % 360);
}

// Fractions are dropped, not rounded: 123.7 up one sends 124, where rounding would send 125. North
// is sent as 360 by the ten-degree step up from 350, but as 0 by the one-degree step up from 359.
INSTANTIATE_TEST_SUITE_P(AcrossNorth, CourseKnob,
                         testing::Values(CourseCase{0, course_minus_1, 359}, CourseCase{0.5, course_minus_1, 359},
                                         CourseCase{359, course_plus_1, 0}, CourseCase{355, course_plus_10, 5},
                                         CourseCase{350, course_plus_10, 360}, CourseCase{350.5, course_plus_10, 360},
                                         CourseCase{5, course_minus_10, 355}, CourseCase{10, course_minus_10, 0},
                                         CourseCase{123.7, course_plus_1, 124}));

TEST_F(Hsi, supply_loss_shows_the_flags_on_both_faces) {
    set_int(var("mv_nav1_tofrom"), 2);
    set_int(var("mv_nav1_flags"), 0x40);
    set(var("mv_nav1_gs_received"), 1.0);
    frames(1);
    // The arrow and the scale must be visible first, or their absence after the supply loss would
    // prove nothing.
    EXPECT_TRUE(shown(hsi, from_arrow));
    EXPECT_TRUE(shown(hsimini, from_arrow));
    EXPECT_TRUE(shown(hsi, gs_scale));
    EXPECT_FALSE(shown(hsi, off_flag));
    EXPECT_FALSE(shown(hsi, nav_flag));
    // lose_ac() runs two frames itself, so both faces can be read straight away.
    lose_ac();
    for (const std::string& g : {hsi, hsimini}) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(shown(g, off_flag));
        EXPECT_TRUE(shown(g, nav_flag));
        EXPECT_TRUE(shown(g, gs_flag));
        EXPECT_FALSE(shown(g, from_arrow));
        EXPECT_FALSE(shown(g, gs_scale));
    }
}

TEST_F(Hsi, electrical_failure_alone_shows_nav_and_off_flags_on_both_faces) {
    // The supply stays on here, so the flags can only come from the failure variable.
    set_int(var("mv_fail_electrical"), 1);
    frames(1);
    for (const std::string& g : {hsi, hsimini}) {
        EXPECT_TRUE(shown(g, nav_flag)) << g;
        EXPECT_TRUE(shown(g, off_flag)) << g;
    }
}

TEST_F(Hsi, selected_heading_read_out_shows_for_thirty_ticks_after_the_last_click) {
    click(hsi, bug_plus_1);
    frames(1);
    EXPECT_TRUE(shown(hsi, readout_hundreds));
    frames(20);
    // The second click comes 21 frames after the first and restarts the time. The check 20 frames
    // later is 41 frames from the first click, and the last one is 35 from the second, past the
    // thirty.
    click(hsi, bug_plus_1);
    frames(20);
    EXPECT_TRUE(shown(hsi, readout_hundreds));
    EXPECT_TRUE(shown(hsimini, readout_hundreds));
    frames(15);
    EXPECT_FALSE(shown(hsi, readout_hundreds));
    EXPECT_FALSE(shown(hsimini, readout_hundreds));
}

TEST_F(Hsi, dme_window_follows_its_selector_and_shutters_without_a_station) {
    set(var("mv_dme1_distance_nm"), 123.0);
    set(var("mv_dme2_distance_nm"), -1.0);
    // Each click moves the selector on: first DME 1, whose 123 puts a 1 on the hundreds drum, then
    // DME 2, whose -1 closes the shutter, then a position showing neither shutter nor drum.
    click(hsi, dme_selector);
    frames(1);
    EXPECT_TRUE(shown(hsi, miles_label));
    EXPECT_FALSE(shown(hsi, dme_shutter));
    EXPECT_EQ(value(hsi, dme_hundreds, 1), 1);
    click(hsi, dme_selector);
    frames(1);
    EXPECT_TRUE(shown(hsi, dme_shutter));
    EXPECT_TRUE(shown(hsimini, dme_shutter));
    click(hsi, dme_selector);
    frames(1);
    EXPECT_FALSE(shown(hsi, dme_shutter));
    EXPECT_FALSE(shown(hsi, dme_hundreds));
}

TEST_F(Hsi, glideslope_pointer_settles_on_the_ends_of_its_scale) {
    set_int(var("mv_nav1_flags"), 0x40);
    set(var("mv_nav1_gs_dev"), 127);
    // The pointer needs time to travel, so it is read after 30 frames; 127 brings it to 12 and
    // -127 to 0.
    frames(30);
    EXPECT_EQ(value(hsi, gs_pointer, 1), 12);
    set(var("mv_nav1_gs_dev"), -127);
    frames(30);
    EXPECT_EQ(value(hsi, gs_pointer, 1), 0);
    lose_ac();
    frames(2);
    // Without supply the pointer goes to -1, outside the 0 to 12 it covers in use.
    EXPECT_EQ(value(hsi, gs_pointer, 1), -1);
}

// Each click sends from the course the host holds by then, so clicks between
// two frames add up, across north too, and the drums follow.
TEST_F(Hsi, course_clicks_between_frames_add_up_on_the_host_course) {
    set(var("mv_nav1_obs_deg"), 357);
    // Three single steps go 358, 359, 0, and the repeater's ten then gives 10, so both faces step
    // the same course.
    for (int i = 0; i < 3; ++i) click(hsi, course_plus_1);
    click(hsimini, course_plus_10);
    EXPECT_EQ(host.vars().get(var("mv_nav1_obs_deg")), 10);
    // The drums get 40 frames to settle before they are read as 0, 1, 0.
    frames(40);
    EXPECT_EQ(value(hsi, course_hundreds, 1), 0);
    EXPECT_EQ(value(hsi, course_tens, 1), 1);
    EXPECT_EQ(value(hsi, course_units, 1), 0);
}

} // namespace
