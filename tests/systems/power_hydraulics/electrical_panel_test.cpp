// The electrical panel through the host: guarded generator and TR switches,
// the spring-loaded RESET switch, lamp TEST buttons, alternators and AC ground
// power feeding the TRs, the mimics, the TR line values and the voltmeter
// selectors.
#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

using namespace electrical_bed;

// Works the electrical gauges through clicks, engine speeds and frames, then compares pictures,
// needles and bus states with the expected ones. A click moves its switch at once, but the
// pictures and the network behind them are mostly read after further frames, so a check usually
// follows a call to `frames`. Many tests walk a table or loop on the same host without resetting
// it, so a step may start from the state that the step before left. The fixture's helpers serve
// this pattern: one moves a selector, the other reduces a run of adjacent elements to the index of
// the one shown.
class Panel : public ElectricalBed {
protected:
    // The one picture shown among `count` from `first` (-1: none or several).
    int picture(const std::string& g, unsigned first, int count) const {
        int which = -1;
        for (int i = 0; i < count; ++i) {
            if (!shown(g, first + i)) continue;
            // A second shown element gives the same -1 as none at all, so a test that expects
            // index 1 also proves that the neighbouring pictures are dark.
            if (which != -1) return -1;
            which = i;
        }
        return which;
    }
    // Moves the selector and nothing more: an alternator also needs its engine turning, its switch
    // on and a few frames before a TR shows output.
    void plane_alternators() { click(ac_ground, area::plane_alt); }
};

// The three pictures of a guarded switch, compared as plain numbers with what `guarded` returns,
// so the values must keep its order. There is no closed picture for OFF because the guard closes
// only over ON.
enum Guarded { closed = 0, open_on = 1, open_off = 2 };

TEST_F(Panel, breaker_guard_opens_before_the_switch_moves_and_closes_only_over_on) {
    engines(60.0, 60.0);
    struct Step {
        unsigned area;
        int picture;
        bool generator_online;
    };
    // One walk through the switch, not separate cases: each row starts where the one before ended,
    // so rows cannot be reordered. The third row, for instance, clicks the lower half of a switch
    // already OFF and must change nothing.
    const Step steps[] = {
        {area::breaker_lower(0), open_on, true},   // the guard opens, the switch stays ON
        {area::breaker_lower(0), open_off, false}, // now it goes OFF
        {area::breaker_lower(0), open_off, false}, // already OFF
        {area::breaker_upper(0), open_on, true},   // ON again
        {area::breaker_upper(0), closed, true},    // the guard closes over it
        {area::breaker_upper(0), open_on, true},   // a closed guard only opens
    };
    // Read before any frame has run, so a picture that only becomes right with the first update
    // would fail here.
    EXPECT_EQ(guarded(breaker, el::breaker_picture(0, 0)), closed) << "at load, before any frame";
    frames(2);
    EXPECT_EQ(guarded(breaker, el::breaker_picture(0, 0)), closed);
    for (const Step& s : steps) {
        click(breaker, s.area);
        frames(2);
        EXPECT_EQ(guarded(breaker, el::breaker_picture(0, 0)), s.picture);
        EXPECT_EQ(shown(generator_bus, el::lh_generator), s.generator_online);
        // Both generators' switches sit on this one gauge, so a click that reached the wrong half
        // would show up in these two checks.
        EXPECT_EQ(guarded(breaker, el::breaker_picture(1, 0)), closed) << "generator 2 untouched";
        EXPECT_TRUE(shown(generator_bus, el::rh_generator));
    }
}

TEST_F(Panel, tr_switches_are_guarded_like_the_breakers) {
    engines(60.0, 60.0);
    plane_alternators();
    frames(3);
    // TR 1 has to be online before the loop starts; otherwise its output being dark later would
    // say nothing about the switch.
    ASSERT_TRUE(shown(tr_bus, el::tr1_output));
    for (const std::string& g : {tr_lh, tr_rh}) {
        SCOPED_TRACE(g);
        // The braced list holds copies of the two gauge names, so the side is found by comparing
        // the text.
        const unsigned output = g == tr_lh ? el::tr1_output : el::tr2_output;
        EXPECT_EQ(guarded(g, el::tr_guard_closed), closed);
        click(g, area::tr_lower);
        frames(2);
        EXPECT_EQ(guarded(g, el::tr_guard_closed), open_on);
        EXPECT_TRUE(shown(tr_bus, output));
        click(g, area::tr_lower);
        frames(2);
        EXPECT_EQ(guarded(g, el::tr_guard_closed), open_off);
        EXPECT_FALSE(shown(tr_bus, output));
        // Two clicks with no frame between them: the first puts the switch back ON, the second
        // closes the guard. Both count, so a click does not wait for a frame to take effect.
        click(g, area::tr_upper);
        click(g, area::tr_upper);
        frames(2);
        EXPECT_EQ(guarded(g, el::tr_guard_closed), closed);
        EXPECT_TRUE(shown(tr_bus, output));
    }
}

