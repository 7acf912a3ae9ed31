// Electrical faults and the states other systems hand the network: generator
// failures (set by the failures panel), the electrical fault flag read by the
// central warning, the engine starters' pull on the battery, and the meters'
// clamps. Those inputs and the fault flag belong to systems not installed
// here, so these tests set and read them directly.
#include <string>
#include <type_traits>

#include "startup/failures.h"
#include "systems/engines_fuel_air/engine_start.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/electrical.h"
#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

using namespace electrical_bed;

class Faults : public ElectricalBed {};

// The failure state goes from 1, failed, to 2, acknowledged, when the breaker is switched off.
// State 2 puts out the overheat and alternator lamps and drops the fault flag, but the generator
// remains offline. The tripped lamp on the reset panel is a separate latch with its own switch.
TEST_F(Faults, generator_failure_lights_its_lamps_until_the_breaker_and_the_reset_switch_clear_them) {
    engines(60.0, 60.0);
    // The generators must be online first, or the dark connector after the failure would prove
    // nothing.
    frames(2);
    fail_gen1_state = 1;
    frames(2);
    EXPECT_FALSE(shown(generator_bus, el::lh_generator)) << "a failed generator is offline";
    EXPECT_TRUE(shown(generator_bus, el::rh_generator));
    EXPECT_TRUE(shown(breaker, el::gen1_overheat));
    EXPECT_TRUE(shown(reset_panel, el::gen1_tripped));
    EXPECT_TRUE(shown(alt_lh, el::alt_tripped));
    EXPECT_FALSE(shown(alt_rh, el::alt_tripped));
    EXPECT_EQ(elec_fault_on, 1);

    // The breaker switched off acknowledges the failure.
    click(breaker, area::breaker_lower(0));
    click(breaker, area::breaker_lower(0));
    frames(2);
    EXPECT_EQ(fail_gen1_state, 2);
    EXPECT_FALSE(shown(breaker, el::gen1_overheat));
    EXPECT_FALSE(shown(alt_lh, el::alt_tripped));
    EXPECT_TRUE(shown(reset_panel, el::gen1_tripped)) << "latched until the reset switch";
    EXPECT_EQ(elec_fault_on, 0);

    // Switching the breaker on again does not undo the failure, because state 2 still counts as
    // failed.
    click(breaker, area::breaker_upper(0));
    frames(2);
    EXPECT_FALSE(shown(generator_bus, el::lh_generator)) << "still failed";
    click(reset_panel, area::reset_gen2);
    frames(2);
    EXPECT_TRUE(shown(reset_panel, el::gen1_tripped)) << "the other side keeps this latch";
    frames(12);
    click(reset_panel, area::reset_gen1);
    frames(2);
    EXPECT_FALSE(shown(reset_panel, el::gen1_tripped));

    // Without the essential bus a failure lights nothing and raises no fault.
    fail_gen2_state = 1;
    click(master, area::off);
    // Both the batteries and the generators are taken away here, so that neither can keep the
    // essential bus alive.
    engines(0.0, 0.0);
    // Cleared by hand so that a 0 after the three frames means that nothing raised the flag during
    // them.
    elec_fault_on = 0;
    frames(3);
    EXPECT_FALSE(shown(breaker, el::gen2_overheat));
    EXPECT_FALSE(shown(reset_panel, el::gen2_tripped));
    EXPECT_EQ(elec_fault_on, 0);
}

// The host updates gauges in Linkage order: L.H.ALT before R.H.ALT. A panel
// switched off clears the fault flag every frame, so it hides a test of a panel
// that ran before it and not of one that runs after.
TEST_F(Faults, fault_flag_follows_the_last_alternator_panel_in_linkage_order) {
    // One alternator panel runs its lamp test while the other is switched off; fault is the flag
    // left at the end of the frame.
    struct Case {
        const std::string& tested;
        const std::string& switched_off;
        uint8_t fault;
    };
    // With the left panel under test, it raises the flag and the right panel, running later,
    // clears it: 0. With the roles swapped, the left panel clears first and the right one raises
    // the flag afterwards: 1.
    const Case cases[] = {{alt_lh, alt_rh, 0}, {alt_rh, alt_lh, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tested);
        click(c.switched_off, area::alt_switch_off);
        click(c.tested, area::alt_overheat_test);
        frames(3);
        EXPECT_TRUE(shown(c.tested, el::alt_overheat));
        EXPECT_EQ(elec_fault_on, c.fault);
        // A second click on the test area ends the test. Both panels go back to their earlier
        // state so that the next case does not inherit it.
        click(c.tested, area::alt_overheat_test);
        click(c.switched_off, area::alt_switch_on);
        frames(2);
    }
}

