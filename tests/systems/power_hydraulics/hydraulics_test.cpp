// The four hydraulic circuits through the host: pumps building up and running
// down frame by frame, valves, failures, the reservoir levels with the green
// leak, the red circuit's brake cost and pump, the yellow pumps, the lights and
// their TEST buttons. The supply flags belong to the electrical network, so
// these tests set them directly and install only the hydraulic gauges.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "panel/master_frame.h"
#include "startup/failures.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "module/host_vars.h"
#include "contract/key_events.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace {

namespace pf = platform_stand_in;

const std::string level_gauge = "vormelik hydrau_level_zt6k";
const std::string green_gauge = "vormelik hydrau_greenpress_zt6k";
const std::string blue_gauge = "vormelik hydrau_bluepress_zt6k";
const std::string red_gauge = "vormelik hydrau_redpress_zt6k";
const std::string yellow_gauge = "vormelik hydrau_yellowpress_zt6k";
const std::string lights_gauge = "vormelik hydrau_warnlights_zt6k";

// Elements of the green and blue gauges: the needle, then six pictures per pump.
constexpr unsigned pressure_needle = 0;
// Pump is 0 or 1 and position 0 (off), 1 (on, guard open) or 2 (on, guard closed). Pump 0 takes
// elements 1 to 6 and pump 1 takes 7 to 12; pump 1 guarded on is 1 + 6 + 2 = 9.
constexpr unsigned pump_switch_picture(int pump, int position) { return 1 + 6 * pump + position; }
constexpr unsigned valve_open_picture(int pump) { return 4 + 6 * pump; }
constexpr unsigned valve_closed_picture(int pump) { return 5 + 6 * pump; }
constexpr unsigned low_press_light(int pump) { return 6 + 6 * pump; }
// Child areas of the green and blue gauges.
constexpr unsigned upper_half(int pump) { return 2 * pump; }
// The areas alternate upper and lower by pump: 0 and 1 belong to the first pump, 2 and 3 to the
// second.
constexpr unsigned lower_half(int pump) { return 2 * pump + 1; }

class Hydraulics : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        // No electrical gauge is installed to compute these flags, so they keep what a test gives
        // them. DC gates the valves and lights, the two AC flags feed the needles, and the standby
        // bus feeds the yellow pump light.
        elec_dc_powered = 1;
        elec_ac_press_ind_powered = 1;
        elec_ac_level_ind_powered = 1;
        elec_stby_batt_bus_powered = 1;
    }
public:
    // Public, like the other helpers here, because the StopCause lambdas call them from outside
    // the class.
    void engines(double n2_1, double n2_2) {
        set(mv_eng1_n2_pct.id, n2_1);
        set(mv_eng2_n2_pct.id, n2_2);
    }
    // The position a pump switch shows, from its three pictures (-1: none or several).
    int switch_position(const std::string& g, int pump) {
        int shown_position = -1;
        for (int pos = 0; pos < 3; ++pos) {
            if (!shown(g, pump_switch_picture(pump, pos))) continue;
            // Two lit pictures give -1, which matches no expected position, so a switch drawn
            // twice fails the comparison just as a missing one does.
            if (shown_position != -1) return -1;
            shown_position = pos;
        }
        return shown_position;
    }
    // Clicks the lower half until the switch is off (guard opened, then off).
    void switch_pump_off(const std::string& g, int pump) {
        // From guarded on the first click gives position 1 and the second gives 0. A switch that
        // is already off stays off.
        click(g, lower_half(pump));
        click(g, lower_half(pump));
    }
};

// ---------------------------------------------------------------- green circuit

TEST_F(Hydraulics, green_pump_builds_to_2550_in_85_frames_then_settles_at_2500) {
    // Only engine 1 turns, so the circuit pressure is that of pump 1 alone.
    ASSERT_TRUE(install(green_gauge));
    engines(30, 0);
    for (int k = 1; k <= 85; ++k) {
        frames(1);
        ASSERT_EQ(hyd_green_press, 30 * k) << "frame " << k;
        // The needle shows the pressure of the frame before.
        ASSERT_EQ(value(green_gauge, pressure_needle), 30 * (k - 1)) << "frame " << k;
        // The light uses the pressure of the same frame, while the needle lags. It is still lit at
        // 1740 (frame 58) and goes out at 1770 (frame 59); 1750 itself counts as low.
        ASSERT_EQ(shown(green_gauge, low_press_light(0)), 30 * k < 1751) << "frame " << k;
    }
    // From the 2550 peak the pump relieves by 15 a frame. It undershoots to 2490 once, then goes
    // to 2500 and rests there.
    for (uint16_t expected : {2535, 2520, 2505, 2490, 2500, 2500, 2500}) {
        frames(1);
        EXPECT_EQ(hyd_green_press, expected);
    }
    EXPECT_TRUE(shown(green_gauge, low_press_light(1))) << "pump 2 has no engine";
    EXPECT_TRUE(shown(green_gauge, valve_open_picture(0)));
    EXPECT_FALSE(shown(green_gauge, valve_closed_picture(0)));
}

// One way to act on a running green pump. The action receives the fixture, so it can use its
// helpers, and stops tells whether the pump is expected to run down.
struct StopCause {
    const char* name;
    std::function<void(Hydraulics&)> apply;
    bool stops;
};
void PrintTo(const StopCause& c, std::ostream* os) { *os << c.name; }

class GreenPumpStops : public Hydraulics, public ::testing::WithParamInterface<StopCause> {};