TEST_F(Panel, reset_switch_springs_back_after_twelve_frames_and_stays_while_held) {
    struct Side {
        unsigned area;
        unsigned picture;
    };
    for (const Side& s : {Side{area::reset_gen1, el::reset_left}, Side{area::reset_gen2, el::reset_right}}) {
        SCOPED_TRACE(s.area);
        click(reset_panel, s.area);
        // The count starts with the click: frames 1 to 11 still show the switch thrown, and the
        // 12th, run after the loop, brings it to the centre.
        for (int f = 1; f <= 11; ++f) {
            frames(1);
            EXPECT_TRUE(shown(reset_panel, s.picture)) << "frame " << f;
        }
        frames(1);
        // The three pictures start at `reset_left`, so index 1 is the centre position.
        EXPECT_EQ(picture(reset_panel, el::reset_left, 3), 1) << "centre again";

        // The switch is still over right after the hold and centred twelve frames later, so the
        // spring-back is counted from the release, not from the press.
        host.hold(reset_panel, s.area, 60);
        EXPECT_TRUE(shown(reset_panel, s.picture)) << "held";
        frames(12);
        EXPECT_EQ(picture(reset_panel, el::reset_left, 3), 1);
    }
}

TEST_F(Panel, lamp_test_buttons_toggle_their_light_while_the_essential_bus_is_live) {
    struct Light {
        const std::string& gauge;
        unsigned test_area;
        unsigned light;
    };
    const Light lights[] = {
        {reset_panel, area::reset_gen1_test, el::gen1_tripped}, {reset_panel, area::reset_gen2_test, el::gen2_tripped},
        {breaker, area::overheat_test(0), el::gen1_overheat},   {breaker, area::overheat_test(1), el::gen2_overheat},
        {alt_lh, area::alt_overheat_test, el::alt_overheat},    {alt_lh, area::alt_tripped_test, el::alt_tripped},
        {alt_rh, area::alt_overheat_test, el::alt_overheat},    {alt_rh, area::alt_tripped_test, el::alt_tripped},
    };
    // Each light goes from dark to lit, dark without the bus, lit again and dark. A row therefore
    // ends with the master at PLANE BATT and its test off, which is the state the next row's first
    // check relies on.
    for (const Light& l : lights) {
        SCOPED_TRACE(l.gauge + " light " + std::to_string(l.light));
        frames(1);
        EXPECT_FALSE(shown(l.gauge, l.light));
        click(l.gauge, l.test_area);
        frames(3);
        EXPECT_TRUE(shown(l.gauge, l.light)) << "stays lit until the next click";
        click(master, area::off);
        frames(2);
        EXPECT_FALSE(shown(l.gauge, l.light)) << "dark without the essential bus";
        // Nobody presses TEST again here. Losing the bus darkens the lamp but keeps the test
        // itself, which is why the light returns and why the following click switches it off
        // instead of on.
        click(master, area::plane_batt);
        frames(2);
        EXPECT_TRUE(shown(l.gauge, l.light));
        click(l.gauge, l.test_area);
        frames(2);
        EXPECT_FALSE(shown(l.gauge, l.light));
    }
}