TEST_F(Faults, a_finished_lamp_test_withdraws_its_fault_but_not_a_real_failure) {
    struct Test {
        const std::string& gauge;
        unsigned area;
        uint8_t raises; // the reset panel's tests light their lamp without a fault
    };
    const Test tests[] = {{reset_panel, area::reset_gen1_test, 0},
                          {breaker, area::overheat_test(1), 1},
                          {alt_lh, area::alt_overheat_test, 1},
                          {alt_rh, area::alt_tripped_test, 1}};
    for (const Test& t : tests) {
        SCOPED_TRACE(t.gauge);
        click(t.gauge, t.area);
        frames(2);
        EXPECT_EQ(elec_fault_on, t.raises);
        click(t.gauge, t.area);
        // No frame runs between the click and this check, so it is the click itself that has to
        // clear the flag.
        EXPECT_EQ(elec_fault_on, 0) << "withdrawn with the click";
        frames(5);
        EXPECT_EQ(elec_fault_on, 0) << "and not raised again";
    }

    fail_gen2_state = 1;
    // The lamp test is for generator 1 and the failure is on generator 2. Ending the test clears
    // the shared flag, and the next frame must set it again for the failure.
    click(breaker, area::overheat_test(0));
    frames(2);
    click(breaker, area::overheat_test(0));
    frames(1);
    EXPECT_EQ(elec_fault_on, 1) << "the failure raises it again before the next reader";
}

// At 120 A the battery loses 3 units a second, so 1800 units last 600 s. The first frame only
// marks the start of the discharge, which is why 11 frames count as 10 s and leave 1770 units.
TEST_F(Faults, a_starter_on_the_start_position_draws_120_amps_and_empties_the_battery_in_600_s) {
    click(commutator, area::commut_centre);
    click(commutator, area::commut_start);
    eng1_starter_engaged = 1;
    second_per_frame();
    frames(11);
    EXPECT_EQ(needle(amp_bat_norm), -120.0);
    EXPECT_EQ(needle(amp_bat_stby), -120.0) << "the stand-by ammeter reads on the start position";
    EXPECT_EQ(elec_bat_charge, 1800 - 3 * 10);
    // 599 s have now counted: 1800 - 3 * 599 = 3 units, exactly one more second at this rate.
    frames(589);
    EXPECT_EQ(elec_bat_charge, 3);
    frames(1);
    EXPECT_EQ(elec_bat_charge, 0);
    eng1_starter_engaged = 0; // the rate drops to 50 A: still flat
    // At 50 A the loss is 1 unit a second. Working out the charge afresh from the 600 s at that
    // rate would give 1200 units back, so an empty battery has to be held at 0.
    frames(100);
    EXPECT_EQ(elec_bat_charge, 0);
    EXPECT_FALSE(shown(battery_bus, el::norm_battery));
}

TEST_F(Faults, a_clock_gap_beyond_32_bits_empties_the_battery_instead_of_wrapping) {
    click(commutator, area::commut_centre);
    click(commutator, area::commut_start);
    eng1_starter_engaged = 1;
    second_per_frame();
    frames(11); // the discharge started at second 1
    // The clock value chosen below depends on the discharge having started at second 1, so the
    // test stops here if it did not.
    ASSERT_EQ(elec_bat_charge, 1770);
    // Next frame the clock reads 1 + 1431655766 s: three times that is 2 past 2^32.
    host.set_seconds_base(1431655767.0 - 12.0);
    frames(1);
    // A product wrapped to 32 bits would be 2 and would leave 1798 units, an almost full battery.
    EXPECT_EQ(elec_bat_charge, 0);
}

TEST_F(Faults, starter_current_needs_the_start_position) {
    eng2_starter_engaged = 1;
    frames(2);
    EXPECT_EQ(needle(amp_bat_norm), -50.0) << "commutator at stand-by";
    // The commutator refuses to go straight from stand-by to start, so it passes through the
    // centre.
    click(commutator, area::commut_centre);
    click(commutator, area::commut_start);
    frames(2);
    EXPECT_EQ(needle(amp_bat_norm), -120.0);
    eng2_starter_engaged = 0;
    frames(2);
    EXPECT_EQ(needle(amp_bat_norm), -50.0);
    EXPECT_EQ(needle(amp_bat_stby), -50.0);
}

