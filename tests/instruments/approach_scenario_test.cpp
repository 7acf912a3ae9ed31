// The approach that goes wrong runs to its end: each mistake lights its GPWS
// lamp with its call, and each correction puts it out again.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host/sound_output.h"
#include "tests/support/test_bed.h"

namespace {

class ApproachScenario : public zt6k::testing::TestBed {};

bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST_F(ApproachScenario, each_mistake_lights_its_lamp_and_calls_until_corrected) {
    std::ifstream file(APPROACH_SCENARIO);
    ASSERT_TRUE(file) << APPROACH_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    runner.add_probe(zt6k::sound_probe());
    ASSERT_TRUE(runner.run(file, "approach_gone_wrong.scn")) << runner.error();

    // Per step, the PULL UP lamp then the GLIDE SLOPE lamp, as printed (the
    // scenario's own check lines name the lamps too, so only printed ones count).
    std::vector<std::string> lamps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  \"vormelik gpws_ind_zt6k\" element ", 0) == 0)
            lamps.push_back(contains(line, "shown") ? "on" : "off");
    const std::vector<std::string> expected = {
        "off", "off", // inbound
        "on",  "off", "off", "off", // sink rate, recovered
        "on",  "off", "off", "off", // terrain closure, over the ridge
        "on",  "off", "off", "off", // gear up, gear down
        "off", "on",  "off", "off", // below the glideslope, back on it
    };
    EXPECT_EQ(lamps, expected);
    EXPECT_TRUE(contains(out.str(), "GPWSPULLUP starts once"));
    EXPECT_TRUE(contains(out.str(), "GPWSGLIDESLOPE starts once"));
    // The scenario checks its own story, step by step, and all of it held.
    EXPECT_GT(runner.checks(), 0u);
    EXPECT_TRUE(contains(out.str(), "\nPASS: " + std::to_string(runner.checks()) + " checks\n"));
}

} // namespace