TEST_F(Panel, switching_a_breaker_or_alternator_off_ends_its_tests) {
    click(breaker, area::overheat_test(0));
    click(alt_lh, area::alt_overheat_test);
    click(alt_lh, area::alt_tripped_test);
    frames(2);
    ASSERT_TRUE(shown(breaker, el::gen1_overheat));
    // The first click only opens the guard and the second moves the switch to OFF. The alternator
    // switch below has no guard and needs one click.
    click(breaker, area::breaker_lower(0));
    click(breaker, area::breaker_lower(0));
    click(alt_lh, area::alt_switch_off);
    frames(2);
    EXPECT_FALSE(shown(breaker, el::gen1_overheat));
    EXPECT_FALSE(shown(alt_lh, el::alt_overheat));
    EXPECT_FALSE(shown(alt_lh, el::alt_tripped));
    EXPECT_TRUE(shown(alt_lh, el::alt_off));
    // Switched on again, the tests do not come back.
    click(breaker, area::breaker_upper(0));
    click(alt_lh, area::alt_switch_on);
    frames(2);
    EXPECT_FALSE(shown(breaker, el::gen1_overheat));
    EXPECT_FALSE(shown(alt_lh, el::alt_overheat));
    EXPECT_TRUE(shown(alt_lh, el::alt_on));
}

TEST_F(Panel, the_reset_switch_ends_the_tests_of_its_side) {
    click(reset_panel, area::reset_gen1_test);
    click(reset_panel, area::reset_gen2_test);
    frames(2);
    click(reset_panel, area::reset_gen2);
    frames(2);
    EXPECT_TRUE(shown(reset_panel, el::gen1_tripped));
    EXPECT_FALSE(shown(reset_panel, el::gen2_tripped));
    // While the switch is still over on the generator-2 side the other half cannot move it.
    click(reset_panel, area::reset_gen1);
    frames(2);
    EXPECT_TRUE(shown(reset_panel, el::gen1_tripped));
    // The ignored click came two frames after the switch was thrown, well inside its twelve.
    // Twelve more frames bring it to the centre whether or not that click restarted the count, so
    // generator 1's side can now be thrown.
    frames(12);
    click(reset_panel, area::reset_gen1);
    frames(2);
    EXPECT_FALSE(shown(reset_panel, el::gen1_tripped));
}