// Every cause that stops a green pump makes it fall 15 psi a frame, and the
// fall ends at 0 rather than wrapping round the unsigned pressure.
TEST_P(GreenPumpStops, a_stopped_pump_falls_15_per_frame_and_stays_at_zero) {
    // Gauges run in the order they are installed, so this one has to come before the green gauge.
    ASSERT_TRUE(install(level_gauge));
    ASSERT_TRUE(install(green_gauge));
    set(mv_gear_pos_b.id, 16383);
    engines(30, 0);
    // The ramp and the settling take 90 frames, so 100 leave the pump at rest on 2500.
    frames(100);
    ASSERT_EQ(hyd_green_press, 2500);
    GetParam().apply(*this);
    // The control case: 200 frames are more than a full rundown needs, so a pump that had stopped
    // could not still read 2500.
    if (!GetParam().stops) {
        frames(200);
        EXPECT_EQ(hyd_green_press, 2500);
        return;
    }
    // The level gauge runs first, so the pump sees a failed reservoir in the same frame.
    uint16_t previous = hyd_green_press;
    // A fall from 2500 reaches 10 after 166 frames and 0 on the 167th; the last three frames check
    // that it stays there.
    for (int k = 1; k <= 170; ++k) {
        frames(1);
        // Taking 15 from the remaining 10 would give 65531 in the unsigned 16-bit pressure, hence
        // the separate case below 15.
        const uint16_t expected = previous < 15 ? 0 : previous - 15;
        ASSERT_EQ(hyd_green_press, expected) << "frame " << k;
        previous = hyd_green_press;
    }
    EXPECT_EQ(hyd_green_press, 0);
    EXPECT_TRUE(shown(green_gauge, low_press_light(0)));
}

