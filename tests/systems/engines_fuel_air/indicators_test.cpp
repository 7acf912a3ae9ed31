// Engine and fuel indicators through the host: EPR one frame behind its named
// variable with the bug, EGT, N2, oil pressure, the quantity gauges with their
// tank choice and test sweep, and the fuel-used counters with their samples
// and reset buttons.
#include <ostream>

#include "systems/engines_fuel_air/engine_indicators.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/throttles.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

const std::string epr1 = "vormelik epr1_zt6k";
const std::string egt1 = "vormelik eng_temp_left_zt6k";
const std::string n2_left = "vormelik eng_n2_left_zt6k";
const std::string oil_press = "vormelik oil_press_zt6k";
const std::string qty_main_left = "vormelik fuel_qtty_main_left_zt6k";
const std::string qty_aux_left = "vormelik fuel_qtty_aux_left_zt6k";
const std::string test_main_left = "vormelik fuel_testsw_main_left_zt6k";
const std::string fffu1 = "vormelik fffu_1";
const std::string fffu2 = "vormelik fffu_2";
const std::string reset1 = "vormelik Reset_fu_1";

class Indicators : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        all_buses(1);
        // The engine variables are defined at 0 before any gauge is installed, and a test later
        // calls define_named again to change one.
        for (const char* n : {"Turbine_EPR_1", "Turbine_EPR_2", "Turbine_N1_1", "Turbine_N1_2", "Turbine_N2_1",
                              "Turbine_N2_2"})
            host.define_named(n, 0.0);
    }
    // Counter read from its five drums, ten-thousands first.
    double counter(const std::string& g) const {
        // With 9 on the fourth drum, 5.25 on the fifth and the others at 0, the loop leaves 9 and
        // the result is 95.25. Only the last drum may add a fraction.
        double v = 0;
        for (unsigned i = 1; i <= 4; ++i) v = v * 10 + value(g, i, 1);
        return v * 10 + value(g, 5, 1); // the units turn continuously
    }
    // A raw level is the percentage times 83886.08, so 50 gives 4194304. Tank 2 gets half the
    // percentage of tank 1, which lets a test tell from the result which tank was read.
    void tanks(double lh1_cap, double lh2_cap, double level_pct) {
        set(var("mv_fuel_lh1_capacity"), lh1_cap);
        set(var("mv_fuel_lh2_capacity"), lh2_cap);
        set(var("mv_fuel_lh1_level_raw"), level_pct * 83886.08);
        set(var("mv_fuel_lh2_level_raw"), level_pct / 2 * 83886.08);
        set(var("mv_fuel_lb_per_gal"), 6.7);
    }
};

TEST_F(Indicators, epr_follows_its_named_variable_a_frame_late) {
    install(epr1);
    host.define_named("Turbine_EPR_1", 1.5);
    frames(1);
    EXPECT_EQ(eng1_epr_shown, 0) << "the target is read after the needle moves";
    frames(1);
    EXPECT_EQ(eng1_epr_shown, 20) << "climbs 20 a frame";
    // Eleven climbing frames at 20 would reach 220, so 150 also shows that the needle stops on its
    // target.
    frames(10);
    EXPECT_EQ(eng1_epr_shown, 150);
    // Without AC bus A the needle runs down over several frames, 150 to 90 in three, instead of
    // dropping to 0 at once.
    elec_ac_bus_a_powered = 0;
    frames(3);
    EXPECT_EQ(eng1_epr_shown, 90);
    frames(10);
    EXPECT_EQ(eng1_epr_shown, 0);
}

