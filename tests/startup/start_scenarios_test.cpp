// The start scenarios shipped with the host run to the end under both update
// policies (every installed gauge, and only gauges on open windows) and leave
// the aircraft as their story says.
#include <fstream>
#include <sstream>
#include <string>

#include "host/scenario.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace {

class StartScenarios : public zt6k::testing::TestBed, public ::testing::WithParamInterface<const char*> {
protected:
    std::string run(const char* path) {
        std::ifstream file(path);
        EXPECT_TRUE(file) << path;
        std::stringstream script;
        script << "mode " << GetParam() << "\n" << file.rdbuf();
        std::ostringstream out;
        zt6k::ScenarioRunner runner(host, out);
        EXPECT_TRUE(runner.run(script, path)) << runner.error();
        // The scenario checks its own story, and all of it held.
        EXPECT_GT(runner.checks(), 0u);
        EXPECT_NE(out.str().find("\nPASS: " + std::to_string(runner.checks()) + " checks\n"), std::string::npos);
        return out.str();
    }
};

TEST_P(StartScenarios, cold_start_ends_cold_and_dark_on_ground_power_with_the_hum) {
    const std::string text = run(COLD_START_SCENARIO);
    EXPECT_TRUE(shown("vormelik elec_bus_gen_zt6k", 0)) << "ground power on the bus";
    EXPECT_FALSE(shown("vormelik elec_bus_gen_zt6k", 1));
    EXPECT_FALSE(shown("vormelik elec_bus_gen_zt6k", 2));
    EXPECT_EQ(host.open_windows(), std::set<uint32_t>{10100}) << "only the electrical panel stays open";
    const auto hum = platform_stand_in::buffer("ELECMID");
    EXPECT_TRUE(hum && hum->playing && hum->looping) << "the hum";
    EXPECT_NE(text.find("\"airport_extpwr_connected\" = 1.000000"), std::string::npos);
}

// EASY START and the failures flight end with their own checks, which hold
// under either policy.
bool passed(const std::string& text) { return text.substr(text.rfind('\n', text.size() - 2) + 1, 6) == "PASS: "; }

TEST_P(StartScenarios, easy_start_passes_its_checks) { EXPECT_TRUE(passed(run(EASY_START_SCENARIO))); }

TEST_P(StartScenarios, failures_flight_passes_its_checks) { EXPECT_TRUE(passed(run(FAILURES_FLIGHT_SCENARIO))); }

INSTANTIATE_TEST_SUITE_P(UpdatePolicies, StartScenarios, ::testing::Values("all", "panel"));

} // namespace
