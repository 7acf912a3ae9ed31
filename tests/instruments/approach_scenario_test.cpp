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

    // Per step, the PULL UP lamp then the GLIDE SLOPE lamp.
    std::vector<std::string> lamps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (contains(line, "\"vormelik gpws_ind_zt6k\" element")) lamps.push_back(contains(line, "shown") ? "on" : "off");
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
}

} // namespace