TEST_F(Indicators, epr_bug_stays_between_100_and_250) {
    install(epr1);
    // click() returns an optional, so a gauge that is not installed gives an empty result, which
    // differs from the 0 of an accepted click.
    EXPECT_EQ(click(epr1, 1), 0);
    EXPECT_EQ(click("vormelik epr2_zt6k", 1), std::nullopt) << "not installed";
    // Both holds last longer than the way to the stop, so the values read afterwards are the
    // limits and not just the distance travelled.
    host.hold(epr1, 1, 60);
    frames(1);
    EXPECT_EQ(value(epr1, 1), 250);
    host.hold(epr1, 0, 200);
    frames(1);
    EXPECT_EQ(value(epr1, 1), 100);
    EXPECT_EQ(value(epr1, 2, 1), 1) << "hundreds drum on 1";
}

TEST_F(Indicators, egt_n2_and_oil_pressure) {
    for (const std::string& g : {egt1, n2_left, oil_press}) install(g);
    set(var("mv_eng1_egt_r"), (500 * 1.6) * 1.8 + 32 + 459.67); // 500 on the dial
    host.define_named("Turbine_N2_1", 0.3);
    set(var("mv_eng1_oil_press"), 3670);
    set(var("mv_eng2_oil_press"), 10000);
    frames(1);
    EXPECT_EQ(value(n2_left, 1), 30) << "a falling value snaps";
    // The needle goes from 30 to 40 in two frames, so unlike EPR it moves in the same frame in
    // which the new value appears.
    host.define_named("Turbine_N2_1", 0.6);
    frames(2);
    EXPECT_EQ(value(n2_left, 1), 40) << "a rising one climbs 5 a frame";
    frames(30);
    // The input is 1931.67 degrees Rankine, which is 1472 F or 800 C, and 800 / 1.6 gives the 500
    // on the dial.
    EXPECT_NEAR(value(egt1, 1), 500, 1e-9);
    // Element 1 belongs to engine 1 and element 0 to engine 2. At 3670 the straight factor 1.1
    // gives 4037, and the flatter line used for 10000 would give 4037.23 there, so the two parts
    // of the scale nearly meet.
    EXPECT_NEAR(value(oil_press, 1), 4037, 1e-9) << "engine-1 needle, straight factor at 3670";
    EXPECT_NEAR(value(oil_press, 0), 10000 * 1.1 * 0.197 + 3241.94, 1e-9);
    EXPECT_FALSE(shown(egt1, 2));
    elec_ac_bus_a_powered = 0;
    frames(1);
    EXPECT_TRUE(shown(egt1, 2)) << "OFF flag";
}

TEST_F(Indicators, quantity_gauges_pick_their_tank_and_sweep_on_test) {
    for (const std::string& g : {qty_main_left, qty_aux_left, test_main_left}) install(g);
    tanks(100, 100, 50); // equal: main takes tank 2, aux tank 1
    frames(20);
    // The 3.84 cancels out: 25 percent of 100 is 25, times 6.7 and 0.453 gives 75.8775 kg. The aux
    // gauge below divides by 10 instead of 100, so its needle value is ten times the kilograms.
    const double kg_tank2 = 6.7 / 3.84 * 0.453 * (25 * 100 * 3.84 / 100);
    EXPECT_NEAR(fuel_lh_main_kg, kg_tank2, 1e-9);
    EXPECT_NEAR(value(qty_aux_left, 0), 6.7 / 3.84 * 0.453 * (50 * 100 * 3.84 / 10), 1e-9);
    click(test_main_left, 0);
    frames(1);
    EXPECT_TRUE(shown(test_main_left, 0));
    frames(9);
    EXPECT_FALSE(shown(test_main_left, 0));
    // The wait must outlast the whole sweep, because the needle shows the quantity again only
    // after it.
    frames(200);
    EXPECT_NEAR(value(qty_main_left, 0), kg_tank2, 1e-9) << "back on its quantity after the sweep";
    // With no capacity in tank 2 the main gauge falls back to tank 1 at 50 percent, while the aux
    // gauge shows 40 percent as 4000.
    tanks(100, 0, 50);
    set(var("mv_fuel_aux_capacity"), 50);
    set(var("mv_fuel_aux_level_raw"), 40 * 83886.08);
    frames(10);
    EXPECT_NEAR(value(qty_aux_left, 0), 4000, 1e-9) << "no tank 2: the aux tank's percent x 100";
    EXPECT_NEAR(fuel_lh_main_kg, 6.7 / 3.84 * 0.453 * (50 * 100 * 3.84 / 100), 1e-9);
}