// The pair 19.99 and 20.0 pins the drive limit: exactly 20 percent N2 still turns the pump. Engine
// 2 stands still throughout, so no second pump can hide the fall.
INSTANTIATE_TEST_SUITE_P(
    Causes, GreenPumpStops,
    ::testing::Values(
        StopCause{"engine_below_20_percent", [](Hydraulics& h) { h.engines(19.99, 0); }, true},
        StopCause{"engine_at_20_percent_still_drives", [](Hydraulics& h) { h.engines(20.0, 0); }, false},
        StopCause{"pump_failed", [](Hydraulics&) { hyd_green_pump1_failed = 1; }, true},
        StopCause{"circuit_failure_empties_the_reservoir", [](Hydraulics&) { fail_hyd_green_circuit = 1; }, true},
        StopCause{"switch_off_closes_the_valve", [](Hydraulics& h) { h.switch_pump_off(green_gauge, 0); },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hydraulics, green_valve_moves_with_its_switch_only_while_dc_is_live) {
    ASSERT_TRUE(install(green_gauge));
    engines(30, 0);
    frames(100);
    // DC goes before the switch moves, so switch and valve disagree from here on.
    elec_dc_powered = 0;
    switch_pump_off(green_gauge, 0);
    frames(5);
    EXPECT_EQ(hyd_green_press, 2500) << "without DC the valve stays open and the pump keeps running";
    EXPECT_FALSE(shown(green_gauge, valve_open_picture(0)));
    EXPECT_FALSE(shown(green_gauge, valve_closed_picture(0)));
    EXPECT_FALSE(shown(green_gauge, low_press_light(1))) << "indicators and lights are dark without DC";

    elec_dc_powered = 1;
    frames(1);
    // The valve closes and the pump loses its first 15 psi in the same frame that DC returns. Nine
    // more frames take 135, giving 2350.
    EXPECT_EQ(hyd_green_press, 2485);
    EXPECT_TRUE(shown(green_gauge, valve_closed_picture(0)));
    EXPECT_FALSE(shown(green_gauge, valve_open_picture(0)));
    frames(9);
    EXPECT_EQ(hyd_green_press, 2350);

    // Switched on without DC the valve is only commanded: the pump keeps running down.
    elec_dc_powered = 0;
    click(green_gauge, upper_half(0));
    frames(3);
    // Three more frames of running down: 2350 - 45 = 2305.
    EXPECT_EQ(hyd_green_press, 2305);
    // With DC the commanded valve opens; a pump that had peaked returns straight to 2500.
    elec_dc_powered = 1;
    // The command was already registered during the frames without DC, so this one frame is enough
    // to open the valve.
    frames(1);
    EXPECT_TRUE(shown(green_gauge, valve_open_picture(0)));
    EXPECT_EQ(hyd_green_press, 2500);
}

TEST_F(Hydraulics, green_valve_switched_back_on_with_dc_passes_through_commanded_for_a_frame) {
    ASSERT_TRUE(install(green_gauge));
    switch_pump_off(green_gauge, 0);
    frames(1);
    ASSERT_TRUE(shown(green_gauge, valve_closed_picture(0)));
    // One click from off gives on with the guard still open, which is all the valve needs.
    click(green_gauge, upper_half(0));
    frames(1);
    EXPECT_TRUE(shown(green_gauge, valve_closed_picture(0))) << "closed becomes commanded";
    // The valve needs two frames here because the command itself has to be registered first; had
    // it been commanded earlier without DC, one would do.
    frames(1);
    EXPECT_TRUE(shown(green_gauge, valve_open_picture(0))) << "commanded opens in a frame with DC";
}

// The guarded switch: the upper half turns it on, then closes the guard; the
// lower half opens the guard, then turns it off.
TEST_F(Hydraulics, guarded_pump_switches_step_through_their_three_positions) {
    struct Step {
        bool upper;
        int position;
    };
    // The steps include both ends: a click up at 2 and a click down at 0 change nothing. The last
    // two open the guard and close it again without passing through off.
    const Step steps[] = {{true, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}, {true, 2}, {false, 1}, {true, 2}};
    for (const std::string& g : {green_gauge, blue_gauge}) {
        ASSERT_TRUE(install(g));
        for (int pump = 0; pump < 2; ++pump) {
            frames(1);
            // Position 2 is the starting state, and the step list also ends on it.
            ASSERT_EQ(switch_position(g, pump), 2) << g << " pump " << pump << " starts guarded on";
            for (const Step& s : steps) {
                EXPECT_EQ(click(g, s.upper ? upper_half(pump) : lower_half(pump)), 0);
                frames(1);
                EXPECT_EQ(switch_position(g, pump), s.position) << g << " pump " << pump;
            }
        }
    }
    // The stored switch variables use the same numbers as the pictures; one pump of each circuit
    // is checked.
    EXPECT_EQ(hyd_green_pump1_sw, 2);
    EXPECT_EQ(hyd_blue_pump2_sw, 2);
}

// ---------------------------------------------------------------- blue circuit

TEST_F(Hydraulics, blue_pumps_keep_their_pressure_behind_closed_valves_and_fail_after_32400_ticks) {
    ASSERT_TRUE(install(blue_gauge));
    engines(30, 30);
    frames(100);
    ASSERT_EQ(hyd_blue_press, 2500);
    switch_pump_off(blue_gauge, 0);
    switch_pump_off(blue_gauge, 1);
    frames(1);
    EXPECT_EQ(hyd_blue_press, 2485) << "with every valve shut the circuit bleeds down";
    frames(200);
    EXPECT_EQ(hyd_blue_press, 0);
    // The blue lights follow each pump's own pressure, not the circuit's, so they stay dark
    // although the circuit is at 0.
    EXPECT_FALSE(shown(blue_gauge, low_press_light(0))) << "the pumps themselves keep 2500";
    EXPECT_FALSE(shown(blue_gauge, low_press_light(1)));

    // Just short of the timer nothing happens; once it runs out both pumps fail for good.
    host.set_ticks(host.ticks() + 32400 - 210);
    frames(1);
    EXPECT_FALSE(shown(blue_gauge, low_press_light(0)));
    // The 210 ticks held back above are added here, which carries the clock past the deadline.
    host.set_ticks(host.ticks() + 210);
    // Failing does not drop the pressure at once; the frames give both pumps time to run down to
    // where their lights come on.
    frames(60);
    EXPECT_TRUE(shown(blue_gauge, low_press_light(0)));
    EXPECT_TRUE(shown(blue_gauge, low_press_light(1)));
    // Opening valve 1 connects the pump to the circuit again, so a pump that had recovered would
    // show up in hyd_blue_press.
    click(blue_gauge, upper_half(0));
    frames(200);
    EXPECT_EQ(hyd_blue_press, 0) << "a failed pump stays down with its valve open again";
}

// A valve commanded open while DC is dead has not opened: the pump still works
// against it, so the timer started when the valve shut keeps its deadline.
TEST_F(Hydraulics, blue_fail_timer_keeps_its_deadline_while_the_valve_is_only_commanded) {
    ASSERT_TRUE(install(blue_gauge));
    engines(30, 0);
    frames(100);
    switch_pump_off(blue_gauge, 0);
    frames(1);
    // Taken right after the frame that shut the valve, as the reference for both clock jumps.
    const auto valve_shut_at = host.ticks();

    host.set_ticks(valve_shut_at + 20000);
    elec_dc_powered = 0;
    click(blue_gauge, upper_half(0));
    frames(5); // commanded, and it cannot open without DC
    // One click is enough: the switch went from off to on with its guard open, so the lower half
    // turns it straight off.
    click(blue_gauge, lower_half(0));
    frames(5);
    elec_dc_powered = 1;
    frames(1); // switched off with DC: closed again
    ASSERT_TRUE(shown(blue_gauge, valve_closed_picture(0)));
    ASSERT_FALSE(shown(blue_gauge, low_press_light(0)));

    // Had the command restarted the timer at about 20000, the pump would last until about 52400
    // and the light would still be dark here.
    host.set_ticks(valve_shut_at + 32400 + 20);
    frames(60);
    EXPECT_TRUE(shown(blue_gauge, low_press_light(0))) << "the pump failed at the original deadline";
}

// Only what passes an open valve reaches the circuit: the highest such pump.
// In particular pump 1 through its open valve holds the circuit up while
// valve 2 is shut, even below pump 2's pressure.
TEST_F(Hydraulics, blue_circuit_takes_the_highest_pressure_behind_an_open_valve) {
    ASSERT_TRUE(install(blue_gauge));
    // Pump 2 gets 40 frames alone and reaches 1200. Ten frames together then bring it to 1500 and
    // pump 1 to 300, so the two pressures are easy to tell apart.
    engines(0, 30);
    frames(40);
    engines(30, 30);
    frames(10);
    ASSERT_EQ(hyd_blue_press, 1500) << "both valves open: the higher pump";

    switch_pump_off(blue_gauge, 1);
    for (int k = 1; k <= 5; ++k) {
        frames(1);
        // The circuit drops from 1500 to 330 at once instead of bleeding down by 15, because an
        // open valve still supplies it.
        EXPECT_EQ(hyd_blue_press, 300 + 30 * k) << "pump 1 alone, still ramping";
    }

    click(blue_gauge, upper_half(1));
    frames(2); // closed, commanded, open
    // Pump 2 kept building behind its shut valve: five frames shut and two to reopen make seven
    // since 1500, so 1710.
    EXPECT_EQ(hyd_blue_press, 1500 + 30 * 7);
    switch_pump_off(blue_gauge, 0);
    frames(1);
    EXPECT_EQ(hyd_blue_press, 1500 + 30 * 8) << "pump 2 alone";
}

// ---------------------------------------------------------------- reservoir levels

struct GearLevel {
    double gear;
    double level;
};
void PrintTo(const GearLevel& c, std::ostream* os) { *os << "gear " << c.gear << " level " << c.level; }

class GreenLevelByGear : public Hydraulics, public ::testing::WithParamInterface<GearLevel> {};

// Expected levels for a gear position with neither a leak nor a circuit failure. Needle 0 is green
// and needle 1 is blue.
TEST_P(GreenLevelByGear, legs_up_hold_fluid_and_the_reservoir_reads_lower) {
    ASSERT_TRUE(install(level_gauge));
    set(mv_gear_pos_b.id, GetParam().gear);
    frames(2); // the needles show the level of the frame before
    EXPECT_EQ(value(level_gauge, 0), GetParam().level);
    EXPECT_EQ(value(level_gauge, 1), 60.0) << "the blue level never moves";
}

// The pairs 2999 and 3000, and 12000 and 12001, sit on either side of a change of level. The gear
// value forms the test name, so it must be unique in the list.
INSTANTIATE_TEST_SUITE_P(Gear, GreenLevelByGear,
                         ::testing::Values(GearLevel{0, 50}, GearLevel{2999, 50}, GearLevel{3000, 52},
                                           GearLevel{8000, 56}, GearLevel{12000, 59}, GearLevel{12001, 60},
                                           GearLevel{16383, 60}),
                         [](const auto& info) { return "gear_" + std::to_string(int(info.param.gear)); });

TEST_F(Hydraulics, level_needles_stand_still_without_their_supply) {
    ASSERT_TRUE(install(level_gauge));
    frames(2);
    EXPECT_EQ(value(level_gauge, 0), 50.0);
    elec_ac_level_ind_powered = 0;
    set(mv_gear_pos_b.id, 16383);
    frames(5);
    EXPECT_EQ(value(level_gauge, 0), 50.0);
    elec_ac_level_ind_powered = 1;
    // One frame suffices although the needle lags by one: the level was computed all along, and
    // only the needle was held back.
    frames(1);
    EXPECT_EQ(value(level_gauge, 0), 60.0);
}

// A fresh leak starts at 60 even with the gear value at 0, where a sound circuit reads 50. Gear
// and spoiler then act on top of the stored loss.
TEST_F(Hydraulics, green_leak_loses_3_per_flap_step_and_the_spoilers_drain_it) {
    ASSERT_TRUE(install(level_gauge));
    fail_hyd_green_leak = 1;
    struct Step {
        double flaps, gear, spoiler, level;
    };
    // Flaps at 1.5, 2.6, 10.0 and the second extension to 1.01 cost 3 each, however far they
    // travel; retracting costs nothing. The gear then adds 10 or 6 to the remaining 48. Spoilers
    // above 16000 drain the reading to 15, but at 16000 the 48 is back, so that drain is not
    // stored.
    const Step steps[] = {
        {0.0, 0, 0, 60},  {0.5, 0, 0, 60},     {1.5, 0, 0, 57},     {2.0, 0, 0, 57}, {2.6, 0, 0, 54},
        {3.0, 0, 0, 54},  {10.0, 0, 0, 51},    {0.0, 0, 0, 51},     {1.01, 0, 0, 48}, {1.01, 16383, 0, 58},
        {1.01, 8000, 0, 54}, {1.01, 0, 16001, 15}, {1.01, 0, 16000, 48},
    };
    for (const Step& s : steps) {
        set(mv_flaps_lh_deg.id, s.flaps);
        set(mv_gear_pos_b.id, s.gear);
        set(mv_spoiler_lh_pos.id, s.spoiler);
        // Two frames let the lagging needle catch up, and also show that flaps at rest do not pay
        // again.
        frames(2);
        EXPECT_EQ(value(level_gauge, 0), s.level) << "flaps " << s.flaps << " gear " << s.gear;
    }
    // Further steps drain it to the 15 floor; the loss itself stops at 0.
    for (int i = 0; i < 30; ++i) {
        set(mv_flaps_lh_deg.id, 0.0);
        frames(1);
        set(mv_flaps_lh_deg.id, 2.0);
        frames(1);
    }
    frames(1);
    EXPECT_EQ(value(level_gauge, 0), 15.0);
    EXPECT_EQ(hyd_green_level_lamp, 0) << "no lights gauge installed";

    // Cured, the reservoir reads by the gear again and the leak starts afresh.
    fail_hyd_green_leak = 0;
    frames(2);
    EXPECT_EQ(value(level_gauge, 0), 50.0);
    fail_hyd_green_leak = 1;
    frames(2);
    // The new leak reads 60 and not 15, so the earlier loss was not carried over.
    EXPECT_EQ(value(level_gauge, 0), 60.0);
}

TEST_F(Hydraulics, circuit_failure_empties_the_reservoir_even_while_it_leaks) {
    ASSERT_TRUE(install(level_gauge));
    fail_hyd_green_leak = 1;
    fail_hyd_green_circuit = 1;
    // All three gear positions must read 15, so the failure overrides both the gear and the leak.
    for (double gear : {0.0, 8000.0, 16383.0}) {
        set(mv_gear_pos_b.id, gear);
        frames(2);
        EXPECT_EQ(value(level_gauge, 0), 15.0) << "gear " << gear;
    }
    fail_hyd_green_circuit = 0;
    frames(2);
    // The gear is still at 16383 and the leak still set: the empty reading was not a stored loss.
    EXPECT_EQ(value(level_gauge, 0), 60.0);
}

// ---------------------------------------------------------------- red circuit

class RedCircuit : public Hydraulics {
protected:
    // Sets the conditions under which braking costs pressure: on the ground, parking brake off,
    // pedal released. Green pressure stays at 0 because no green gauge is installed.
    void SetUp() override {
        Hydraulics::SetUp();
        ASSERT_TRUE(install(red_gauge));
        set(mv_on_ground.id, 1.0);
        set(mv_parking_brake.id, 0.0);
        set(mv_brake_lh.id, 0.0);
    }
    // The pedal counts as pressed above 8000, so 8001 and 8000 are the closest pair that makes a
    // full application. Each value needs its own frame for the change to be seen.
    void press_and_release_brake(int times) {
        for (int i = 0; i < times; ++i) {
            set(mv_brake_lh.id, 8001);
            frames(1);
            set(mv_brake_lh.id, 8000);
            frames(1);
        }
    }
    bool pump_light() { return shown(red_gauge, 4); }
};

TEST_F(RedCircuit, each_brake_application_costs_50_psi_while_green_is_lost) {
    press_and_release_brake(1);
    EXPECT_EQ(hyd_red_press, 2450);
    set(mv_brake_lh.id, 20000);
    // The press costs 50 in its first frame, from 2450 to 2400, and the other nine frames are
    // free.
    frames(10);
    EXPECT_EQ(hyd_red_press, 2400) << "a held pedal pays once";
    set(mv_brake_lh.id, 0);
    frames(1);
    press_and_release_brake(3);
    EXPECT_EQ(hyd_red_press, 2250);

    struct Free {
        const char* why;
        uint16_t green;
        double on_ground, parking;
    };
    for (const Free& f : {Free{"green available", 1750, 1.0, 0.0}, Free{"parking brake set", 0, 1.0, 1.0},
                          Free{"airborne", 0, 0.0, 0.0}}) {
        // Nothing overwrites this value, as the green gauge is not installed. Exactly 1750 is
        // already enough to make braking free.
        hyd_green_press = f.green;
        set(mv_on_ground.id, f.on_ground);
        set(mv_parking_brake.id, f.parking);
        press_and_release_brake(2);
        EXPECT_EQ(hyd_red_press, 2250) << f.why;
    }
}

TEST_F(RedCircuit, brake_applications_stop_at_zero) {
    hyd_red_press = 40;
    // The first application would take 50 from 40; the pressure must end at 0, and the next two
    // must leave it there.
    press_and_release_brake(3);
    EXPECT_EQ(hyd_red_press, 0);
}

TEST_F(RedCircuit, red_pump_delivers_only_while_its_run_counter_passes_1_and_2) {
    // Thirty applications at 50 psi take 1500 from the initial 2500.
    press_and_release_brake(30);
    ASSERT_EQ(hyd_red_press, 1000);

    // Area 0 switches the pump on. The counter then passes 1 and 2 in the next two frames, each
    // worth 30 psi.
    click(red_gauge, 0);
    frames(1);
    EXPECT_EQ(hyd_red_press, 1030);
    EXPECT_TRUE(pump_light());
    frames(1);
    EXPECT_EQ(hyd_red_press, 1060);
    frames(40);
    EXPECT_EQ(hyd_red_press, 1060) << "resting at a full run count the pump delivers nothing";
    EXPECT_FALSE(pump_light());

    click(red_gauge, 1);
    frames(27); // 30 down to 3
    EXPECT_EQ(hyd_red_press, 1060);
    // The counter goes from 3 through 2 and 1 to 0, and two of these three frames deliver: 1060 +
    // 60 = 1120.
    frames(3);
    EXPECT_EQ(hyd_red_press, 1120) << "counting down through 2 and 1 delivers twice more";

    // Without DC the counter does not rise and nothing is delivered.
    elec_dc_powered = 0;
    click(red_gauge, 2);
    frames(5);
    EXPECT_EQ(hyd_red_press, 1120);
    EXPECT_FALSE(pump_light());
}

// One switching-on of the red pump: two frames of delivery toward the target
// that the circumstances set.
TEST_F(RedCircuit, red_pump_holds_its_target_for_the_circumstances) {
    // A case gives the starting pressure, the circumstances and the pressure after each of the two
    // delivering frames; light is read after the second.
    struct Case {
        const char* name;
        uint16_t start;
        bool gear_in_transit_with_lever;
        bool pedal_held;
        uint16_t after_first, after_second;
        bool light;
    };
    // Relief stops at its target: 2520 gives 2505 and then 2500, not 2490. With the pedal held,
    // the first frame takes the 50 psi brake cost (1000 to 950) and the second builds by 15 to
    // 965. The emergency gear relieves by 50 a frame.
    const Case cases[] = {
        {"steady at 2500", 2500, false, false, 2500, 2500, false},
        {"above the band relieves by 15", 2520, false, false, 2505, 2500, false},
        {"below 2471 builds by 30", 2000, false, false, 2030, 2060, true},
        {"emergency gear relieves toward 1500", 2500, true, false, 2450, 2400, false},
        {"held pedal pays, then builds by 15", 1000, false, true, 950, 965, true},
        {"emergency gear with the pedal held", 1600, true, true, 1550, 1500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(mv_brake_lh.id, 0);
        click(red_gauge, 1);
        // Forty frames bring the run counter from at most 30 back to 0, so the next switching-on
        // starts at 1 again. Running down can itself deliver, so the starting pressure is set
        // afterwards.
        frames(40);
        hyd_red_press = c.start;
        hyd_green_press = 3000; // no brake cost outside the pump's frames
        set(mv_gear_pos_b.id, c.gear_in_transit_with_lever ? 8000 : 16383);
        hyd_emerg_gear_lever = c.gear_in_transit_with_lever ? 1 : 0;
        set(mv_brake_lh.id, c.pedal_held ? 9000 : 0);
        click(red_gauge, 0);
        frames(1);
        EXPECT_EQ(hyd_red_press, c.after_first);
        frames(1);
        EXPECT_EQ(hyd_red_press, c.after_second);
        EXPECT_EQ(pump_light(), c.light);
    }
}

TEST_F(RedCircuit, red_needle_keeps_its_value_without_its_supply) {
    frames(1);
    EXPECT_EQ(value(red_gauge, 0), 2500.0);
    elec_ac_press_ind_powered = 0;
    press_and_release_brake(2);
    // The circuit has gone down to 2400 by now. This needle holds its last reading, unlike the
    // green one, which drops to 0.
    EXPECT_EQ(value(red_gauge, 0), 2500.0);
    elec_ac_press_ind_powered = 1;
    frames(1);
    EXPECT_EQ(value(red_gauge, 0), 2400.0);
}

// ---------------------------------------------------------------- yellow circuit

class YellowCircuit : public Hydraulics {
protected:
    void SetUp() override {
        Hydraulics::SetUp();
        ASSERT_TRUE(install(yellow_gauge));
    }
    bool pump_light() { return shown(yellow_gauge, 3); }
};

TEST_F(YellowCircuit, yellow_pump_cycles_between_2000_and_its_ramp_top_while_green_is_lost) {
    // Set directly, as no installed gauge drives the run flag here. Green pressure is 0, so green
    // counts as lost.
    hyd_yellow_pump1_run = 1;
    for (int k = 1; k <= 83; ++k) {
        frames(1);
        ASSERT_EQ(hyd_yellow_pump1_press, 30 * k);
        ASSERT_TRUE(pump_light());
    }
    // The ramp ends at 83 x 30 = 2490, the last step that stays within 2500.
    EXPECT_EQ(hyd_yellow_pump1_press, 2490);
    // Relief takes 5 psi a frame, so 98 frames lead from 2490 down to 2000.
    for (int k = 1; k <= 98; ++k) {
        frames(1);
        ASSERT_EQ(hyd_yellow_pump1_press, 2490 - 5 * k);
        ASSERT_FALSE(pump_light()) << "relieving";
    }
    frames(1);
    // The turning point takes a frame of its own: the pressure stays at 2000 while the light
    // already shows the pump delivering.
    EXPECT_EQ(hyd_yellow_pump1_press, 2000);
    EXPECT_TRUE(pump_light());
    frames(1);
    EXPECT_EQ(hyd_yellow_pump1_press, 2030) << "and up the ramp again";
    EXPECT_EQ(value(yellow_gauge, 0), 2000.0) << "the needle shows the frame before";

    elec_stby_batt_bus_powered = 0;
    frames(1);
    EXPECT_FALSE(pump_light());
}

TEST_F(YellowCircuit, yellow_pump_sits_at_2500_while_green_is_available) {
    // Exactly 1750 still counts as green available, so the pump does not enter its relief cycle.
    hyd_green_press = 1750;
    hyd_yellow_pump1_run = 1;
    frames(83);
    EXPECT_EQ(hyd_yellow_pump1_press, 2490);
    frames(1);
    // The last step is cut to 10 psi: 2490 + 30 would overshoot, and the pressure stops at 2500.
    EXPECT_EQ(hyd_yellow_pump1_press, 2500);
    frames(20);
    EXPECT_EQ(hyd_yellow_pump1_press, 2500);
    EXPECT_FALSE(pump_light());
}

// A stopped pump holds its pressure while green is available; without green it
// runs down, to 500 when the servo-panel switch keeps it in its pre-position.
TEST_F(YellowCircuit, stopped_yellow_pumps_run_down_to_their_pre_position_or_to_zero) {
    struct Case {
        int pump;
        uint8_t panel_switch;
        uint16_t settles;
    };
    // Pump 1 keeps its 500 psi pre-position with the switch at 3, pump 2 with it at 1. Each value
    // is also tried on the other pump, where it must not help.
    for (const Case& c : {Case{1, 3, 500}, Case{1, 1, 0}, Case{1, 0, 0}, Case{2, 1, 500}, Case{2, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << "pump " << c.pump << " switch " << int(c.panel_switch));
        // References, so the same steps write to the variables of whichever pump the case names.
        uint8_t& run = c.pump == 1 ? hyd_yellow_pump1_run : hyd_yellow_pump2_run;
        uint16_t& press = c.pump == 1 ? hyd_yellow_pump1_press : hyd_yellow_pump2_press;
        // With green available the pump comes to rest at 2500, which gives the rundown a fixed
        // starting point.
        hyd_green_press = 3000;
        hyd_yellow_pump_sw = c.panel_switch;
        run = 1;
        frames(90);
        ASSERT_EQ(press, 2500);
        run = 0;
        frames(50);
        EXPECT_EQ(press, 2500) << "green holds it up";
        hyd_green_press = 0;
        frames(1);
        EXPECT_EQ(press, 2485);
        // Reaching 500 from 2485 takes 133 frames and reaching 0 takes 166, so 200 cover both;
        // five more then show that the value holds.
        frames(200);
        EXPECT_EQ(press, c.settles);
        frames(5);
        EXPECT_EQ(press, c.settles);
        // Clears what this case left behind, so that the next one builds up from 0.
        press = 0;
    }
}

TEST_F(YellowCircuit, circuit_pressure_is_pump_2s_whenever_pump_2_has_any) {
    hyd_green_press = 3000;
    hyd_yellow_pump1_run = 1;
    frames(90);
    EXPECT_EQ(value(yellow_gauge, 0), 2500.0);
    hyd_yellow_pump2_run = 1;
    frames(1);
    // Pump 1 rests at 2500 and would leave the light dark, so it is pump 2 that lights it.
    EXPECT_TRUE(pump_light()) << "pump 2 delivering below 2500";
    frames(1);
    // Pump 2 is at 60 by now, but the needle shows the frame before.
    EXPECT_EQ(value(yellow_gauge, 0), 30.0) << "pump 2's 30 psi, not pump 1's 2500";
}

TEST_F(YellowCircuit, selector_shows_its_position_and_clicks_only_on_a_change) {
    frames(1);
    EXPECT_TRUE(shown(yellow_gauge, 1));
    EXPECT_FALSE(shown(yellow_gauge, 2));
    // The second click on area 1 repeats the position already selected and must change nothing;
    // area 0 then moves the selector back.
    for (unsigned area : {1u, 1u, 0u}) {
        EXPECT_EQ(click(yellow_gauge, area), 0);
        frames(1);
        EXPECT_EQ(shown(yellow_gauge, 1), area == 0);
        EXPECT_EQ(shown(yellow_gauge, 2), area == 1);
    }
}

// ---------------------------------------------------------------- lights and tests

TEST_F(Hydraulics, test_buttons_toggle_their_lamp_and_clear_an_acknowledged_level_test) {
    ASSERT_TRUE(install(lights_gauge));
    // The order matters: index i is at once the mouse area, the light element and the tested
    // variable.
    uint8_t* tests[] = {&hyd_green_level_test, &hyd_blue_level_test, &hyd_lh_overheat_test, &hyd_rh_overheat_test};
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(click(lights_gauge, i), 0);
        frames(1);
        EXPECT_EQ(*tests[i], 1);
        // The lit lamp must be the only one, which also catches a button wired to a neighbour's
        // lamp.
        for (unsigned j = 0; j < 4; ++j) EXPECT_EQ(shown(lights_gauge, j), i == j);
        click(lights_gauge, i);
        frames(1);
        EXPECT_EQ(*tests[i], 0);
        EXPECT_FALSE(shown(lights_gauge, i));
    }
    EXPECT_EQ(hyd_green_level_lamp, 0);

    // An acknowledged level test keeps its lamp lit until its button clears it.
    hyd_blue_level_test = 2;
    frames(1);
    EXPECT_TRUE(shown(lights_gauge, 1));
    EXPECT_EQ(hyd_blue_level_lamp, 1);
    // From 2 the button goes to 0 and not back to 1, so a single click ends the acknowledged test.
    click(lights_gauge, 1);
    frames(1);
    EXPECT_EQ(hyd_blue_level_test, 0);
    EXPECT_FALSE(shown(lights_gauge, 1));
    EXPECT_EQ(hyd_blue_level_lamp, 0);
}

TEST_F(Hydraulics, low_level_light_follows_the_reservoir_and_everything_is_dark_without_dc) {
    // Level, pump and lights run in this order, so a failed reservoir reaches the light within the
    // same frame.
    ASSERT_TRUE(install(level_gauge));
    ASSERT_TRUE(install(green_gauge));
    ASSERT_TRUE(install(lights_gauge));
    engines(30, 30);
    frames(100);
    EXPECT_FALSE(shown(lights_gauge, 0));
    EXPECT_EQ(hyd_green_level_lamp, 0);

    fail_hyd_green_circuit = 1;
    frames(1);
    EXPECT_TRUE(shown(lights_gauge, 0));
    EXPECT_EQ(hyd_green_level_lamp, 1);
    EXPECT_FALSE(shown(lights_gauge, 1));
    // The pumps need 167 frames to fall from 2500 to 0, so 170 are enough.
    frames(170);
    EXPECT_EQ(hyd_green_press, 0) << "both green pumps starve";

    // With a test active, this light would be lit if DC were present, so its darkness is due to
    // the supply.
    hyd_lh_overheat_test = 1;
    elec_dc_powered = 0;
    frames(1);
    for (unsigned i = 0; i < 4; ++i) EXPECT_FALSE(shown(lights_gauge, i)) << i;
    EXPECT_EQ(hyd_green_level_lamp, 0);
}

TEST_F(Hydraulics, pressure_needles_show_last_frames_pressure_only_with_their_supply) {
    ASSERT_TRUE(install(green_gauge));
    engines(30, 0);
    frames(10);
    // Ten frames build 300 psi, and the needle shows the ninth: 270.
    EXPECT_EQ(value(green_gauge, pressure_needle), 270.0);
    elec_ac_press_ind_powered = 0;
    frames(1);
    EXPECT_EQ(value(green_gauge, pressure_needle), 0.0) << "the green needle drops to 0";
}

// ---------------------------------------------------------------- hydraulic loss

// The master frame logic acting on the pressures these circuits compute. It
// runs before the hydraulic gauges, so it sees the pressures of the frame before.
class HydraulicLoss : public Hydraulics {
protected:
    void SetUp() override {
        Hydraulics::SetUp();
        // The first gauge carries the master frame logic, so it has to stay at the head of the
        // list: the frame counts in these tests rely on it running before the pumps.
        for (const std::string& g : {std::string("vormelik toggle_pan_tadg"), level_gauge, green_gauge, blue_gauge,
                                     red_gauge, yellow_gauge})
            ASSERT_TRUE(install(g));
        set(mv_gear_pos_b.id, 16383);
        set(mv_indicated_airspeed.id, 250);
        set(mv_on_ground.id, 0.0);
        set(mv_aileron_pos.id, 1200);
        set(mv_elevator_pos.id, -800);
        engines(30, 30);
        frames(100);
        ASSERT_EQ(hyd_green_press, 2500);
        ASSERT_EQ(hyd_blue_press, 2500);
        // Drops whatever was sent while the pressures were building up, so the tests count from
        // zero.
        host.clear_key_events();
    }
    size_t centring_events() {
        return events(key_aileron_centre) + events(key_rudder_set) + events(key_elevator_set);
    }
};

TEST_F(HydraulicLoss, controls_are_centred_every_frame_once_green_and_blue_have_run_down) {
    engines(0, 0);
    frames(50);
    // Fifty frames at 15 psi bring 2500 down to 1750, but the master frame has so far seen only
    // 1765. It meets 1750 one frame later.
    EXPECT_EQ(hyd_green_press, 1750);
    EXPECT_EQ(hyd_controls_lost, 0);
    EXPECT_EQ(centring_events(), 0u);
    frames(1);
    EXPECT_EQ(hyd_controls_lost, 1) << "1750 psi counts as lost";
    EXPECT_EQ(events(key_aileron_centre), 1u);
    EXPECT_EQ(events(key_rudder_set), 1u);
    EXPECT_EQ(events(key_elevator_set), 1u);
    frames(10);
    EXPECT_EQ(events(key_aileron_centre), 11u) << "airborne: every frame";

    // Engines back: the pumps of a peaked circuit return to 2500 at once.
    engines(30, 30);
    // In the first frame the pumps return to 2500 after the master logic has run; in the second it
    // sees them.
    frames(2);
    EXPECT_EQ(hyd_controls_lost, 0);
    const size_t sent = centring_events();
    frames(5);
    // An unchanged count shows that centring stops as soon as the controls are no longer lost.
    EXPECT_EQ(centring_events(), sent);
}

TEST_F(HydraulicLoss, a_running_yellow_pump_keeps_the_flight_controls) {
    hyd_yellow_pump1_run = 1;
    frames(90);
    ASSERT_EQ(hyd_yellow_pump1_press, 2500);
    host.clear_key_events();
    engines(0, 0);
    // Green and blue are empty after 167 frames; the rest of the 300 let the yellow pump go
    // through its relief cycle.
    frames(300);
    EXPECT_EQ(hyd_green_press, 0);
    EXPECT_GE(hyd_yellow_pump1_press, 2000) << "cycling above 1900 while it carries the servos";
    EXPECT_EQ(hyd_controls_lost, 0);
    EXPECT_EQ(centring_events(), 0u);
}

TEST_F(HydraulicLoss, parking_brake_is_applied_once_braking_has_drained_the_red_circuit) {
    set(mv_on_ground.id, 1.0);
    set(mv_indicated_airspeed.id, 0);
    set(mv_parking_brake.id, 0.0);
    engines(0, 0);
    // Sixty frames take green to 1600. Above 1750 braking would be free and the red circuit could
    // not be drained.
    frames(60);
    ASSERT_LE(hyd_green_press, 1750);
    auto brake_once = [this] {
        set(mv_brake_lh.id, 9000);
        frames(1);
        set(mv_brake_lh.id, 0);
        frames(1);
    };
    // 31 applications at 50 psi take 1550 from 2500 and leave 950.
    for (int i = 0; i < 31; ++i) brake_once();
    ASSERT_EQ(hyd_red_press, 950);
    EXPECT_EQ(events(key_parking_brake_auto), 0u) << "950 psi still holds the brakes";
    EXPECT_EQ(brake_auto_park_state, 0);

    // The pressed frame takes red to 900, and the master logic sees it in the released frame that
    // follows.
    brake_once();
    EXPECT_EQ(hyd_red_press, 900);
    EXPECT_EQ(events(key_parking_brake_auto), 1u);
    EXPECT_EQ(brake_auto_park_state, 1);
    frames(10);
    EXPECT_EQ(events(key_parking_brake_auto), 1u) << "applied once";

    // The red pump switched on delivers two frames of 30 psi: back above 950.
    click(red_gauge, 0);
    // Two frames deliver 930 and 960; the third lets the master logic see 960. It sends the same
    // key a second time and its state returns to 0.
    frames(3);
    EXPECT_EQ(hyd_red_press, 960);
    EXPECT_EQ(events(key_parking_brake_auto), 2u);
    EXPECT_EQ(brake_auto_park_state, 0);
}

// ---------------------------------------------------------------- sounds

class HydraulicSounds : public Hydraulics {
protected:
    void SetUp() override {
        Hydraulics::SetUp();
        ASSERT_TRUE(install("vormelik toggle_pan_tadg")); // loads the sounds
        // Without a loaded buffer no play call could be expected, so the tests are skipped rather
        // than failed.
        if (!pf::buffer("CLICK")) GTEST_SKIP() << "the sound set did not load: no sound device";
        pf::clear_calls();
    }
    // Sounds asked for since the last call, in order.
    std::vector<std::string> played() {
        // Keeps the play calls alone and clears the log, so that each check sees just the sounds
        // of the click before it.
        std::vector<std::string> out;
        for (const pf::Call& c : pf::calls())
            if (c.operation == "play") out.push_back(c.subject);
        pf::clear_calls();
        return out;
    }
    using Sounds = std::vector<std::string>;
};

// The switch clicks when it moves, the guard clanks when it closes and opens silently.
TEST_F(HydraulicSounds, guarded_pump_switch_clicks_on_and_off_and_clanks_its_guard_shut) {
    struct Step {
        unsigned area;
        std::vector<std::string> sounds;
    };
    // Starting guarded on, pump 1 goes through off, on and guard shut. Clicks that change nothing
    // are silent, and so is opening the guard. Pump 2 then repeats the way to off.
    const Step steps[] = {
        {upper_half(0), {}},           {lower_half(0), {}},          {lower_half(0), {"CLICK"}},
        {lower_half(0), {}},           {upper_half(0), {"CLICK"}},   {upper_half(0), {"CACHEMETAL"}},
        {lower_half(1), {}},           {lower_half(1), {"CLICK"}},
    };
    for (const std::string& g : {green_gauge, blue_gauge}) {
        ASSERT_TRUE(install(g));
        for (const Step& s : steps) {
            click(g, s.area);
            // No frame runs in between: the sound is asked for by the click itself.
            EXPECT_EQ(played(), s.sounds) << g << " area " << s.area;
        }
    }
}

TEST_F(HydraulicSounds, red_switch_and_yellow_selector_click_only_when_they_move_and_test_buttons_are_silent) {
    ASSERT_TRUE(install(red_gauge));
    ASSERT_TRUE(install(yellow_gauge));
    ASSERT_TRUE(install(lights_gauge));
    const std::vector<std::pair<std::string, unsigned>> clicks = {
        {red_gauge, 1}, {red_gauge, 0}, {red_gauge, 0}, {red_gauge, 2}, {red_gauge, 1},
        {yellow_gauge, 0}, {yellow_gauge, 1}, {yellow_gauge, 1},
        {lights_gauge, 0}, {lights_gauge, 2},
    };
    // Matches the click list entry by entry. The red switch starts off, so its first click is
    // silent; area 2 is a third position, since both moving there and going on to off make a
    // click. The selector starts at area 0.
    const Sounds expected[] = {{}, {"CLICK"}, {}, {"CLICK"}, {"CLICK"}, {}, {"CLICK"}, {}, {}, {}};
    for (size_t i = 0; i < clicks.size(); ++i) {
        click(clicks[i].first, clicks[i].second);
        EXPECT_EQ(played(), expected[i]) << clicks[i].first << " area " << clicks[i].second;
    }
}

} // namespace
