// The engine-start scenario shipped with the host runs to the end and leaves
// both engines at idle on their own fuel, their starters off, every indicator
// alive, and its timeline shows each step of the start.
#include <fstream>
#include <sstream>

#include "host/scenario.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;
namespace model = zt6k::engine_model;

class EngineStartScenario : public zt6k::testing::TestBed {};

TEST_F(EngineStartScenario, starts_both_engines_to_idle_through_the_cockpit) {
    std::ifstream file(ENGINE_START_SCENARIO);
    ASSERT_TRUE(file) << ENGINE_START_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    ASSERT_TRUE(runner.run(file, "engine_start.scn")) << runner.error();

    for (int e : {1, 2}) {
        SCOPED_TRACE(e);
        const bool one = e == 1;
        EXPECT_NEAR(host.vars().get(one ? var("mv_eng1_n2_pct") : var("mv_eng2_n2_pct")), model::idle_n2_pct, 0.5);
        EXPECT_EQ(host.vars().get(one ? var("mv_eng1_starter") : var("mv_eng2_starter")), 0.0);
        EXPECT_GT(host.vars().get(one ? var("mv_eng1_fuel_flow") : var("mv_eng2_fuel_flow")), 0.0);
        const std::string side = one ? "left" : "right";
        EXPECT_NEAR(value("vormelik eng_n2_" + side + "_zt6k", 1), model::idle_n2_pct, 0.5) << "N2 needle";
        EXPECT_GT(value("vormelik eng_n1_" + side + "_zt6k", 1), 15.0) << "N1 needle";
        EXPECT_GT(value("vormelik eng_temp_" + side + "_zt6k", 1), 200.0) << "EGT needle";
        EXPECT_GT(value(one ? "vormelik epr1_zt6k" : "vormelik epr2_zt6k", 0), 100.0) << "EPR needle";
        EXPECT_GT(value(one ? "vormelik fffu_1" : "vormelik fffu_2", 0), 300.0) << "fuel-flow needle";
        EXPECT_GT(value("vormelik oil_press_zt6k", one ? 1 : 0), 3000.0) << "oil-pressure needle";
    }
    EXPECT_LT(host.vars().get(var("mv_fuel_lh1_level_raw")), 8388608.0) << "the left main tank feeds engine 1";
    EXPECT_LT(host.vars().get(var("mv_fuel_rh1_level_raw")), 8388608.0) << "the right main tank feeds engine 2";
    const std::string text = out.str();
    for (const char* step : {"1. cold and dark", "2. batteries", "3. fuel", "4. engine 1", "5. engine 1 above light-off",
                             "6. engine 1 past 40", "8. engine 2", "12. both engines at idle"})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    EXPECT_NE(text.find("key_eng1_starter_toggle"), std::string::npos);
    EXPECT_NE(text.find("key_eng2_fuel_on"), std::string::npos);
    // The scenario checks each step of its own story, and all of it held.
    EXPECT_GT(runner.checks(), 0u);
    EXPECT_NE(text.find("\nPASS: " + std::to_string(runner.checks()) + " checks\n"), std::string::npos);
}

} // namespace
