// The three converters and the AC buses through the host: which converter
// runs for each selector case and input, the emergency converter's automatic
// start and stop, the fault lights and the day and night pictures. The TR,
// generator and essential-bus flags that feed the converters come from the
// network; they are set directly here, with only the converter panel installed.
#include <ostream>

#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"
#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

using namespace electrical_bed;

// The fields stand in the order of the case table's input columns, so a case can be written as
// four bare numbers.
struct Inputs {
    uint8_t tr1, tr2, generator, ess;
};

// What a case expects to see after one frame. The two bus fields come from the network's flags,
// the two fault fields from the lamps drawn on the panel.
struct AcBuses {
    bool normal, essential, fault1, fault2;
};

class Converters : public zt6k::testing::TestBed {
protected:
    // The base set-up runs first because installing the panel needs the host. The fatal check
    // keeps the test body from running against a panel that did not install.
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(converters));
    }
    // Sets the three selectors by clicking their position areas. It runs no frame itself, so a
    // caller has to run one before reading any bus or lamp.
    void select(int conv1, int conv2, int emergency) {
        click(converters, area::converter(0, conv1));
        click(converters, area::converter(1, conv2));
        click(converters, area::converter(2, emergency));
    }
    // Writes the input flags and then runs one frame, so that the panel has worked with them
    // before the caller looks. Generator 2 stays at 0, which leaves generator 1 as the one
    // generator input in these tests.
    void feed(Inputs in) {
        elec_tr1_online = in.tr1;
        elec_tr2_online = in.tr2;
        elec_gen1_online = in.generator;
        elec_gen2_online = 0;
        elec_dc_ess_powered = in.ess;
        frames(1);
    }
    // Buses A and B, the 26 V bus and the two indicator supplies must agree, as must the two
    // essential buses, so one flag of each group is enough for the result. The checks are
    // non-fatal because a fatal one cannot return from a function that yields a value.
    AcBuses buses() const {
        EXPECT_EQ(elec_ac_bus_b_powered, elec_ac_bus_a_powered);
        EXPECT_EQ(elec_ac26_powered, elec_ac_bus_a_powered);
        EXPECT_EQ(elec_ac_level_ind_powered, elec_ac_bus_a_powered);
        EXPECT_EQ(elec_ac_press_ind_powered, elec_ac_bus_a_powered);
        EXPECT_EQ(elec_ac_ess2_powered, elec_ac_ess1_powered);
        return {elec_ac_bus_a_powered == 1, elec_ac_ess1_powered == 1, shown(converters, el::conv1_fault),
                shown(converters, el::conv2_fault)};
    }
};

// Selector positions, the inputs of one frame and the expected picture. For example, 1, 2, 0 with
// TR 1 alone: converter 1 has no input, so its fault lights, while converter 2 at position 2 runs
// from TR 1 and powers both the normal and the essential buses.
struct SelectorCase {
    const char* name;
    int conv1, conv2, emergency;
    Inputs in;
    AcBuses out;
};

// Lets the test framework print a failing case by its name instead of dumping the bytes of the
// structure.
std::ostream& operator<<(std::ostream& os, const SelectorCase& c) { return os << c.name; }

// Converters already brings in the framework's test base, so only the parameter interface is added
// to it.
class ConverterSelectors : public Converters, public testing::WithParamInterface<SelectorCase> {};

TEST_P(ConverterSelectors, run_the_converters_and_light_the_faults) {
    const SelectorCase& c = GetParam();
    // The selectors have to be set before the inputs, since feed() runs the single frame that the
    // expectations describe.
    select(c.conv1, c.conv2, c.emergency);
    feed(c.in);
    const AcBuses b = buses();
    EXPECT_EQ(b.normal, c.out.normal);
    EXPECT_EQ(b.essential, c.out.essential);
    EXPECT_EQ(b.fault1, c.out.fault1);
    EXPECT_EQ(b.fault2, c.out.fault2);
}

