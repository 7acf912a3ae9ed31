// The pressurised-flight scenario shipped with the host: the cabin reaches
// its 4000 ft at cruise, comes back down with the aircraft, and in icing the
// protection reaches the host.
#include <fstream>
#include <sstream>
#include <string>

#include "host/scenario.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

class PressurisedFlight : public zt6k::testing::TestBed {};

TEST_F(PressurisedFlight, cabin_follows_its_schedule_and_the_ice_protection_comes_on) {
    std::ifstream file(PRESSURISED_FLIGHT_SCENARIO);
    ASSERT_TRUE(file) << PRESSURISED_FLIGHT_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    ASSERT_TRUE(runner.run(file, "pressurised_flight.scn")) << runner.error();
    const std::string text = out.str();
    const auto after = [&](const char* step, const char* line) {
        const size_t at = text.find(step);
        return at != std::string::npos && text.find(line, at) != std::string::npos;
    };
    EXPECT_TRUE(after("===== 2.", "\"vormelik pressu_vsi_zt6k\" element 0: needle shown value 500")) << "climbing";
    // The cabin altitude printed in a step: it settles within 1 ft of its selection.
    const auto cabin_in = [&](const char* step) {
        const std::string line = "\"vormelik pressu_alti_zt6k\" element 2: needle shown value ";
        const size_t at = text.find(line, text.find(step));
        return at == std::string::npos ? 1e9 : std::stod(text.substr(at + line.size()));
    };
    EXPECT_NEAR(cabin_in("===== 3."), 4000, 1.0) << "held at cruise";
    EXPECT_NEAR(cabin_in("===== 4."), 0, 1.0) << "down at 0 ft";
    EXPECT_TRUE(shown("vormelik deice_eng_light_zt6k", 0));
    for (uint32_t id : {var("mv_pitot_heat"), var("mv_eng1_anti_ice"), var("mv_eng2_anti_ice"),
                        var("mv_structural_deice")})
        EXPECT_EQ(host.vars().get(id), 1.0) << id;
    // The scenario checks each step of its own story, and all of it held.
    EXPECT_GT(runner.checks(), 0u);
    EXPECT_NE(text.find("\nPASS: " + std::to_string(runner.checks()) + " checks\n"), std::string::npos);
}

} // namespace