TEST_F(Faults, generators_need_their_hp_fuel_cock_open) {
    engines(60.0, 60.0);
    // The alternators are connected to the TRs so that their feed connectors can show whether they
    // run. The right side stays lit throughout as the comparison.
    click(ac_ground, area::plane_alt);
    fuel_lh_hp_cock = 0;
    frames(3);
    EXPECT_FALSE(shown(generator_bus, el::lh_generator));
    EXPECT_TRUE(shown(generator_bus, el::rh_generator));
    EXPECT_FALSE(shown(tr_bus, el::alt1_feed)) << "nor does the alternator run";
    EXPECT_TRUE(shown(tr_bus, el::alt2_feed));
}

// ------------------------------------------------------------------- meters

class Meters : public zt6k::testing::TestBed {};

TEST_F(Meters, needles_clamp_their_value_in_place) {
    for (const std::string& g : electrical_gauges) {
        // Gauges that have a callback of their own are left out, so that no such callback can
        // overwrite the values written below.
        if (host.gauge(g)->gauge_callback == nullptr) {
            ASSERT_TRUE(install(g)) << g;
        }
    }
    // The shared values differ in type, so the input is cast to the type of the variable and must
    // fit it. A draw pass then has to clamp both the needle and the variable itself, since others
    // may read the variable.
    auto check = [this](auto& shared, const std::string& meter, unsigned element, long in, long out) {
        SCOPED_TRACE(meter + " " + std::to_string(in));
        shared = static_cast<std::remove_reference_t<decltype(shared)>>(in);
        host.draw_pass();
        EXPECT_EQ(value(meter, element), static_cast<double>(out));
        EXPECT_EQ(static_cast<long>(shared), out) << "written back";
    };
    // The inputs are the ends of the variable's range where possible, or values just past the
    // limit, plus some inside it, such as -60, which must come through unchanged.
    check(elec_bat_amp_shown, amp_bat_norm, el::needle, -128, -120);
    check(elec_bat_amp_shown, amp_bat_norm, el::needle, 127, 120);
    check(elec_bat_amp_shown, amp_bat_norm, el::needle, -60, -60);
    check(elec_stby_bat_amp_shown, amp_bat_stby, el::needle, -1000, -250);
    check(elec_stby_bat_amp_shown, amp_bat_stby, el::needle, 251, 250);
    check(elec_gen1_amp_shown, amp_gen1, el::needle, 51, 50);
    check(elec_gen2_amp_shown, amp_gen2, el::needle, 255, 50);
    check(elec_dc_volt_shown, volt_dc, el::needle, 36, 35);
    check(elec_dc_volt_shown, volt_dc, el::needle, 28, 28);
    check(elec_ac_volt_shown, volt_ac, el::needle, 200, 130);
    check(elec_alt_volt_shown, volt_alt, el::needle, 146, 145);
    check(elec_tr_line1_volt, line1, el::line_volts, 40, 35);
    check(elec_tr_line1_amp, line1, el::line_amps, 1000, 250);
    check(elec_tr_line2_volt, line2, el::line_volts, 255, 35);
    check(elec_tr_line2_amp, line2, el::line_amps, 65535, 250);
}

TEST_F(Meters, meter_needles_move_at_a_limited_speed_and_the_knobs_freely) {
    for (const std::string& g : electrical_gauges) {
        for (unsigned i = 0; i < host.element_count(g); ++i) {
            ELEMENT_HEADER* e = host.element(g, i);
            // The type has to be checked before the cast below, because only a needle element has
            // the needle record's layout behind its header.
            if (e->element_type != ELEMENT_NEEDLE) continue;
            // The two knobs are drawn as needles too. A speed of 0 means no limit, so they jump
            // straight to their position.
            const bool knob = g == ac_switch || g == dc_selector;
            EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE_REC*>(e)->max_speed, knob ? 0 : 6) << g;
            EXPECT_NE(reinterpret_cast<ELEMENT_NEEDLE_REC*>(e)->callback, nullptr) << g;
        }
    }
}

} // namespace
