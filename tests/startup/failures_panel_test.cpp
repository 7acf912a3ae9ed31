// The failures panel through the host: settings, ON/OFF/VALID and the VALID
// light, timed and speed-gated rows with their minute fields, the wide start
// stamps, generator and green failures, random_failures failures, the typical events,
// CANCEL ALL, and engine 2 given back once the panel's cause has gone.
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "tests/startup/startup_bed.h"

namespace {

using namespace startup_bed;

constexpr unsigned eng1_minutes_field = 8, eng2_speed_field = 3;

class FailuresPanel : public StartupBed {
protected:
    void SetUp() override {
        StartupBed::SetUp();
        ASSERT_TRUE(install(failures));
    }
    double failed(int engine) const { return engine == 1 ? get(var("mv_eng1_failed")) : get(var("mv_eng2_failed")); }
};

TEST_F(FailuresPanel, settings_step_between_0_and_255_and_show_in_their_fields) {
    host.hold(failures, minus(eng1_delay), 3);
    EXPECT_EQ(fail_eng1_delay_min, 0);
    fail_eng2_speed_kt = 253;
    host.hold(failures, plus(eng2_speed), 5);
    EXPECT_EQ(fail_eng2_speed_kt, 255);
    click(failures, plus(eng1_delay));
    click(failures, plus(eng1_delay));
    click(failures, minus(eng1_delay));
    frames(1);
    EXPECT_EQ(fail_eng1_delay_min, 1);
    EXPECT_EQ(text(failures, eng1_minutes_field), "  1");
    EXPECT_EQ(text(failures, eng2_speed_field), "255");
}

TEST_F(FailuresPanel, valid_lights_while_a_row_waits_and_acts_only_then) {
    click(failures, on(eng1));
    click(failures, on(eng2));
    frames(2);
    EXPECT_TRUE(shown(failures, valid_picture)) << "pictures show what the frame before found";
    EXPECT_TRUE(shown(failures, 12)) << "row 3 highlighted while selected";
    EXPECT_TRUE(shown(failures, 11)) << "the ENGINE 1 label with it";
    click(failures, off(eng1));
    click(failures, off(eng2));
    frames(1);
    EXPECT_EQ(fail_pending_state, 0) << "out again at the end of the frame";
    click(failures, valid_area);
    frames(1);
    EXPECT_EQ(fail_eng1_arm, 0) << "VALID with nothing pending changes no row";
    click(failures, on(gen1));
    click(failures, on(gen1));
    frames(1);
    EXPECT_EQ(fail_gen1_arm, 2) << "a second ON keeps it selected";
    click(failures, valid_area);
    frames(1);
    EXPECT_EQ(fail_gen1_arm, 1);
    EXPECT_EQ(fail_pending_state, 0);
    EXPECT_TRUE(shown(failures, 19));
    EXPECT_EQ(host.click(failures, exit_area), 1) << "EXIT returns the window toggle's result";
}

TEST_F(FailuresPanel, engine1_row_with_no_delay_fails_at_once_until_the_host_reports_it) {
    host.clear_key_effect(key_eng1_fail_toggle);
    arm(eng1);
    frames(3);
    EXPECT_EQ(events(key_eng1_fail_toggle), 3u) << "on every frame until the engine reads failed";
    set(var("mv_eng1_failed"), 1.0);
    frames(2);
    EXPECT_EQ(events(key_eng1_fail_toggle), 3u);
}

// Delay 2 min validated at 30 s: the field counts down by whole minutes and
// the row falls due at 150 s.
TEST_F(FailuresPanel, delay_counts_down_in_the_field_and_the_row_falls_due_after_it) {
    fail_eng2_delay_min = 2;
    at_second(29);
    arm(eng2);
    EXPECT_EQ(fail_eng2_start_s, 29u);
    const struct {
        double second;
        uint8_t shown;
        bool failed;
    } steps[] = {{59, 2, false}, {60, 1, false}, {119, 1, false}, {120, 0, false}, {148, 0, false}, {149, 0, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.second);
        at_second(s.second);
        frames(1);
        EXPECT_EQ(fail_eng2_shown_min, s.shown);
        EXPECT_EQ(failed(2), s.failed ? 1.0 : 0.0);
    }
}

TEST_F(FailuresPanel, speed_gate_holds_a_due_row_until_the_airspeed_is_reached) {
    fail_eng1_fire_speed_kt = 140;
    set(var("mv_indicated_airspeed"), 139.0);
    arm(eng1_fire);
    frames(5);
    EXPECT_EQ(eng1_fire_state, 0);
    set(var("mv_indicated_airspeed"), 140.0);
    frames(1);
    EXPECT_EQ(eng1_fire_state, 1);
}

// A 16-bit stamp would wrap after 65536 s and make the row due at once.
TEST_F(FailuresPanel, stamps_late_in_a_long_flight_keep_their_delay) {
    fail_gen1_delay_min = 1;
    at_second(70000);
    arm(gen1);
    frames(1);
    EXPECT_EQ(fail_gen1_state, 0);
    EXPECT_EQ(fail_gen1_shown_min, 1);
    at_second(70059);
    frames(1);
    EXPECT_EQ(fail_gen1_state, 0);
    at_second(70060);
    frames(1);
    EXPECT_EQ(fail_gen1_state, 1);
}

TEST_F(FailuresPanel, clock_set_back_does_not_wrap_the_minutes_shown) {
    fail_hyd_green_delay_min = 250;
    at_second(60000);
    arm(green);
    frames(1);
    EXPECT_EQ(fail_hyd_green_shown_min, 250);
    at_second(0);
    frames(1);
    EXPECT_EQ(fail_hyd_green_shown_min, 255) << "held at what a byte shows";
    EXPECT_EQ(fail_hyd_green_circuit, 0);
}

TEST_F(FailuresPanel, generator_and_green_rows_fail_while_active) {
    arm(gen2);
    arm(green);
    frames(1);
    EXPECT_EQ(fail_gen2_state, 1);
    EXPECT_EQ(fail_hyd_green_circuit, 1);
    start_hydair_auto_state = 1;
    frames(1);
    EXPECT_EQ(start_hydair_auto_state, 0) << "an active green row stops hydr./air auto.";
    EXPECT_EQ(hyd_yellow_pump_sw, 2) << "which brought the yellow pump in first";
    start_elec_auto_state = 1;
    frames(1);
    EXPECT_EQ(fail_gen2_arm, 0) << "elec auto. runs first in the frame and clears the generator rows";
    EXPECT_EQ(fail_gen2_state, 0) << "a generator failure lasts only while its row is active";
    click(failures, off(green));
    frames(1);
    EXPECT_EQ(fail_hyd_green_circuit, 0);
}

// The counter runs 1..9 a frame; the pick is its value when the clock passes
// the mark, every 1080 s, and it is applied on every frame the row is active.
TEST_F(FailuresPanel, random_failures_pick_every_1080_seconds_and_keep_the_last_pick) {
    arm(random_failures);
    frames(4);
    EXPECT_EQ(fail_random_pick, 0);
    EXPECT_EQ(fail_random_counter, 4);
    at_second(1080);
    frames(1); // counter 5
    EXPECT_EQ(fail_random_pick, 5);
    EXPECT_EQ(fail_random_mark_s, 2160);
    EXPECT_EQ(fail_gen1_state, 1);
    frames(8);
    EXPECT_EQ(fail_random_pick, 5) << "no pick before the next mark";
    click(failures, off(random_failures));
    frames(1);
    EXPECT_EQ(fail_random_counter, 0);
    EXPECT_EQ(fail_random_mark_s, 1080);
    EXPECT_EQ(fail_gen1_state, 0) << "a generator failure lasts only while it is set";
    fail_random_pick = 7;
    at_second(0);
    arm(random_failures);
    frames(1);
    EXPECT_EQ(hyd_green_pump1_failed, 1) << "the last pick applies from the first frame";
    EXPECT_EQ(hyd_green_pump2_failed, 1);
}

// The fire light gives engine 1 back unless a failure holds it; the random_failures
// engine-1 failure must hold it.
TEST_F(FailuresPanel, random_engine1_failure_is_not_undone_by_the_give_back) {
    ASSERT_TRUE(install(fire_lh));
    fail_random_pick = 1;
    arm(random_failures);
    frames(10);
    EXPECT_EQ(failed(1), 1.0);
    click(failures, off(random_failures));
    frames(2);
    EXPECT_EQ(failed(1), 0.0) << "given back once the row is off";
}

TEST_F(FailuresPanel, events2_lights_the_fire_row_once_above_130_kt_and_again_after_cancel_all) {
    set(var("mv_indicated_airspeed"), 131.0);
    set(var("mv_flaps_lh_deg"), 20.0);
    fail_random_arm = 1;
    arm(events2);
    frames(1);
    EXPECT_EQ(fail_eng1_fire_arm, 1);
    frames(1);
    EXPECT_EQ(eng1_fire_state, 1) << "the row it lit is due at once";
    EXPECT_EQ(fail_gen2_state, 1);
    EXPECT_EQ(fail_random_arm, 0);
    fail_eng1_fire_arm = 0;
    frames(2);
    EXPECT_EQ(fail_eng1_fire_arm, 0) << "once only";
    arm(cancel_all);
    frames(1);
    EXPECT_EQ(eng1_fire_state, 0);
    EXPECT_EQ(fail_events2_arm, 0);
    fail_events2_arm = 1;
    frames(1);
    EXPECT_EQ(fail_eng1_fire_arm, 1) << "armed once more after CANCEL ALL";
}

TEST_F(FailuresPanel, cancel_all_clears_the_failures_and_keeps_the_start_and_random_rows) {
    uint8_t* const cleared[] = {&fail_eng1_arm, &fail_eng1_fire_arm, &fail_eng2_arm, &fail_gen1_arm, &fail_gen2_arm,
                                &fail_hyd_green_arm, &fail_events1_arm, &fail_events2_arm};
    uint8_t* const kept[] = {&start_easy_state, &start_cold_state, &start_engines_auto_state, &start_elec_auto_state,
                             &start_hydair_auto_state, &fail_random_arm};
    fail_eng1_delay_min = fail_eng2_delay_min = 10;
    for (uint8_t* r : cleared) *r = 1;
    frames(1);
    EXPECT_EQ(fail_hyd_green_leak, 1);
    // Selected rows run no block of their own: only CANCEL ALL moves them.
    for (uint8_t* r : cleared) *r = 2;
    for (uint8_t* r : kept) *r = 2;
    eng1_fire_state = 1;
    fail_cancel_all_arm = 1; // as VALID leaves it, without validating the selected rows
    frames(1);
    for (uint8_t* r : cleared) EXPECT_EQ(*r, 0);
    for (uint8_t* r : kept) EXPECT_EQ(*r, 2);
    EXPECT_EQ(fail_cancel_all_arm, 0);
    EXPECT_EQ(fail_hyd_green_leak, 0);
    EXPECT_EQ(eng1_fire_state, 0);
}

// An engine-2 failure the panel caused comes back when its cause ends, however
// it ends; one the panel did not cause is left alone.
TEST_F(FailuresPanel, engine2_failed_by_the_panel_is_given_back_when_its_cause_ends) {
    enum Ending { row_off, cancelled, random_row_off };
    for (Ending how : {row_off, cancelled, random_row_off}) {
        SCOPED_TRACE(how);
        if (how == random_row_off) {
            fail_random_pick = 3;
            arm(random_failures);
        } else {
            arm(eng2);
        }
        frames(2);
        ASSERT_EQ(failed(2), 1.0);
        if (how == row_off) click(failures, off(eng2));
        if (how == cancelled) arm(cancel_all);
        if (how == random_row_off) click(failures, off(random_failures));
        frames(2);
        EXPECT_EQ(failed(2), 0.0);
        EXPECT_EQ(fail_eng2_failed_by_panel, 0);
    }
    set(var("mv_eng2_failed"), 1.0); // the host's own failure
    frames(3);
    EXPECT_EQ(failed(2), 1.0);
}

} // namespace
