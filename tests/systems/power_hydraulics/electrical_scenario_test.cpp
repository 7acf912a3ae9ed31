// The cold power-up scenario shipped with the host runs to the end and leaves
// the aircraft on its engines' generators, with ground power gone.
#include <fstream>
#include <sstream>

#include "tests/systems/power_hydraulics/electrical_bed.h"
#include "host/scenario.h"

namespace {

using namespace electrical_bed;

class ColdPowerUp : public zt6k::testing::TestBed {};

TEST_F(ColdPowerUp, runs_from_cold_to_the_generators_and_prints_each_step) {
    std::ifstream file(COLD_POWER_UP_SCENARIO);
    ASSERT_TRUE(file) << COLD_POWER_UP_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    ASSERT_TRUE(runner.run(file, "cold_power_up.scn")) << runner.error();

    EXPECT_TRUE(shown(generator_bus, el::lh_generator));
    EXPECT_TRUE(shown(generator_bus, el::rh_generator));
    EXPECT_TRUE(shown(generator_bus, el::pp31));
    EXPECT_FALSE(shown(generator_bus, el::ground_power));
    EXPECT_EQ(host.named(extpwr), 0.0);
    const std::string text = out.str();
    for (const char* step : {"1. cold and dark", "2. batteries", "3. ground power", "4. engines"})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    EXPECT_NE(text.find("\"airport_extpwr_connected\" = 1.000000"), std::string::npos) << "on ground power";
}

} // namespace
