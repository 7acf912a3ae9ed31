// The electrical network through the host: batteries alone, ground power,
// generators with the engines turning, the battery draining, going flat and
// charging, the electrical failure, the named variable for neighbouring
// modules and the host's own electrical switches. Every bus is read from the
// mimic connectors and meters that show it.
#include <ostream>
#include <vector>

#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

using namespace electrical_bed;

class Network : public ElectricalBed {};

// The connectors that must stay dark are checked along with the lit ones, so that a picture shown
// without regard to its bus is caught as well.
TEST_F(Network, at_load_the_aircraft_runs_on_its_batteries) {
    frames(3);
    EXPECT_TRUE(shown(master, el::master_picture_off + 2)) << "PLANE BATT";
    EXPECT_FALSE(shown(master, el::master_picture_off));
    EXPECT_TRUE(norm_batt_bus());
    EXPECT_TRUE(stby_batt_bus());
    EXPECT_TRUE(shown(battery_bus, el::stby_battery_1));
    EXPECT_TRUE(shown(battery_bus, el::stby_battery_2));
    EXPECT_TRUE(shown(battery_bus, el::pp22));
    EXPECT_TRUE(dc_ess());
    EXPECT_FALSE(dc_gen_bus());
    EXPECT_FALSE(shown(battery_bus, el::link_norm_stby));
    EXPECT_FALSE(shown(generator_bus, el::pp31));
    EXPECT_FALSE(shown(generator_bus, el::pp34));
    EXPECT_FALSE(shown(alt_bus, el::pp41));
    EXPECT_FALSE(shown(tadg, el::tadg_off_lamp)) << "the TADG supply is live";
    EXPECT_EQ(needle(amp_bat_norm), -50.0) << "the TADG supply draws 50 A";
    EXPECT_EQ(needle(amp_bat_stby), -50.0);
    EXPECT_EQ(needle(amp_gen1), 0.0);
    EXPECT_EQ(needle(volt_dc), 0.0) << "BUS BARS: no generation";
}

