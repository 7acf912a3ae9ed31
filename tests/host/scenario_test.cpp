// Scenario files as a user writes them: checks with `expect`, the summary
// line that ends every run, and the answer a bad line gets.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host/sound_output.h"
#include "tests/support/test_bed.h"

namespace {

class Scenario : public zt6k::testing::TestBed {
protected:
    // Runs `text` as a scenario file; the printed timeline is in `out`.
    bool run(const std::string& text) {
        std::istringstream in(text);
        return runner.run(in, "test.scn");
    }
    std::ostringstream out;
    zt6k::ScenarioRunner runner{host, out};
};

// The debug read-out with a flap angle set, a frame drawn: a known state to check against.
const char* const readout = "install \"testgauge2k\"\nset mv_flaps_lh_deg 25\nnamed \"probe\" 3\nframes 2\n";

struct Check {
    const char* line;
    bool holds;
};

TEST_F(Scenario, each_kind_of_expect_holds_or_fails_on_the_state_it_reads) {
    const Check checks[] = {
        {"expect var mv_flaps_lh_deg == 25", true},
        {"expect var mv_flaps_lh_deg == 24.9", false},
        {"expect var mv_flaps_lh_deg == 24.9 within 0.2", true},
        {"expect var mv_flaps_lh_deg != 24.9 within 0.2", false},
        {"expect var mv_flaps_lh_deg != 24", true},
        {"expect var mv_flaps_lh_deg < 25", false},
        {"expect var mv_flaps_lh_deg <= 25", true},
        {"expect var mv_flaps_lh_deg > 24", true},
        {"expect var mv_flaps_lh_deg >= 25.5", false},
        {"expect named \"probe\" == 3", true},
        {"expect named \"nosuch\" == 0", false}, // an undefined name holds no value, not zero
        {"expect named \"nosuch\" != 1", false},
        {"expect text \"testgauge2k\" 0 == \"25.000\"", true},
        {"expect text \"testgauge2k\" 0 != \"25.000\"", false},
        {"expect text \"testgauge2k\" 0 == \"\"", false},
        {"expect element \"testgauge2k\" 0 visible", true},
        {"expect element \"testgauge2k\" 0 hidden", false},
        {"expect sound V1KTS stopped", false}, // no sound device: nothing is loaded, so nothing "stopped"
        {"expect sound V1KTS playing", false},
        {"expect sound V1KTS starts == 0", false},
    };
    ASSERT_TRUE(run(readout)) << runner.error();
    for (const Check& c : checks) {
        const size_t failed_before = runner.failed_checks();
        ASSERT_TRUE(runner.run_line(c.line)) << c.line << ": " << runner.error();
        EXPECT_EQ(runner.failed_checks() == failed_before, c.holds) << c.line;
    }
    EXPECT_EQ(runner.checks(), std::size(checks));
}

TEST_F(Scenario, a_run_ends_with_its_summary_and_fails_on_any_failed_check) {
    EXPECT_TRUE(run(std::string(readout) + "expect var mv_flaps_lh_deg == 25\nexpect element \"testgauge2k\" 0 visible\n"));
    EXPECT_EQ(out.str().substr(out.str().rfind("  ok")),
              "  ok      line 6: \"testgauge2k\" element 0 visible (visible)\nPASS: 2 checks\n");

    std::ostringstream second;
    zt6k::ScenarioRunner failing(host, second);
    std::istringstream in("expect var mv_flaps_lh_deg > 30\nexpect var mv_flaps_lh_deg == 25\nframes 1\n");
    EXPECT_FALSE(failing.run(in, "climb.scn"));
    EXPECT_EQ(failing.error(), "climb.scn: 1 of 2 checks failed");
    EXPECT_EQ(second.str(),
              "  FAILED  line 1: mv_flaps_lh_deg > 30 (is 25)\n"
              "  ok      line 2: mv_flaps_lh_deg == 25 (is 25)\n"
              "FAIL: 1 of 2 checks failed\n")
        << "the run goes on past a failed check";
}

TEST_F(Scenario, sounds_are_checked_by_state_and_by_how_often_they_started) {
    ASSERT_TRUE(run("install \"vormelik toggle_pan_tadg\"\nframes 2\n")) << runner.error();
    const auto buffers = platform_stand_in::buffers();
    ASSERT_FALSE(buffers.empty());
    const std::string name = buffers.front().name;
    for (const auto& [line, holds] : {std::pair{"expect sound " + name + " stopped", true},
                                      {"expect sound " + name + " playing", false},
                                      {"expect sound " + name + " starts == 0", true},
                                      {"expect sound " + name + " starts >= 1", false}}) {
        const size_t failed_before = runner.failed_checks();
        ASSERT_TRUE(runner.run_line(line)) << line << ": " << runner.error();
        EXPECT_EQ(runner.failed_checks() == failed_before, holds) << line;
    }
}

TEST_F(Scenario, a_malformed_expect_is_an_error_naming_what_is_wrong) {
    const std::pair<const char*, const char*> bad[] = {
        {"expect", "expect what?"},
        {"expect colour red", "cannot expect colour"},
        {"expect var mv_nosuch == 1", "unknown variable mv_nosuch"},
        {"expect var mv_flaps_lh_deg", "needs OP VALUE"},
        {"expect var mv_flaps_lh_deg =~ 1", "unknown comparison =~"},
        {"expect var mv_flaps_lh_deg == nan", "not a finite number: nan"},
        {"expect var mv_flaps_lh_deg == 1e400", "not a finite number: 1e400"},
        {"expect var mv_flaps_lh_deg == 1 within", "unexpected words after the value"},
        {"expect var mv_flaps_lh_deg == 1 within -1", "tolerance of 0 or more"},
        {"expect var mv_flaps_lh_deg < 1 within 2", "within only widens == and !="},
        {"expect var mv_flaps_lh_deg == 1 and more", "unexpected words after the value: and"},
        {"expect element \"nosuch\" 0 visible", "no gauge named \"nosuch\""},
        {"expect element \"vormelik ias_zt6k\" 0 visible", "is not installed"},
        {"expect element \"testgauge2k\" 99 visible", "no element 99"},
        {"expect element \"testgauge2k\" 0 lit", "needs visible, hidden or OP VALUE"},
        {"expect text \"testgauge2k\" 0 < \"a\"", "needs == or !="},
        {"expect sound V1KTS", "needs a name and playing"},
        {"expect sound V1KTS loud", "needs playing, stopped or starts"},
        {"expect sound V1KTS playing now", "unexpected words after playing"},
    };
    ASSERT_TRUE(run(readout)) << runner.error();
    for (const auto& [line, why] : bad) {
        EXPECT_FALSE(runner.run_line(line)) << line;
        EXPECT_NE(runner.error().find(why), std::string::npos) << line << " -> " << runner.error();
    }
    EXPECT_EQ(runner.checks(), 0u) << "a bad line is not a check";
}

} // namespace

namespace {

// Every scenario shipped in host/scenarios/, each in a test of its own (a
// fresh module), so a story whose checks stop holding fails the build.
std::vector<std::string> shipped_scenarios() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ZT6K_SCENARIO_DIR))
        if (entry.path().extension() == ".scn") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScenario : public zt6k::testing::TestBed, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedScenario, runs_to_its_end_and_passes_its_checks) {
    std::ifstream file(std::string(ZT6K_SCENARIO_DIR) + "/" + GetParam() + ".scn");
    ASSERT_TRUE(file);
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    runner.add_probe(zt6k::sound_probe());
    EXPECT_TRUE(runner.run(file, GetParam())) << runner.error() << "\n" << out.str();
    EXPECT_GT(runner.checks(), 0u) << "a shipped scenario checks its story";
    const std::string text = out.str();
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 6), "PASS: ");
}

INSTANTIATE_TEST_SUITE_P(Host, ShippedScenario, ::testing::ValuesIn(shipped_scenarios()),
                         [](const auto& info) { return info.param; });

} // namespace
