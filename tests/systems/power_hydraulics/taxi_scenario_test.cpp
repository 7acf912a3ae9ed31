// The taxi-out-and-back scenario shipped with the host flies its circuit to
// the end: the ground spoilers extend once, at the touchdown, the gear horn
// sounds while the gear is forgotten, and the aircraft is back at the gate on
// ground power with the door open and the stairs up.
#include <fstream>
#include <sstream>
#include <string>

#include "host/scenario.h"
#include "host/sound_output.h"
#include "host/variables.h"
#include "contract/key_events.h"
#include "tests/support/test_bed.h"

namespace {

using zt6k::var;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class TaxiScenario : public zt6k::testing::TestBed {};

TEST_F(TaxiScenario, flies_the_circuit_and_comes_back_to_the_gate) {
    std::ifstream file(TAXI_SCENARIO);
    ASSERT_TRUE(file) << TAXI_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    runner.add_probe(zt6k::sound_probe());
    ASSERT_TRUE(runner.run(file, "taxi_out_and_back.scn")) << runner.error();
    const std::string text = out.str();

    const auto extends = host.key_events(key_spoilers_extend);
    ASSERT_EQ(extends.size(), 1u);
    const size_t touchdown = text.find("===== 7.");
    const size_t deployed = text.find("key_spoilers_extend");
    EXPECT_TRUE(touchdown < deployed && deployed < text.find("===== 8.")) << "at the touchdown";
    EXPECT_EQ(count(text, "KLAXONGEAR starts looping"), 1u);
    EXPECT_EQ(count(text, "KLAXONGEAR stops"), 1u);
    EXPECT_EQ(count(text, "\"gnd_spoilers_extract\" = 1.000000"), 1u);
    EXPECT_EQ(count(text, "\"forward_door_open\" = 1.000000"), 2u);
    EXPECT_EQ(count(text, "\"airport_stairs_available\" = 0.000000"), 1u);
    EXPECT_EQ(count(text, "gearind_zt6k\" element 4: icon shown"), 1u) << "three greens on the approach";
    for (const char* lamp : {"element 9: icon shown", "element 14: icon shown"})
        EXPECT_NE(text.find(lamp), std::string::npos) << lamp;

    EXPECT_EQ(host.vars().get(var("mv_gear_pos_b")), 16383);
    EXPECT_EQ(host.vars().get(var("mv_flaps_handle")), 0);
    EXPECT_EQ(host.vars().get(var("mv_parking_brake")), 32767);
    EXPECT_EQ(host.named("gnd_spoilers_extract"), 0.0);
    EXPECT_EQ(host.named("airport_extpwr_connected"), 1.0);
    EXPECT_EQ(host.named("airport_stairs_available"), 1.0);
    // The scenario checks each step of its own story, and all of it held; how
    // often the spoilers were commanded out is counted here only.
    EXPECT_GT(runner.checks(), 0u);
    EXPECT_NE(text.find("\nPASS: " + std::to_string(runner.checks()) + " checks\n"), std::string::npos);
}

} // namespace