class FuelUsed : public Indicators {
protected:
    void SetUp() override {
        Indicators::SetUp();
        host.set_ticks_per_frame(18); // a second a frame
        for (const std::string& g : {fffu1, fffu2, reset1}) install(g);
        set(var("mv_fuel_total_weight"), 10000);
    }
    // One sample: armed on one frame, taken on the next (samples alternate
    // from the first frame, so burns keep in step with them).
    void burn(double lb) {
        // The weight has to change between these two frames. The first arms the sample and the
        // second measures the drop, so an odd number of extra frames in a test would shift the
        // pairing.
        frames(1);
        set(var("mv_fuel_total_weight"), get(var("mv_fuel_total_weight")) - lb);
        frames(1);
    }
    void flows(double f1, double f2) {
        set(var("mv_eng1_fuel_flow"), f1);
        set(var("mv_eng2_fuel_flow"), f2);
    }
};

TEST_F(FuelUsed, samples_share_the_drop_by_flow) {
    struct Case {
        double f1, f2, drop, used1, used2;
    };
    // The rows cover a 3:1 split, no flow at all (engine 2 takes everything), a negative flow
    // counted as 0, a drop of exactly 10 accepted, one just above it ignored, and a gain in weight
    // ignored.
    const Case cases[] = {{3000, 1000, 8, 6, 2},   {0, 0, 8, 0, 8}, {-1000, 2000, 8, 0, 8},
                          {1000, 1000, 10, 5, 5}, {1000, 1000, 10.01, 0, 0}, {1000, 1000, -5, 0, 0}};
    double total1 = 0, total2 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f1 << " " << c.f2 << " " << c.drop);
        flows(c.f1, c.f2);
        burn(c.drop);
        // The counters are not reset between cases, so the expected totals add up as well. The
        // first case adds 6 x 0.453592 x 1.05 = 2.85763 for engine 1.
        total1 += c.used1 * 0.453592 * 1.05;
        total2 += c.used2 * 0.453592 * 1.05;
        EXPECT_NEAR(counter(fffu1), total1, 1e-6);
        EXPECT_NEAR(counter(fffu2), total2, 1e-6);
    }
}

// The reset button only animates; the counter's own gauge clears the request,
// so a reset works whichever gauge the host runs first.
TEST_F(FuelUsed, reset_works_whatever_the_gauge_order) {
    flows(1000, 0);
    // Twenty drops of 10 lb, all charged to engine 1, bring the counter to about 95, well above
    // the 50 required below.
    for (int i = 0; i < 20; ++i) burn(10);
    frames(1);
    ASSERT_GT(counter(fffu1), 50);
    // With the counter's gauge removed, the request has to survive two frames of the button
    // running alone. If the button cleared it, the reinstalled counter would find nothing to act
    // on.
    host.remove(fffu1);
    click(reset1, 0);
    frames(2); // the button runs alone
    host.install(fffu1);
    frames(1);
    EXPECT_EQ(counter(fffu1), 0);
}

TEST_F(FuelUsed, a_clock_set_back_keeps_the_counter_counting) {
    flows(1000, 0);
    frames(100);
    frames(1); // armed at 101 s, due at 102 s
    // The sample is due at 102 s and the clock now reads about a minute less. The burns below
    // cover only ten seconds, so the counter moves only if the old due time is given up.
    host.set_seconds_base(-60);
    for (int i = 0; i < 5; ++i) burn(10);
    EXPECT_GT(counter(fffu1), 0);
}

} // namespace