TEST_F(Network, master_switch_positions_connect_the_battery_or_ground_power) {
    struct Case {
        unsigned area;
        int picture;
        bool battery_buses;
    };
    // The master positions follow the order of their pictures: 0 off, 1 ground power, 2 batteries.
    // Ground power is selected without being plugged in, so that position feeds nothing. The
    // battery position comes last because the RESET check below needs a live bus to start from.
    const Case cases[] = {{area::off, 0, false}, {area::dc_gnd_power, 1, false}, {area::plane_batt, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        click(master, c.area);
        frames(2);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(shown(master, el::master_picture_off + p), p == c.picture);
        EXPECT_EQ(stby_batt_bus(), c.battery_buses);
        EXPECT_EQ(dc_ess(), c.battery_buses);
        EXPECT_EQ(needle(amp_bat_norm), c.battery_buses ? -50.0 : 0.0) << "a disconnected battery carries no current";
    }
    EXPECT_TRUE(click(master, area::reset_button).has_value());
    frames(1);
    EXPECT_TRUE(norm_batt_bus()) << "RESET changes nothing";
}

// On ALT the normal battery bus hangs on the stand-by batteries, so centring the commutator takes
// down both battery buses and the essential bus with them. Back on NORM, the normal battery alone
// brings its own bus and the essential bus up again.
TEST_F(Network, normal_battery_bus_on_alt_feed_needs_the_stand_by_batteries) {
    click(battery_bus, area::bat_alt);
    frames(2);
    EXPECT_TRUE(shown(battery_bus, el::bat_pic_alt));
    EXPECT_TRUE(norm_batt_bus()) << "fed through the stand-by batteries";
    click(commutator, area::commut_centre);
    frames(2);
    EXPECT_FALSE(norm_batt_bus());
    EXPECT_FALSE(stby_batt_bus());
    EXPECT_FALSE(dc_ess());
    click(battery_bus, area::bat_norm);
    frames(2);
    EXPECT_TRUE(norm_batt_bus());
    EXPECT_TRUE(dc_ess());
    EXPECT_FALSE(stby_batt_bus()) << "stand-by batteries disconnected at the commutator";
}

TEST_F(Network, commutator_leaves_the_centre_for_one_side_only) {
    // One click and the picture expected after it: 0 centre, 1 stand-by, 2 start. The commutator
    // is at stand-by at load.
    struct Step {
        unsigned area;
        int position;
    };
    const Step steps[] = {
        {area::commut_start, 1}, // from stand-by, start is refused
        {area::commut_centre, 0}, {area::commut_start, 2}, {area::commut_stby, 2}, // from start, stand-by is refused
        {area::commut_centre, 0}, {area::commut_stby, 1},
    };
    for (const Step& s : steps) {
        click(commutator, s.area);
        frames(1);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(shown(commutator, el::commut_centre + p), p == s.position);
    }
}

TEST_F(Network, ground_power_connected_on_ground_feeds_the_buses_and_keeps_generators_offline) {
    // 25 % is above the 20 % at which a generator comes online and below the 30 % at which ground
    // power is refused. The generators would therefore be online here if ground power did not hold
    // them off.
    engines(25.0, 25.0); // turning, below 30 %
    ground_power_on();
    frames(3);
    EXPECT_TRUE(shown(generator_bus, el::ground_power));
    EXPECT_TRUE(shown(master, el::ground_power_lamp));
    EXPECT_TRUE(dc_gen_bus());
    EXPECT_TRUE(stby_batt_bus()) << "PP.21/22 live on ground power";
    EXPECT_TRUE(shown(battery_bus, el::pp22));
    EXPECT_TRUE(shown(alt_bus, el::pp41));
    EXPECT_TRUE(shown(alt_bus, el::pp42));
    EXPECT_TRUE(dc_ess());
    EXPECT_FALSE(shown(generator_bus, el::lh_generator)) << "ground power forces the generators offline";
    EXPECT_FALSE(shown(generator_bus, el::rh_generator));
    EXPECT_EQ(needle(amp_gen1), 0.0);
    EXPECT_FALSE(shown(generator_bus, el::pp31));
    EXPECT_FALSE(shown(generator_bus, el::pp34)) << "no TR online";
    EXPECT_EQ(host.named(extpwr), 1.0);

    // AC ground power brings both TRs online, and PP.34 with them.
    click(ac_ground, area::ac_gnd_pwr);
    frames(3);
    EXPECT_TRUE(shown(tr_bus, el::tr1_output));
    EXPECT_TRUE(shown(tr_bus, el::tr2_output));
    EXPECT_TRUE(shown(generator_bus, el::pp34));
    EXPECT_TRUE(shown(generator_bus, el::pp32));
    EXPECT_FALSE(shown(generator_bus, el::pp31));
}

TEST_F(Network, ground_power_that_cannot_be_served_drops_the_request_at_once) {
    // Each case breaks one condition and leaves the others satisfied. For the rolling cases the
    // two speeds are added: 1.5 + 0.6 = 2.1 and -1.0 - 1.1 = -2.1, both just beyond the limit of 2
    // in either direction.
    struct Case {
        const char* why;
        double radio_alt, on_ground, n2, lateral, longitudinal;
    };
    const Case cases[] = {
        {"airborne above 2 m", 100.0, 0.0, 0.0, 0.0, 0.0},
        {"both engines at 30 % or more", 0.0, 1.0, 30.0, 0.0, 0.0},
        {"rolling forwards", 0.0, 1.0, 0.0, 1.5, 0.6},
        {"rolling backwards", 0.0, 1.0, 0.0, -1.0, -1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        set(var("mv_radio_altitude_m"), c.radio_alt);
        set(var("mv_on_ground"), c.on_ground);
        engines(c.n2, c.n2);
        set(var("mv_velocity_lateral"), c.lateral);
        set(var("mv_velocity_longitudinal"), c.longitudinal);
        ground_power_on();
        // One frame has to be enough for the refusal; the request must not wait for conditions to
        // improve.
        frames(1);
        EXPECT_FALSE(shown(generator_bus, el::ground_power));
        // Back to a standing aircraft on the ground: the dropped request does not come back.
        set(var("mv_radio_altitude_m"), 0.0);
        set(var("mv_on_ground"), 1.0);
        engines(0.0, 0.0);
        set(var("mv_velocity_lateral"), 0.0);
        set(var("mv_velocity_longitudinal"), 0.0);
        frames(2);
        EXPECT_FALSE(shown(generator_bus, el::ground_power));
        EXPECT_FALSE(shown(master, el::ground_power_lamp));
        // The master goes back to the batteries so that the next case makes its request from the
        // same starting point.
        click(master, area::plane_batt);
    }
}

TEST_F(Network, ground_power_is_available_at_the_edges_of_its_limits) {
    // 2 m of radio altitude, one engine still below 30 %, |lateral + longitudinal| of exactly 2.
    set(var("mv_on_ground"), 0.0);
    set(var("mv_radio_altitude_m"), 2.0);
    // The limit applies when both engines have reached it, so one engine at 80 % does not matter
    // while the other is at 29.9 %.
    engines(29.9, 80.0);
    set(var("mv_velocity_lateral"), 3.0);
    set(var("mv_velocity_longitudinal"), -1.0);
    // The speeds have opposite signs and are added before the size is taken: 3 - 1 = 2 is still
    // allowed, although the two sizes together would make 4.
    ground_power_on();
    frames(2);
    EXPECT_TRUE(shown(generator_bus, el::ground_power));
}

TEST_F(Network, named_variable_follows_the_connection_and_is_left_alone_airborne) {
    frames(3);
    EXPECT_EQ(host.named_sets(extpwr), 0u) << "already 0.0: nothing written";
    ground_power_on();
    frames(5);
    EXPECT_EQ(host.named(extpwr), 1.0);
    EXPECT_EQ(host.named_sets(extpwr), 1u) << "written only when it disagrees";

    // Airborne above 2 m the connection goes but the variable is not touched.
    set(var("mv_on_ground"), 0.0);
    set(var("mv_radio_altitude_m"), 50.0);
    frames(3);
    EXPECT_FALSE(shown(generator_bus, el::ground_power));
    EXPECT_EQ(host.named(extpwr), 1.0);
    EXPECT_EQ(host.named_sets(extpwr), 1u);

    set(var("mv_radio_altitude_m"), 0.0);
    // The aircraft is still flagged as not on the ground, but at 0 m of radio altitude it is
    // within the 2 m limit. The variable is looked after again and drops to match the lost
    // connection.
    frames(2);
    EXPECT_EQ(host.named(extpwr), 0.0);
    EXPECT_EQ(host.named_sets(extpwr), 2u);

    // Another module raising it without ground power is corrected once.
    host.define_named(extpwr, 0.5);
    // The value set from outside does not count as a write by the module, so the count goes from 2
    // to 3 for the correction alone, however many frames follow.
    frames(3);
    EXPECT_EQ(host.named(extpwr), 0.0);
    EXPECT_EQ(host.named_sets(extpwr), 3u);
}

// A host that does not know the name answers -1; the module uses the id as
// it comes and the network works on.
class NetworkWithoutNamedVariable : public zt6k::testing::TestBed {};

TEST_F(NetworkWithoutNamedVariable, ground_power_still_connects) {
    set(var("mv_on_ground"), 1.0);
    for (const std::string& g : electrical_gauges) ASSERT_TRUE(install(g));
    // Ground power takes both steps: the socket plugged in and the master switch on its ground
    // power position.
    click(generator_bus, area::ground_socket);
    click(master, area::dc_gnd_power);
    frames(3);
    EXPECT_TRUE(shown(generator_bus, el::ground_power));
    // This check is fatal because the next line reads the first entry of the list.
    ASSERT_FALSE(host.unknown_names().empty());
    EXPECT_EQ(host.unknown_names()[0], extpwr);
    EXPECT_FALSE(host.named(extpwr).has_value());
}

// PP.31 needs two generators, or one generator with a TR. PP.34 does not come up on generators
// alone: it takes both TRs on the ground, while one is enough in the air. The steps below move one
// of these conditions at a time.
TEST_F(Network, generators_come_online_with_their_engines_and_their_conditions) {
    engines(20.0, 20.5);
    frames(3);
    EXPECT_FALSE(shown(generator_bus, el::lh_generator)) << "20 % is not above 20 %";
    EXPECT_TRUE(shown(generator_bus, el::rh_generator));
    EXPECT_FALSE(shown(generator_bus, el::pp31)) << "one generator and no TR";
    engines(20.5, 20.5);
    frames(3);
    EXPECT_TRUE(shown(generator_bus, el::lh_generator));
    EXPECT_TRUE(shown(generator_bus, el::pp31));
    EXPECT_FALSE(shown(generator_bus, el::pp34)) << "two generators but no TR";

    click(ac_ground, area::plane_alt); // the alternators feed the TRs
    frames(3);
    EXPECT_TRUE(shown(generator_bus, el::pp34));
    // TR 2 off: one TR keeps PP.34 only while airborne.
    click(tr_rh, area::tr_lower);
    click(tr_rh, area::tr_lower);
    frames(3);
    EXPECT_FALSE(shown(tr_bus, el::tr2_output));
    EXPECT_FALSE(shown(generator_bus, el::pp34));
    EXPECT_TRUE(shown(generator_bus, el::pp31)) << "a generator and a TR";
    set(var("mv_on_ground"), 0.0);
    frames(2);
    EXPECT_TRUE(shown(generator_bus, el::pp34));
    EXPECT_TRUE(shown(generator_bus, el::pp32));
}

TEST_F(Network, generator_ammeters_share_the_load) {
    struct Case {
        bool tadg_on, both, tr_lines;
        double amps;
    };
    // The eight rows cover every combination of the three conditions. Live TR lines bring a
    // generator to 12 A when shared and 24 A when alone, whatever the TADG does. Without the lines
    // the TADG counts: 25 A against 22 A shared, 45 A against 40 A alone.
    const Case cases[] = {
        {true, true, false, 25},  {true, true, true, 12},  {true, false, false, 45},  {true, false, true, 24},
        {false, true, false, 22}, {false, true, true, 12}, {false, false, false, 40}, {false, false, true, 24},
    };
    // The cases share one host, so each sets all three conditions again rather than relying on
    // what the case before left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tadg " << c.tadg_on << " both " << c.both << " lines " << c.tr_lines);
        click(tadg, c.tadg_on ? area::tadg_on : area::tadg_off);
        engines(60.0, c.both ? 60.0 : 0.0);
        click(ac_ground, c.tr_lines ? area::plane_alt : area::ac_gnd_off);
        frames(4);
        // Confirms that the TR lines really are in the state the case names before the ammeters
        // are judged by it.
        EXPECT_EQ(needle(line1, el::line_amps) != 0.0, c.tr_lines);
        EXPECT_EQ(needle(amp_gen1), c.amps);
        EXPECT_EQ(needle(amp_gen2), c.both ? c.amps : 0.0);
    }
}

TEST_F(Network, host_electrical_failure_keeps_generators_and_alternators_offline) {
    engines(60.0, 60.0);
    click(ac_ground, area::plane_alt);
    host.vars().set_int(var("mv_fail_electrical"), 1);
    frames(4);
    EXPECT_FALSE(shown(generator_bus, el::lh_generator));
    EXPECT_FALSE(shown(generator_bus, el::rh_generator));
    EXPECT_FALSE(dc_gen_bus());
    EXPECT_EQ(needle(volt_alt), 0.0);
    EXPECT_FALSE(shown(tr_bus, el::tr1_output));
    EXPECT_TRUE(norm_batt_bus()) << "the batteries are unaffected";
    EXPECT_TRUE(dc_ess());

    // Clearing the failure is enough to bring the generators and alternators back; no switch has
    // to be reset.
    host.vars().set_int(var("mv_fail_electrical"), 0);
    frames(4);
    EXPECT_TRUE(shown(generator_bus, el::lh_generator));
    EXPECT_EQ(needle(volt_alt), 115.0);
}

TEST_F(Network, dc_voltmeter_reads_the_selected_source) {
    // Knob positions: 0 BUS BARS, 1 LH GEN, 2 RH GEN, 3 and 4 STBY BATT, 5 NORM BATT.
    auto read_at = [this](int position) {
        // The knob has five steps between its stops, so seven clicks down reach 0 from any
        // position. The clicks up are then counted from a known place.
        for (int i = 0; i < 7; ++i) click(dc_selector, area::dc_knob_down);
        for (int i = 0; i < position; ++i) click(dc_selector, area::dc_knob_up);
        frames(2);
        EXPECT_EQ(value(dc_selector, 0), position) << "the knob stops at 0 and 5";
        return needle(volt_dc);
    };
    const double on_batteries[] = {0, 0, 0, 24, 24, 24};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(read_at(p), on_batteries[p]) << "position " << p;
    engines(0.0, 60.0);
    // With only the right generator running, the bus bars and RH GEN read 28 V and LH GEN reads 0.
    // The battery positions stay at 24 V because they read the batteries themselves.
    const double with_generator_2[] = {28, 0, 28, 24, 24, 24};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(read_at(p), with_generator_2[p]) << "position " << p;
    click(commutator, area::commut_centre);
    click(master, area::off);
    // The centred commutator cuts off the stand-by batteries and the master switch the normal one,
    // so positions 3 to 5 fall to 0 while the generator readings stay.
    const double stby_and_norm_off[] = {28, 0, 28, 0, 0, 0};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(read_at(p), stby_and_norm_off[p]) << "position " << p;
    click(dc_selector, area::dc_knob_up);
    frames(1);
    EXPECT_EQ(value(dc_selector, 0), 5.0) << "the knob stops at 5";
}

// ----------------------------------------------------------------- battery

struct DrainCase {
    const char* name;
    bool tadg_on;
    bool commutator_centre;
    int seconds;
};

// The test framework finds this function by its argument type and prints the name in place of the
// raw bytes.
void PrintTo(const DrainCase& c, std::ostream* os) { *os << c.name; }

class BatteryDrain : public ElectricalBed, public testing::WithParamInterface<DrainCase> {};

TEST_P(BatteryDrain, a_full_battery_lasts_its_rated_time_on_its_own) {
    const DrainCase& c = GetParam();
    second_per_frame();
    // The switches are set before the first frame, so that a single rate and capacity apply to the
    // whole discharge.
    if (!c.tadg_on) click(tadg, area::tadg_off);
    if (c.commutator_centre) click(commutator, area::commut_centre);
    frames(1); // the discharge starts
    // The first frame set the start, so this many frames leave exactly one second to go. At 10 A,
    // 5399 s use up 5399 / 3 = 1799 whole units of 1800, and the last one goes with the next
    // frame.
    frames(c.seconds - 1);
    EXPECT_TRUE(norm_batt_bus()) << "one unit left";
    frames(1);
    EXPECT_FALSE(norm_batt_bus()) << "flat after " << c.seconds << " s";
    EXPECT_FALSE(dc_ess());
}

INSTANTIATE_TEST_SUITE_P(Rates, BatteryDrain,
                         testing::Values(DrainCase{"tadg_50_amps_on_1800_units", true, false, 1800},
                                         DrainCase{"base_10_amps_on_1800_units", false, false, 5400},
                                         DrainCase{"tadg_50_amps_on_900_units", true, true, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Network, battery_flat_stays_flat_until_charging) {
    second_per_frame();
    // One frame to start the discharge and 1800 s at 50 A to use up the 1800 units.
    frames(1801);
    ASSERT_FALSE(norm_batt_bus());
    // The TADG supply went with the buses: the rate falls to 10 A, which must
    // not bring a flat battery back.
    std::vector<int> revived;
    // At 10 A the same 1800 s would account for only 600 units, so a charge worked out afresh at
    // the new rate would light the buses again. Each frame is checked, since such a return could
    // be brief.
    for (int s = 0; s < 600; ++s) {
        frames(1);
        if (norm_batt_bus() || dc_ess()) revived.push_back(s);
    }
    // The message is built only when the check fails, and then the list has a first entry to read.
    EXPECT_TRUE(revived.empty()) << "buses came back " << revived.size() << " times, first after " << revived[0]
                                 << " s";
    EXPECT_EQ(needle(amp_bat_norm), -10.0);
    EXPECT_TRUE(shown(tadg, el::tadg_on_picture)) << "switch still on";

    // Master off and on again: still flat.
    click(master, area::off);
    frames(10);
    click(master, area::plane_batt);
    frames(10);
    EXPECT_FALSE(norm_batt_bus());

    // The generators charge it; once they stop, the discharge starts from full capacity.
    engines(60.0, 60.0);
    frames(5);
    EXPECT_EQ(needle(amp_bat_norm), 50.0);
    engines(0.0, 0.0);
    frames(3);
    EXPECT_TRUE(norm_batt_bus());
    EXPECT_TRUE(dc_ess());
}

TEST_F(Network, a_clock_running_backwards_does_not_give_a_discharging_battery_its_charge_back) {
    // 10 A from 1800 units: flat after 5400 s of discharge, however the clock jumps.
    click(tadg, area::tadg_off);
    second_per_frame();
    // The clock starts high enough for the later jump back of 2000 s to leave it well above zero,
    // so the test is about the direction of the jump alone.
    host.set_seconds_base(20000.0);
    frames(1); // the discharge starts
    frames(2700);
    host.set_seconds_base(20000.0 - 2000.0);
    frames(2700); // the frame of the jump counts no time
    EXPECT_TRUE(norm_batt_bus()) << "one unit left";
    // So far 2700 + 2699 = 5399 s have counted, which is 1799 whole units at 3 s each. This frame
    // completes the last unit.
    frames(1);
    EXPECT_FALSE(norm_batt_bus()) << "5400 s of discharge, 2700 of them before a jump back";
}

TEST_F(Network, charging_starts_from_the_charge_left_and_tapers_to_full) {
    second_per_frame();
    frames(1001); // 1000 s at 50 A: 800 units left
    engines(60.0, 60.0);
    frames(1); // the generators come online; the battery charges from the next frame
    std::vector<double> current;
    // Long enough to pass the full-rate stretch of about 950 s and the 50 s taper, so that the
    // last reading is that of a full battery.
    for (int s = 0; s < 1100; ++s) {
        frames(1);
        current.push_back(needle(amp_bat_norm));
    }
    // Counts the readings of 50 A from the start. Charging gains 1 unit a second, so going from
    // 800 units to 1750, which is 50 short of full, takes about 950 s; the tolerance covers the
    // frames around the changeover.
    size_t full_rate = 0;
    while (full_rate < current.size() && current[full_rate] == 50.0) ++full_rate;
    EXPECT_NEAR(static_cast<double>(full_rate), 953.0, 2.0) << "50 A until within 50 units of full";
    // The taper loop reads 50 entries from here on, so the test stops if the recording is too
    // short for them.
    ASSERT_LT(full_rate + 50, current.size());
    for (int k = 0; k < 50; ++k) EXPECT_EQ(current[full_rate + k], 49.0 - k) << "taper, second " << k;
    EXPECT_EQ(current.back(), 0.0);
}

// Partly recharged, or charged for longer than a full discharge lasts: either
// way the next discharge starts from full capacity with no time elapsed.
class AfterCharge : public ElectricalBed, public testing::WithParamInterface<int> {};

TEST_P(AfterCharge, the_discharge_restarts_from_full_capacity) {
    second_per_frame();
    // 1000 s at 50 A leave 800 of the 1800 units, so the battery is partly empty when charging
    // begins.
    frames(1001);
    engines(60.0, 60.0);
    frames(GetParam());
    engines(0.0, 0.0);
    // Gives the generators time to drop out and the new discharge time to begin; the 1797 frames
    // that follow still lie within its 1800 s.
    frames(2);
    int dark_frames = 0;
    for (int s = 0; s < 1797; ++s) {
        frames(1);
        // Dark frames are counted instead of checked one by one, so a failure gives one message
        // with the total.
        dark_frames += !norm_batt_bus();
    }
    EXPECT_EQ(dark_frames, 0);
    frames(3);
    EXPECT_FALSE(norm_batt_bus());
}

INSTANTIATE_TEST_SUITE_P(RechargeSeconds, AfterCharge, testing::Values(300, 2000));

TEST_F(Network, a_discharge_resumed_after_the_master_was_off_keeps_its_start) {
    second_per_frame();
    frames(601);
    click(master, area::off);
    frames(600);
    EXPECT_EQ(needle(amp_bat_norm), 0.0);
    click(master, area::plane_batt);
    // 601 + 600 + 598 = 1799 frames put the clock 1798 s after the start, with the 600 s pause
    // included. The three frames after the next check carry it past 1800 s.
    frames(598);
    EXPECT_TRUE(norm_batt_bus());
    frames(3);
    EXPECT_FALSE(norm_batt_bus()) << "1800 s after the first start, whatever the pause";
}

TEST_F(Network, clock_jumps_neither_wrap_the_charge_nor_flatten_the_battery) {
    // A clock that runs backwards measures no time rather than a wrapped one.
    host.set_seconds_base(5000.0);
    frames(40);
    host.set_seconds_base(0.0);
    // Taken as an unsigned difference, the step from about 5000 s back to 0 would become a huge
    // elapsed time and empty the battery at once.
    frames(40);
    EXPECT_TRUE(norm_batt_bus());

    // A gap beyond what 32-bit arithmetic holds empties the battery and keeps it empty.
    host.set_seconds_base(4294967000.0);
    frames(2);
    EXPECT_FALSE(norm_batt_bus());
    // This takes the clock itself beyond 2^32, which is 4294967296. A clock cut to 32 bits would
    // seem to have jumped back, and even that must not revive the empty battery.
    host.set_seconds_base(4294967000.0 + 1.0e6);
    frames(2);
    EXPECT_FALSE(norm_batt_bus());
}

// ------------------------------------------------------------------- TADG

TEST_F(Network, tadg_switch_and_its_off_lamp) {
    click(tadg, area::tadg_off);
    frames(2);
    EXPECT_TRUE(shown(tadg, el::tadg_off_picture));
    EXPECT_TRUE(shown(tadg, el::tadg_off_lamp)) << "DC live, TADG off";
    EXPECT_EQ(needle(amp_bat_norm), -10.0);
    click(master, area::off);
    frames(2);
    EXPECT_FALSE(shown(tadg, el::tadg_off_lamp)) << "the lamp needs DC";
    // The batteries come back before the TADG is switched on, so the dark lamp at the end is due
    // to the TADG and not to missing DC.
    click(master, area::plane_batt);
    click(tadg, area::tadg_on);
    frames(2);
    EXPECT_TRUE(shown(tadg, el::tadg_on_picture));
    EXPECT_FALSE(shown(tadg, el::tadg_off_lamp));
}

TEST_F(Network, gyro_align_is_sent_every_frame_of_a_large_drift_while_the_tadg_supply_is_live) {
    struct Case {
        double drift;
        bool sent;
    };
    // The limit is 50 in either direction and includes 50 itself, so the cases sit on it and just
    // inside it.
    const Case cases[] = {{50.0, true}, {-50.0, true}, {49.9, false}, {-49.9, false}, {0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        host.clear_key_events();
        // Pinning holds the drift in place even though the event would correct it, so an event is
        // due in each of the four frames.
        host.vars().pin(var("mv_gyro_drift"), c.drift);
        frames(4);
        EXPECT_EQ(events(key_gyro_align), c.sent ? 4u : 0u);
    }
    click(tadg, area::tadg_off);
    // A drift of 80 is far beyond the limit, so the silence that follows can be put down to the
    // switched-off TADG supply.
    host.vars().pin(var("mv_gyro_drift"), 80.0);
    host.clear_key_events();
    frames(4);
    EXPECT_EQ(events(key_gyro_align), 0u);

    // Unpinned, the host's alignment takes the drift away after one event.
    click(tadg, area::tadg_on);
    host.vars().unpin(var("mv_gyro_drift"));
    frames(4);
    EXPECT_EQ(events(key_gyro_align), 1u);
}

// ------------------------------------------------------ host switches sync

TEST_F(Network, host_switches_are_brought_on_until_all_five_report_on_then_never_again) {
    // After a single frame the three switches that do not depend on a generator have each had one
    // event, and the host has acted on it.
    frames(1);
    EXPECT_EQ(events(key_battery_switch_sync), 1u);
    EXPECT_EQ(events(key_tadg_switch_sync), 1u);
    EXPECT_EQ(events(key_master2_switch_sync), 1u);
    EXPECT_EQ(events(key_gen1_switch_sync), 0u) << "no generator online";
    EXPECT_EQ(host.vars().get(var("mv_battery_switch")), 1.0);

    // A host switch that stays off gets its event every frame.
    host.vars().pin(var("mv_tadg_switch"), 0.0);
    // The pinned switch keeps reading off, so these five frames add five events to the one from
    // the first frame. The battery switch already reads on and gets no more.
    frames(5);
    EXPECT_EQ(events(key_tadg_switch_sync), 6u);
    EXPECT_EQ(events(key_battery_switch_sync), 1u) << "only while the host state reads off";
    host.vars().unpin(var("mv_tadg_switch"));

    engines(60.0, 60.0);
    frames(4);
    EXPECT_EQ(events(key_gen1_switch_sync), 1u);
    EXPECT_EQ(events(key_gen2_switch_sync), 1u);

    // All five on together: the synchronisation is over for good.
    host.clear_key_events();
    // All five host switches are forced off again behind the module's back. A synchronisation that
    // was still active would answer with events in the next frame.
    for (uint32_t id : {var("mv_battery_switch"), var("mv_tadg_switch"), var("mv_master2_switch"),
                        var("mv_gen1_switch"), var("mv_gen2_switch")})
        host.vars().set(id, 0.0);
    frames(10);
    for (uint32_t e : {key_battery_switch_sync, key_tadg_switch_sync, key_master2_switch_sync, key_gen1_switch_sync,
                       key_gen2_switch_sync})
        EXPECT_EQ(events(e), 0u) << e;
}

} // namespace