TEST_F(Panel, alternators_come_online_only_in_plane_alt_with_their_engine_and_switch) {
    struct Case {
        const char* name;
        double n2_1, n2_2;
        unsigned ac_ground_area;
        bool alt1_off;
        bool alt1, alt2;
    };
    // Each row sets both engines, the selector and the left switch, so it does not depend on the
    // row before. The right switch stays ON throughout. The first two rows pin the speed limit: 21
    // brings alternator 1 online, 20 does not.
    const Case cases[] = {
        {"both turning", 21.0, 21.0, area::plane_alt, false, true, true},
        {"20 % is not enough", 20.0, 60.0, area::plane_alt, false, false, true},
        {"selector OFF", 60.0, 60.0, area::ac_gnd_off, false, false, false},
        {"selector on AC ground power", 60.0, 60.0, area::ac_gnd_pwr, false, false, false},
        {"left switch OFF", 60.0, 60.0, area::plane_alt, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engines(c.n2_1, c.n2_2);
        click(ac_ground, c.ac_ground_area);
        click(alt_lh, c.alt1_off ? area::alt_switch_off : area::alt_switch_on);
        frames(3);
        // One needle serves both alternators, so the selector has to be moved and a frame run
        // before each reading.
        click(alt_selector, area::alt_sel_lh);
        frames(1);
        EXPECT_EQ(needle(volt_alt), c.alt1 ? 115.0 : 0.0);
        click(alt_selector, area::alt_sel_rh);
        frames(1);
        EXPECT_EQ(needle(volt_alt), c.alt2 ? 115.0 : 0.0);
        EXPECT_EQ(shown(tr_bus, el::alt1_feed), c.alt1);
        EXPECT_EQ(shown(tr_bus, el::alt2_feed), c.alt2);
        // The crossfeed shows when exactly one alternator is online. With 20 and 60 the left one
        // is missing, so the feed comes from alternator 2 and the opposite one stays dark.
        EXPECT_EQ(shown(tr_bus, el::crossfeed_from_alt1), c.alt1 && !c.alt2);
        EXPECT_EQ(shown(tr_bus, el::crossfeed_from_alt2), c.alt2 && !c.alt1);
        // A TR's output follows its own alternator and not the crossfeed: with the left switch OFF
        // the crossfeed from alternator 2 is shown, yet TR 1 stays dark.
        EXPECT_EQ(shown(tr_bus, el::tr1_output), c.alt1);
        EXPECT_EQ(shown(tr_bus, el::tr2_output), c.alt2);
    }
}

TEST_F(Panel, ac_ground_power_needs_connected_ground_power_and_feeds_both_trs) {
    click(ac_ground, area::ac_gnd_pwr);
    frames(3);
    // The selector shows its middle position although nothing is connected: the picture tells
    // where the switch stands, the feed tells whether power is there.
    EXPECT_EQ(picture(ac_ground, 0, 3), 1);
    EXPECT_FALSE(shown(tr_bus, el::ac_ground_feed)) << "no ground power connected";
    EXPECT_FALSE(shown(tr_bus, el::tr1_output));
    click(generator_bus, area::ground_socket); // connected; the master stays at PLANE BATT
    frames(3);
    EXPECT_TRUE(shown(tr_bus, el::ac_ground_feed));
    EXPECT_TRUE(shown(tr_bus, el::tr1_output));
    EXPECT_TRUE(shown(tr_bus, el::tr2_output));
    EXPECT_FALSE(shown(tr_bus, el::crossfeed_from_alt1));
    EXPECT_TRUE(shown(alt_bus, el::pp41)) << "AC ground power feeds PP.41 and PP.42";
    EXPECT_TRUE(shown(alt_bus, el::pp42));
    EXPECT_FALSE(shown(generator_bus, el::ground_power)) << "the DC side needs the master at DC.GND POWER";
}

TEST_F(Panel, tr1_alone_keeps_the_essential_bus_once_the_batteries_are_flat_and_tr2_does_not) {
    // With a second to each frame, the 1831 frames below make a little over half an hour, long
    // enough to run the batteries flat without simulating every tick.
    second_per_frame();
    engines(60.0, 0.0); // left engine: alternator 1 feeds TR 1
    plane_alternators();
    click(breaker, area::breaker_lower(0));
    click(breaker, area::breaker_lower(0)); // generator 1 off: no DC generation
    frames(1801 + 30);
    EXPECT_FALSE(stby_batt_bus()) << "batteries flat";
    EXPECT_TRUE(shown(tr_bus, el::tr1_output));
    // Generator 1 is off and the batteries are flat, so TR 1 is the one source left that can hold
    // the essential bus.
    EXPECT_TRUE(dc_ess());
    EXPECT_TRUE(shown(alt_bus, el::pp41)) << "PP.41 follows TR 1";
    EXPECT_FALSE(shown(alt_bus, el::pp42));

    engines(0.0, 60.0); // now only alternator 2 and TR 2
    // Generator 2 would feed the essential bus as soon as it came online, so both clicks, guard
    // and switch, are made before the next frames run.
    click(breaker, area::breaker_lower(1));
    click(breaker, area::breaker_lower(1));
    frames(3);
    EXPECT_FALSE(dc_ess());
    EXPECT_FALSE(shown(tr_bus, el::tr2_output)) << "a TR needs the essential bus to come online";
}

TEST_F(Panel, tr_line_values_do_not_depend_on_which_tr_is_online) {
    struct Case {
        double n2_1, n2_2;
        bool tadg_on;
        double line1_amps;
    };
    const Case cases[] = {{60, 0, true, 170}, {0, 60, true, 170}, {60, 0, false, 120}, {0, 60, false, 120}};
    plane_alternators();
    for (const Case& c : cases) {
        engines(c.n2_1, c.n2_2);
        click(tadg, c.tadg_on ? area::tadg_on : area::tadg_off);
        frames(3);
        for (unsigned s = 0; s < 3; ++s) EXPECT_TRUE(shown(alt_bus, el::tr_line_first + s));
        EXPECT_EQ(needle(line1, el::line_volts), 28.0);
        EXPECT_EQ(needle(line2, el::line_volts), 28.0);
        EXPECT_EQ(needle(line1, el::line_amps), c.line1_amps);
        EXPECT_EQ(needle(line2, el::line_amps), 90.0);
    }
    // With no alternator turning both TRs are lost, and the meters must fall to zero instead of
    // keeping their last reading.
    engines(0, 0);
    frames(3);
    for (unsigned s = 0; s < 3; ++s) EXPECT_FALSE(shown(alt_bus, el::tr_line_first + s));
    for (const std::string& m : {line1, line2}) {
        EXPECT_EQ(needle(m, el::line_volts), 0.0);
        EXPECT_EQ(needle(m, el::line_amps), 0.0);
    }
}

TEST_F(Panel, ac_voltmeter_reads_the_selected_phase_or_the_26_volt_transformer) {
    // Finds the position without knowing where the knob stands: six clicks down reach 0 from
    // anywhere in 0 to 5, because the knob stops there, and `position` clicks up count from that
    // end. The value check proves that it arrived before the needle is trusted.
    auto read_at = [this](int position) {
        for (int i = 0; i < 6; ++i) click(ac_switch, area::ac_knob_down);
        for (int i = 0; i < position; ++i) click(ac_switch, area::ac_knob_up);
        frames(2);
        EXPECT_EQ(value(ac_switch, 2), position);
        return needle(volt_ac);
    };
    // At load converter 1 has no input: no AC at all.
    for (int p = 0; p < 6; ++p) EXPECT_EQ(read_at(p), 0.0) << p;
    // The emergency converter feeds the essential AC buses only.
    click(converters, area::converter(2, 1));
    // Indexed by knob position. The essential buses alone give 115 at 1 to 4, while position 5,
    // the 26 V transformer, stays at 0 until converter 1 runs.
    const double emergency[] = {0, 115, 115, 115, 115, 0};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(read_at(p), emergency[p]) << p;
    // With the generators converter 1 runs: normal buses and the 26 V transformer too.
    engines(60.0, 60.0);
    const double normal[] = {0, 115, 115, 115, 115, 26};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(read_at(p), normal[p]) << p;
    // The last reading left the knob at 5, so all eight clicks push against the stop. A knob that
    // wrapped round its six positions would end at 1.
    for (int i = 0; i < 8; ++i) click(ac_switch, area::ac_knob_up);
    frames(1);
    EXPECT_EQ(value(ac_switch, 2), 5.0) << "the knob stops at 5";
}

TEST_F(Panel, transformer_select_and_alternator_voltmeter_selector_show_their_position) {
    frames(1);
    // Only elements 0 and 1 are the transformer switch; element 2 of the same gauge is the
    // voltmeter knob and must stay out of the count.
    EXPECT_EQ(picture(ac_switch, 0, 2), 0);
    EXPECT_EQ(picture(alt_selector, 0, 2), 0);
    click(ac_switch, area::ac_syst2);
    click(alt_selector, area::alt_sel_rh);
    frames(1);
    EXPECT_EQ(picture(ac_switch, 0, 2), 1);
    EXPECT_EQ(picture(alt_selector, 0, 2), 1);
    click(ac_switch, area::ac_syst1);
    frames(1);
    EXPECT_EQ(picture(ac_switch, 0, 2), 0);
}

TEST_F(Panel, ground_power_socket_toggles_the_request) {
    // The master has to stand at DC.GND POWER first, or the ground power picture would stay dark
    // even with the socket connected.
    click(master, area::dc_gnd_power);
    click(generator_bus, area::ground_socket);
    frames(2);
    EXPECT_TRUE(shown(generator_bus, el::ground_power));
    click(generator_bus, area::ground_socket);
    frames(2);
    EXPECT_FALSE(shown(generator_bus, el::ground_power));
    EXPECT_FALSE(shown(master, el::ground_power_lamp));
}

TEST_F(Panel, battery_bus_connectors_follow_generation_and_the_batteries) {
    engines(60.0, 60.0);
    frames(3);
    EXPECT_TRUE(shown(battery_bus, el::link_norm_stby));
    EXPECT_TRUE(shown(battery_bus, el::link_generator_end));
    EXPECT_TRUE(shown(battery_bus, el::norm_battery));
    EXPECT_TRUE(shown(battery_bus, el::stby_battery_1));
    click(commutator, area::commut_centre);
    frames(2);
    EXPECT_FALSE(shown(battery_bus, el::stby_battery_1)) << "stand-by batteries disconnected";
    EXPECT_FALSE(shown(battery_bus, el::stby_battery_2));
    EXPECT_TRUE(shown(battery_bus, el::pp21)) << "the bus lives on generation";
    // The engines still turn, so the buses keep their generation: the battery connector opens
    // while the link between the normal and stand-by buses stays closed.
    click(master, area::off);
    frames(2);
    EXPECT_FALSE(shown(battery_bus, el::norm_battery)) << "the NORM.BATTERY connector needs PLANE BATT";
    EXPECT_TRUE(shown(battery_bus, el::link_norm_stby));
}

} // namespace
