// The take-off and climb scenario runs to its end, calls 80 kt, V1 and Vr once
// each, and leaves the instruments showing the climb.
#include <fstream>
#include <sstream>
#include <string>

#include "host/scenario.h"
#include "host/sound_output.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;

class TakeOffScenario : public zt6k::testing::TestBed {};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(TakeOffScenario, flies_the_take_off_with_each_callout_once) {
    std::ifstream file(TAKE_OFF_SCENARIO);
    ASSERT_TRUE(file) << TAKE_OFF_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    runner.add_probe(zt6k::sound_probe());
    ASSERT_TRUE(runner.run(file, "take_off_climb.scn")) << runner.error();
    const std::string text = out.str();
    for (const char* call : {"V80KTS starts once", "V1KTS starts once", "VRKTS starts once"})
        EXPECT_EQ(count(text, call), 1u) << call;
    EXPECT_EQ(value(ias, 13), 220);
    EXPECT_NEAR(value(alti, 9, 1), 47, 1e-9);
    EXPECT_FALSE(shown(ralt, 4)) << "radio altimeter operating";
    // The timeline prints what a card and a drum show: the rotation, the strip position.
    EXPECT_NE(text.find("\"vormelik hsi_zt6k\" element 28: sprite shown value 320"), std::string::npos);
    EXPECT_NE(text.find("\"vormelik alti_old_zt6k\" element 9: moving shown value 47"), std::string::npos);
}

} // namespace