//                         tr1 tr2 gen ess        normal essential fault1 fault2
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterSelectors,
    testing::Values(
        SelectorCase{"conv1_on_a_generator_feeds_it", 1, 2, 0, {0, 0, 1, 1}, {true, true, false, false}},
        SelectorCase{"conv1_on_tr2_feeds_it", 1, 0, 0, {0, 1, 0, 1}, {true, true, false, false}},
        SelectorCase{"conv1_on_tr1_alone_has_no_input", 1, 0, 0, {1, 0, 0, 1}, {false, false, true, false}},
        SelectorCase{"conv1_stopped_conv2_takes_both_sides", 1, 2, 0, {1, 0, 0, 1}, {true, true, true, false}},
        SelectorCase{"conv1_running_conv2_keeps_its_side", 1, 2, 0, {1, 1, 0, 1}, {true, true, false, false}},
        SelectorCase{"conv2_own_side_sets_no_flag", 0, 1, 0, {1, 0, 0, 1}, {false, false, false, false}},
        SelectorCase{"conv2_own_side_without_input_lights_its_fault", 0, 1, 0, {0, 1, 0, 1}, {false, false, false, true}},
        SelectorCase{"conv1_selector_at_2_overrides_conv2_off", 2, 0, 0, {1, 0, 0, 1}, {true, true, false, false}},
        SelectorCase{"conv2_both_sides_on_its_own_selector", 0, 2, 0, {1, 0, 0, 1}, {true, true, false, false}},
        SelectorCase{"emergency_starts_for_a_stopped_conv1", 1, 0, 1, {0, 0, 0, 1}, {false, true, true, false}},
        SelectorCase{"emergency_starts_for_a_stopped_conv2_at_2", 2, 0, 1, {0, 1, 0, 1}, {false, true, false, false}},
        SelectorCase{"emergency_forced_on", 0, 0, 2, {0, 0, 0, 1}, {false, true, false, false}},
        SelectorCase{"emergency_forced_needs_the_essential_bus", 0, 0, 2, {0, 0, 0, 0}, {false, false, false, false}},
        SelectorCase{"emergency_selected_but_stopped_lights_both_faults", 0, 0, 1, {0, 0, 0, 1},
                     {false, false, true, true}},
        SelectorCase{"faults_dark_without_the_essential_bus", 1, 1, 0, {0, 0, 0, 0}, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Between its start and stop conditions the automatic converter keeps whatever state it had, so
// each step below changes one condition and checks that the previous state survives or flips.
TEST_F(Converters, automatic_emergency_converter_holds_its_state_when_neither_condition_applies) {
    select(1, 0, 1);
    feed({0, 0, 0, 1});
    ASSERT_TRUE(buses().essential) << "started for the stopped converter 1";
    click(converters, area::converter(0, 0));
    feed({0, 0, 0, 1});
    EXPECT_TRUE(buses().essential) << "converter 1 selector at 0: keeps running";
    feed({0, 0, 1, 1});
    EXPECT_TRUE(buses().essential) << "still nothing stops it";
    click(converters, area::converter(1, 2));
    // Converter 2 at position 2 now runs from TR 1 and feeds both sides, which is the condition
    // that stops the emergency converter.
    feed({1, 0, 0, 1});
    EXPECT_TRUE(buses().normal);
    click(converters, area::converter(1, 0));
    // With converter 2 at 0 again, the emergency converter is the one source left for the
    // essential buses, so a dark bus shows that it did not restart.
    feed({0, 0, 0, 1});
    EXPECT_FALSE(buses().essential) << "converter 2 feeding both sides stopped it; it stays stopped";
    feed({0, 0, 0, 0});
    feed({0, 0, 0, 1});
    EXPECT_FALSE(buses().essential);
    // The dead essential bus stops a running automatic converter.
    click(converters, area::converter(0, 1));
    feed({0, 0, 0, 1});
    ASSERT_TRUE(buses().essential);
    feed({0, 0, 0, 0});
    // Converter 1 has to leave position 1 before the essential bus returns. Otherwise its stopped
    // state would start the emergency converter again and hide the stop.
    click(converters, area::converter(0, 0));
    feed({0, 0, 0, 1});
    EXPECT_FALSE(buses().essential);
}

TEST_F(Converters, emergency_stops_once_a_normal_converter_runs_again) {
    // Both normal converters are selected but have no input, so the emergency converter starts.
    select(1, 2, 1);
    feed({0, 0, 0, 1});
    ASSERT_TRUE(buses().essential);
    EXPECT_FALSE(buses().normal);
    feed({0, 1, 0, 1}); // TR 2 back: converter 1 runs
    EXPECT_TRUE(buses().normal);
    feed({0, 0, 0, 1});
    EXPECT_TRUE(buses().essential) << "and starts again when it stops";
}

TEST_F(Converters, selectors_show_the_day_or_night_picture_of_their_position) {
    const int positions[] = {1, 2, 0}; // at load
    for (bool night : {false, true}) {
        light_night_on = night ? 1 : 0;
        frames(1);
        EXPECT_EQ(shown(converters, el::night_frame), night);
        for (int sel = 0; sel < 3; ++sel) {
            for (int pos = 0; pos < 3; ++pos) {
                // One picture out of three may show for each selector, and the line below requires
                // the set for the other lighting to stay hidden.
                EXPECT_EQ(shown(converters, el::converter_picture(sel, night, pos)), pos == positions[sel]);
                EXPECT_FALSE(shown(converters, el::converter_picture(sel, !night, pos)));
            }
        }
    }
    // Each selector moves away from its position at load. The loop ended with night on, so the
    // night pictures are the ones to look for.
    select(2, 0, 1);
    frames(1);
    EXPECT_TRUE(shown(converters, el::converter_picture(0, true, 2)));
    EXPECT_TRUE(shown(converters, el::converter_picture(1, true, 0)));
    EXPECT_TRUE(shown(converters, el::converter_picture(2, true, 1)));
}

// The whole road: engines' generators feed converter 1 and the AC voltmeter reads 115 V.
class ConvertersOnTheNetwork : public ElectricalBed {};

// Converter 1 is selected at load, so its fault lamp is lit until a generator gives it an input.
TEST_F(ConvertersOnTheNetwork, generators_bring_the_ac_buses_up) {
    frames(3);
    EXPECT_TRUE(shown(converters, el::conv1_fault)) << "no input at load";
    engines(60.0, 60.0);
    frames(3);
    EXPECT_FALSE(shown(converters, el::conv1_fault));
    EXPECT_EQ(needle(volt_ac), 115.0);
    EXPECT_FALSE(shown(tadg, el::tadg_off_lamp));
}

} // namespace
