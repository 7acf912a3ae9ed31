// The autopilot panel, its control laws, readiness and availability and the
// disconnect warning, with the autopilot's supplies and hydraulics set
// directly: engagement in the air only, the pitch-hold bands, the turn knob
// and roll controller, the NAV bank limiter letting go, the derotation
// ceiling, the wheel pictures at rest after a disengage, the yaw law, the
// availability thresholds and the disconnect warning's causes.
#include <vector>

#include "tests/guidance/guidance_bed.h"

namespace {

using namespace guidance_bed;

class Autopilot : public PoweredGuidance {};

// On the ground the engage click lights the lamp but sends no latch event. Clearing mv_on_ground
// lets the next frame send the latch once, with the vertical speed of 600 ft/min held at that
// moment and an altitude target of 60000.
TEST_F(Autopilot, engaged_on_the_ground_the_pitch_hold_waits_for_the_first_airborne_frame) {
    set(var("mv_on_ground"), 1);
    vertical_speed(600);
    engage();
    EXPECT_TRUE(shown(ap, ap_light));
    EXPECT_EQ(events(key_ap_latch), 0u);
    set(var("mv_on_ground"), 0);
    frames(1);
    EXPECT_EQ(events(key_ap_latch), 1u);
    EXPECT_EQ(last(key_ap_vs_set), 600);
    EXPECT_EQ(last(key_ap_alt_set), 60000);
}

TEST_F(Autopilot, pitch_hold_commands_by_band_and_keeps_the_deadband_command) {
    pitch_up(2);
    vertical_speed(0);
    engage();
    // Engaging at 2 degrees makes that the reference. The command is the current vertical speed
    // minus the pitch error times the band's gain: at 3.0 the error is 1, so 500 - 1 * 1000 =
    // -500, and at 4.0 it is 2, so 500 - 2 * 1500 = -2500. A nose below the reference adds
    // instead: -200 + 1000 = 800.
    const struct { double pitch, vs; int32_t command; } steps[] = {
        {2.25, 500, 475},     // 0.25 above: 100 ft/min a degree
        {2.0625, 300, 300},   // back inside the deadband: the vertical speed of that moment
        {2.0625, 700, 300},   // still inside: unchanged
        {2.5, 500, 250},      // 0.5: 500
        {3.0, 500, -500},     // 1: 1000
        {4.0, 500, -2500},    // 2: 1500
        {1.0, -200, 800},     // 1 below
    };
    // The rows run on one engagement and must stay in order. The third expects 300 because the
    // second left it there on entering the deadband, although the vertical speed has since risen
    // to 700.
    for (const auto& s : steps) {
        pitch_up(s.pitch);
        vertical_speed(s.vs);
        frames(1);
        EXPECT_EQ(last(key_ap_vs_set), s.command) << s.pitch << " " << s.vs;
    }
}

TEST_F(Autopilot, pitch_hold_reads_the_attitude_itself_without_an_attitude_instrument) {
    host.remove(fdadi);
    pitch_up(2);
    engage();
    // One degree above the reference of 2 gives -1000, the same 1000 ft/min a degree as with the
    // ADI installed, here from zero vertical speed.
    pitch_up(3);
    frames(1);
    EXPECT_EQ(last(key_ap_vs_set), -1000);
}

TEST_F(Autopilot, turn_knob_flies_the_roll_controller_from_the_bank_table) {
    engage();
    // Each click moves the knob by 5, so three to the left leave it at -15.
    for (int i = 0; i < 3; ++i) click(ap, turn_left);
    frames(1);
    EXPECT_EQ(value(ap, turn_knob), -15);
    // Left bank is negative here. With the knob at -15, too little left bank draws positive
    // aileron and too much draws negative, so positive aileron is the side that deepens the left
    // bank. Between -12 and -8 four degrees change the command by 2000; at 0 and -30 it reaches
    // 8000 either way.
    const struct { double bank; int32_t aileron; } rows[] = {{-15, -310}, {-25, -6280}, {-30, -8000}, {-12, 720},
                                                              {-8, 2720}, {0, 8000}};
    for (const auto& r : rows) {
        bank_right(r.bank);
        frames(1);
        EXPECT_EQ(last(key_aileron_set), r.aileron) << r.bank;
    }
}

TEST_F(Autopilot, nav_bank_limiter_lets_go_once_the_heading_error_is_within_15_degrees_whatever_the_bank) {
    host.remove(fdadi); // the intercept heading and its error are set here
    engage();
    click(ap, nav_button);
    fd_nav_heading_error_deg = 40;
    fd_nav_heading_deg = 100;
    bank_right(16);
    frames(1);
    // The first frame may send events of its own when the mode starts, so the log is emptied and
    // the checks below cover a single later frame.
    host.clear_key_events();
    frames(1);
    EXPECT_GT(events(key_aileron_set), 0u) << "the limiter flies the 15-degree bank";
    EXPECT_EQ(events(key_ap_hdg_bug_set), 0u);
    // Holding 15 degrees takes a little opposite aileron: the bank stays above 14.5.
    fd_nav_heading_error_deg = 10;
    // The bank is left at 15 on purpose. A release that waited for the wings to come back below
    // the limit would still fly aileron here; the error of 10, inside 15, has to be enough, and
    // the stored heading of 100 then goes out as the bug.
    bank_right(15);
    host.clear_key_events();
    frames(1);
    EXPECT_EQ(events(key_aileron_set), 0u);
    EXPECT_EQ(last(key_ap_hdg_bug_set), 100);
    EXPECT_GT(events(key_ap_hdg_hold_on), 0u);
}

TEST_F(Autopilot, derotation_lowers_the_nose_by_100_a_frame_up_to_the_end_of_travel) {
    engage();
    click(ap, descent_button);
    frames(1);
    set(var("mv_on_ground"), 1);
    // Below 3000 the command starts at 3000 (2000 gives 3000, not 2100). From there it is the
    // position plus 100, so 3050 gives 3150, and 16350 stops at 16383 instead of 16450.
    const struct { double elevator; int32_t sent; } rows[] = {{2000, 3000}, {3050, 3150}, {16350, 16383}, {16383, 16383}};
    for (const auto& r : rows) {
        // Pinning keeps the elevator event from moving the variable, so each row starts from the
        // position given in the table.
        host.vars().pin(var("mv_elevator_pos"), r.elevator);
        frames(1);
        EXPECT_EQ(last(key_elevator_set), r.sent) << r.elevator;
    }
}

TEST_F(Autopilot, a_disengage_puts_both_pitch_wheels_back_at_rest) {
    ASSERT_TRUE(install(apseul));
    engage();
    // The two views are turned in opposite directions, so each must show its own wheel picture
    // before the disengage resets both.
    click(ap, wheel_up);
    click(apseul, wheel_down);
    frames(1);
    EXPECT_TRUE(shown(ap, wheel_up_pic));
    EXPECT_TRUE(shown(apseul, wheel_down_pic));
    EXPECT_FALSE(shown(ap, wheel_rest_pic));
    click(ap, ap_button);
    frames(1);
    for (const std::string& view : {ap, apseul}) {
        EXPECT_TRUE(shown(view, wheel_rest_pic)) << view;
        EXPECT_FALSE(shown(view, wheel_up_pic)) << view;
        EXPECT_FALSE(shown(view, wheel_down_pic)) << view;
    }
}

TEST_F(Autopilot, second_view_shares_the_state_and_the_clicks) {
    ASSERT_TRUE(install(apseul));
    click(apseul, ap_button);
    frames(1);
    click(apseul, hdg_button);
    frames(1);
    // HDG was clicked in the second view, yet the first must light too.
    EXPECT_TRUE(shown(ap, hdg_light));
    EXPECT_TRUE(shown(apseul, hdg_light));
    EXPECT_TRUE(shown(apseul, ap_light));
}

TEST_F(Autopilot, yaw_law_feeds_rudder_against_the_ball_and_stops_above_12000) {
    engage();
    set(var("mv_slip_ball"), -21);
    bank_right(10);
    int32_t highest = 0;
    // 140 frames leave the rudder time to reach its stop and then stay there.
    for (int i = 0; i < 140; ++i) {
        frames(1);
        highest = std::max(highest, last(key_rudder_set));
    }
    // The stop is tested against the rudder before the step, so the final command ends at 12100,
    // past the 12000 threshold. Comparing both the highest and the last value shows that the
    // rudder neither climbs on nor falls back.
    EXPECT_EQ(highest, 12100);
    EXPECT_EQ(last(key_rudder_set), 12100);
}

TEST_F(Autopilot, not_available_while_the_master_frame_centres_the_controls_for_lost_hydraulics) {
    engage();
    // 1500 is above the 1400 threshold, so pressure alone would leave the autopilot available and
    // the lost-controls flag must be what takes it away.
    hyd_green_press = hyd_blue_press = 1500;
    hyd_controls_lost = 1;
    frames(1);
    EXPECT_EQ(ap_available, 0);
    EXPECT_EQ(events(key_ap_master_off), 1u);
}

struct Pressures {
    uint16_t green, blue;
    uint8_t available;
};
class Availability : public PoweredGuidance, public testing::WithParamInterface<Pressures> {};
TEST_P(Availability, needs_green_or_blue_above_1400_psi) {
    hyd_green_press = GetParam().green;
    hyd_blue_press = GetParam().blue;
    frames(1);
    EXPECT_EQ(ap_available, GetParam().available);
}
// The comparison is strict: 1401 on either system is enough even with the other at 0, while 1400
// on both is not.
INSTANTIATE_TEST_SUITE_P(Thresholds, Availability,
                         testing::Values(Pressures{1400, 1401, 1}, Pressures{1401, 0, 1}, Pressures{1400, 1400, 0}));

TEST_F(Autopilot, readiness_button_takes_every_mode_down_then_pushes_in_again_without_events) {
    engage();
    host.clear_key_events();
    click(aprdy, 0);
    std::vector<uint32_t> sent;
    // The ids are compared as a whole list, so a missing, extra or reordered event fails the test.
    for (const auto& r : host.key_events()) sent.push_back(r.id);
    EXPECT_EQ(sent, (std::vector<uint32_t>{key_ap_master_off, key_ap_wing_leveler_off, key_ap_hdg_hold_off,
                                           key_ap_nav_hold_off, key_ap_nav_aux_off, key_ap_flag111_off,
                                           key_ap_ready_off_extra}));
    EXPECT_EQ(ap_ready_sw, 0);
    host.clear_key_events();
    click(aprdy, 0);
    EXPECT_EQ(ap_ready_sw, 1);
    EXPECT_TRUE(host.key_events().empty());
}

constexpr unsigned disconnect_lamp = 1;

TEST_F(Autopilot, own_button_disengage_is_silent) {
    engage();
    // The autopilot has to be seen engaged for some frames before it goes, so that silence
    // afterwards is due to the button used and not to a missing engagement.
    frames(2);
    click(ap, ap_button);
    frames(3);
    EXPECT_FALSE(shown(gps_toggle, disconnect_lamp));
    EXPECT_EQ(warn_ap_disc_latch, 0);
}

TEST_F(Autopilot, drop_out_warns_for_77_ticks_and_withdraws_a_request_never_sounded) {
    engage();
    frames(2);
    click(aprdy, 0); // the readiness button takes the autopilot out
    frames(1);
    EXPECT_TRUE(shown(gps_toggle, disconnect_lamp));
    EXPECT_EQ(warn_ap_disc_latch, 1);
    // With the frame above this makes 76, and the lamp must still be lit. Two more take the count
    // to 78, past the 77 ticks.
    frames(75);
    EXPECT_TRUE(shown(gps_toggle, disconnect_lamp));
    frames(2);
    EXPECT_FALSE(shown(gps_toggle, disconnect_lamp));
    EXPECT_EQ(warn_ap_disc_latch, 0) << "no central warning took it: the request is withdrawn";
}

TEST_F(Autopilot, essential_bus_dead_no_warning_timer_lamp_or_request) {
    engage();
    frames(2);
    // The bus dies before the drop-out, so the click meets a warning that is already without
    // supply.
    elec_dc_ess_powered = 0;
    click(aprdy, 0);
    frames(5);
    EXPECT_FALSE(shown(gps_toggle, disconnect_lamp));
    EXPECT_EQ(warn_ap_disc_latch, 0);
}

} // namespace
