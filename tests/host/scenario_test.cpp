// Scenario files as a user writes them: checks with `expect`, the summary
// line that ends every run, and the answer a bad line gets.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/models/flight.h"
#include "host/scenario.h"
#include "host/sound_output.h"
#include "tests/support/test_bed.h"

namespace {

// Feeds scenario text to the runner inside the test process and checks its error text, its printed
// timeline, its count of checks and the state of the host behind it. A whole text goes through
// run(), which ends with the summary; single lines go through run_line(), so a table of lines can
// be tried in turn on the state an earlier run left behind. The fixture's runner drives the test
// bed's host and prints to `out`. The same fixture, under other names, serves the bad-input and
// flight-command tests, while the shipped scenarios are read from their directory and run one per
// test.
class Scenario : public zt6k::testing::TestBed {
protected:
    // Runs `text` as a scenario file; the printed timeline is in `out`.
    bool run(const std::string& text) {
        std::istringstream in(text);
        // The name is used for messages only; the text comes from the stream and no such file is
        // opened.
        return runner.run(in, "test.scn");
    }
    // Members are built in the order they are declared and the runner is given this stream, so it
    // has to stand before the runner.
    std::ostringstream out;
    zt6k::ScenarioRunner runner{host, out};
};

// The debug read-out with a flap angle set, a frame drawn: a known state to check against.
const char* const readout = "install \"testgauge2k\"\nset mv_flaps_lh_deg 25\nnamed \"probe\" 3\nframes 2\n";

// A line and whether its check should pass. A check that fails is still a well-formed line, so
// run_line returns true for both kinds.
struct Check {
    const char* line;
    bool holds;
};

TEST_F(Scenario, each_kind_of_expect_holds_or_fails_on_the_state_it_reads) {
    // The flap angle is 25 throughout. With `24.9 within 0.2` the difference of 0.1 lies inside
    // the tolerance, so == holds and != fails; without a tolerance 24.9 does not equal 25.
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
        // The runner keeps a running total, so one line's outcome is read from whether the total
        // moved.
        const size_t failed_before = runner.failed_checks();
        ASSERT_TRUE(runner.run_line(c.line)) << c.line << ": " << runner.error();
        EXPECT_EQ(runner.failed_checks() == failed_before, c.holds) << c.line;
    }
    // The read-out has no expect of its own, so the count equals the rows of the table, failed
    // checks included.
    EXPECT_EQ(runner.checks(), std::size(checks));
}

TEST_F(Scenario, a_run_ends_with_its_summary_and_fails_on_any_failed_check) {
    EXPECT_TRUE(run(std::string(readout) + "expect var mv_flaps_lh_deg == 25\nexpect element \"testgauge2k\" 0 visible\n"));
    EXPECT_EQ(out.str().substr(out.str().rfind("  ok")),
              "  ok      line 6: \"testgauge2k\" element 0 visible (visible)\nPASS: 2 checks\n");

    std::ostringstream second;
    // A second runner on the same host counts its checks from zero, but finds the flap angle of 25
    // that the first run set.
    zt6k::ScenarioRunner failing(host, second);
    std::istringstream in("expect var mv_flaps_lh_deg > 30\nexpect var mv_flaps_lh_deg == 25\nframes 1\n");
    // Every line here is well formed, and the run is still reported as failed because one check
    // did not hold.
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
    // The gauge has loaded its sounds by now. The test takes the name of the first one it finds,
    // so it does not depend on which sounds the gauge uses.
    const auto buffers = platform_stand_in::buffers();
    ASSERT_FALSE(buffers.empty());
    const std::string name = buffers.front().name;
    // The sound is loaded but was never started, so it counts as stopped with 0 starts. The first
    // row spells out std::pair because the type of the list is deduced from it; the other rows are
    // converted to match.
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
    // The second text is only a part of the message to be found. Two refusals are easily confused:
    // a name that no gauge has, and a known gauge that is not installed, each with its own reason.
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
        // Here run_line returns false, which sets a line that cannot be understood apart from a
        // check that was made and failed.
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
    // The order in which a directory is listed is unspecified; sorting gives the tests the same
    // order on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// The test bed is a GoogleTest fixture already, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ShippedScenario : public zt6k::testing::TestBed, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedScenario, runs_to_its_end_and_passes_its_checks) {
    std::ifstream file(std::string(ZT6K_SCENARIO_DIR) + "/" + GetParam() + ".scn");
    ASSERT_TRUE(file);
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    // The probe goes in before the run starts, so that it is there from the first frame on.
    runner.add_probe(zt6k::sound_probe());
    EXPECT_TRUE(runner.run(file, GetParam())) << runner.error() << "\n" << out.str();
    // A file without a single expect would also run to its end without failing, so at least one
    // check is asked for.
    EXPECT_GT(runner.checks(), 0u) << "a shipped scenario checks its story";
    const std::string text = out.str();
    // The text ends in a newline at size - 1. Searching backwards from size - 2 skips it and finds
    // the newline before the last line, so the six characters after that must open a PASS summary.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 6), "PASS: ");
}

// The directory is read when the tests are registered, so a new file becomes a test without a
// change here. Its stem is used as the test's name, and GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Host, ShippedScenario, ::testing::ValuesIn(shipped_scenarios()),
                         [](const auto& info) { return info.param; });

} // namespace

namespace {

using BadInput = Scenario;
using zt6k::resolve_variable;

// Every bad line is refused with a reason that names what is wrong; none of
// them runs, converts or echoes anything raw.
TEST_F(BadInput, each_bad_line_is_refused_with_its_reason) {
    // Counts have to be whole and within range: 2.7 is not cut down to 2, and 1e9 is whole but
    // above the limit of 10000000. Numbers too large for a double, such as 1e400, are refused in
    // the same way as nan and inf.
    const std::pair<const char*, const char*> bad[] = {
        {"ticks nan", "ticks needs a whole number from 0 to 4294967295, not nan"},
        {"ticks 1.5", "ticks needs a whole number"},
        {"seconds nan", "seconds needs a number from 0 to"},
        {"seconds -1", "seconds needs a number from 0 to"},
        {"frames nan", "frames needs a whole number from 0 to 10000000, not nan"},
        {"frames 2.7", "frames needs a whole number"},
        {"frames -1", "frames needs a whole number"},
        {"frames 100000000", "from 0 to 10000000, not 100000000"},
        {"open nan", "open window ident needs a whole number"},
        {"open -1", "open window ident needs a whole number"},
        {"close 1e20", "close window ident needs a whole number from 0 to 4294967295"},
        {"set mv_flaps_lh_deg 1e400", "not a finite number: 1e400"},
        {"set mv_flaps_lh_deg nan", "not a finite number: nan"},
        {"pin mv_flaps_lh_deg inf", "not a finite number: inf"},
        {"named \"x\" -inf", "not a finite number: -inf"},
        {"frames 3 4", "unexpected words after frames: 4"},
        {"mode panel now", "unexpected words after mode: now"},
        {"install \"testgauge2k", "unterminated quote: \"testgauge2k"},
        {"print text \"nosuch\" 0", "no gauge named \"nosuch\""},
        {"remove \"vormelik ias_zt6k\"", "gauge \"vormelik ias_zt6k\" is not installed"},
        {"remove \"nosuch\"", "no gauge named \"nosuch\""},
        {"click \"testgauge2k\" 0.5", "click area needs a whole number"},
        {"hold \"testgauge2k\" 0 1e9", "hold needs a whole number from 0 to 10000000"},
        {"hold \"testgauge2k\" 0", "and frames"},
        {"fly\x1b[2J", "unknown command fly\\x1b[2J"},
    };
    ASSERT_TRUE(run(readout)) << runner.error();
    // Taken after the read-out, which has already run two frames, so the comparison below is with
    // this state and not with zero.
    const double ticks = host.ticks();
    const uint64_t frame = host.frame();
    for (const auto& [line, why] : bad) {
        EXPECT_FALSE(runner.run_line(line)) << line;
        EXPECT_NE(runner.error().find(why), std::string::npos) << line << " -> " << runner.error();
        // The last row holds a raw escape byte, which a terminal would obey; the message must
        // carry it written out as \x1b.
        EXPECT_EQ(runner.error().find('\x1b'), std::string::npos) << line;
    }
    // This covers lines that start out well: `frames 3 4` must be refused for its extra word
    // before any of the 3 frames is run.
    EXPECT_EQ(host.ticks(), ticks) << "no bad line moved the clock";
    EXPECT_EQ(host.frame(), frame);
    // The refused set and pin lines named this variable, so its 25 shows that nothing was stored
    // before the value was checked.
    EXPECT_EQ(host.vars().get(resolve_variable("mv_flaps_lh_deg")), 25.0);
}

TEST_F(BadInput, a_bad_line_is_reported_with_its_file_and_line_and_stops_the_run) {
    // The bad line is the third: the frame before it has run and the five after it never do, which
    // leaves the frame count at 1.
    EXPECT_FALSE(run("frames 1\necho \"a\x07\"\nframes 2.5\nframes 5\n"));
    EXPECT_EQ(runner.error(), "test.scn:3: frames needs a whole number from 0 to 10000000, not 2.5");
    EXPECT_EQ(host.frame(), 1u);
    EXPECT_NE(out.str().find("a\\x07\n"), std::string::npos) << "echo escapes control bytes";
}

// Key events and sounds come out in the order of the frames they happened in,
// not each command's key events first and its sounds after.
TEST_F(Scenario, the_timeline_is_printed_in_frame_order) {
    // The probe is added before the run so that sounds can take their place among the key events
    // of the timeline.
    runner.add_probe(zt6k::sound_probe());
    std::string text = "named \"airport_extpwr_connected\" 0\n";
    for (const char* g : {"toggle_pan_tadg", "elec_mas_sw_zt6k", "elec_bus_bat_zt6k", "elec_bus_gen_zt6k",
                          "elec_ac_gndpwr_zt6k", "commut_batt_zt6k", "tadg_sw_zt6k"})
        text += "install \"vormelik " + std::string(g) + "\"\n";
    // Batteries, then ground power asked for and switched to: clicks, key events and sounds.
    text += "click \"vormelik elec_mas_sw_zt6k\" 0\nclick \"vormelik commut_batt_zt6k\" 0\nframes 3\n"
            "click \"vormelik elec_bus_gen_zt6k\" 0\nclick \"vormelik elec_mas_sw_zt6k\" 2\n"
            "click \"vormelik elec_ac_gndpwr_zt6k\" 0\nseconds 8\n";
    ASSERT_TRUE(run(text))
        << runner.error();
    std::istringstream lines(out.str());
    std::string line;
    uint64_t last = 0;
    size_t sounds = 0, events = 0;
    while (std::getline(lines, line)) {
        unsigned long long f = 0;
        char kind[16] = {};
        // Only timeline lines match both fields; any other output is skipped. The width of 15
        // leaves room in the 16-byte buffer for the closing zero.
        if (std::sscanf(line.c_str(), "  frame %llu %15s", &f, kind) != 2) continue;
        // Equal frame numbers are allowed, since several things can happen in one frame; only a
        // step backwards is wrong.
        EXPECT_GE(f, last) << line;
        last = f;
        (std::string(kind) == "sound" ? sounds : events) += 1;
    }
    // Without at least one of each kind, the order check above would pass while comparing nothing
    // of interest.
    EXPECT_GT(sounds, 0u);
    EXPECT_GT(events, 0u);
}

} // namespace

namespace {

using FlightCommands = Scenario;

// The flight commands place what the flight model flies: each good line lands
// in the model as the model's own API takes it.
TEST_F(FlightCommands, each_line_sets_the_model_as_written) {
    // The model is fetched once, before the run, and read afterwards: the reference is to the very
    // model that the commands change.
    zt6k::FlightModel& m = zt6k::flight_model(host);
    // The terrain is set ahead of the aircraft because a placement is held against the ground:
    // 3000 ft is accepted above terrain at 400 ft.
    ASSERT_TRUE(run("flight on\nterrain 400\naircraft -12 -1.5 3000 360 140\nils 0.5 0 360 400\nwind 270 15\n"))
        << runner.error();
    EXPECT_TRUE(m.enabled);
    EXPECT_EQ(m.terrain_ft, 400);
    EXPECT_EQ(m.state.north_nm, -12);
    EXPECT_EQ(m.state.east_nm, -1.5);
    EXPECT_EQ(m.state.altitude_ft, 3000);
    EXPECT_EQ(m.state.heading_deg, 0) << "360 is north";
    EXPECT_EQ(m.state.ias_kt, 140);
    EXPECT_FALSE(m.state.on_ground);
    EXPECT_EQ(host.vars().get(resolve_variable("mv_altitude_ft")), 3000) << "placed and published at once";
    EXPECT_EQ(m.station.kind, zt6k::NavStation::Kind::ils);
    EXPECT_EQ(m.station.north_nm, 0.5);
    // Unlike the aircraft's heading, which turns 360 into 0, the course is kept as it was written.
    EXPECT_EQ(m.station.course_deg, 360);
    EXPECT_EQ(m.station.elevation_ft, 400);
    EXPECT_EQ(m.wind_from_deg, 270);
    EXPECT_EQ(m.wind_kt, 15);
    ASSERT_TRUE(runner.run_line("vor 3 -4")) << runner.error();
    // The model holds one station, so the vor line replaces the ILS set before it.
    EXPECT_EQ(m.station.kind, zt6k::NavStation::Kind::vor);
    EXPECT_EQ(m.station.east_nm, -4);
    ASSERT_TRUE(runner.run_line("flight off")) << runner.error();
    EXPECT_FALSE(m.enabled);
}

// A level placement stays level: the nose is where the wing needs it.
TEST_F(FlightCommands, a_placed_aircraft_flies_level) {
    // The 18 frames are one second of flight, in which the altitude may drift by no more than 1
    // ft.
    ASSERT_TRUE(run("flight on\naircraft 0 0 8000 90 250\nframes 18\n")) << runner.error();
    EXPECT_NEAR(host.vars().get(resolve_variable("mv_altitude_ft")), 8000, 1);
}

// The track runs its seconds and prints a line at its start and one per interval.
TEST_F(FlightCommands, track_prints_a_line_each_interval) {
    ASSERT_TRUE(run("flight on\naircraft 0 0 8000 90 250\ntrack 10 2.5\n")) << runner.error();
    // Ten seconds at 18 frames each are 180 frames, so the command itself runs the clock.
    EXPECT_EQ(host.frame(), 180u);
    const std::string text = out.str();
    size_t lines = 0;
    // Each search starts one character past the last hit. With a line every 2.5 seconds they fall
    // at 0, 2.5, 5, 7.5 and 10, which makes five.
    for (size_t at = text.find("  track  "); at != std::string::npos; at = text.find("  track  ", at + 1)) ++lines;
    EXPECT_EQ(lines, 5u);
}

TEST_F(FlightCommands, each_bad_line_is_refused_with_its_reason) {
    // Each value is held to its own range and never wrapped or clipped: a heading of 360 is
    // accepted, but 361 and -1 are refused. The smallest track interval, 0.05555555556, is 1/18 of
    // a second, the length of one frame.
    const std::pair<const char*, const char*> bad[] = {
        {"flight", "flight is 'on' or 'off'"},
        {"flight maybe", "flight is 'on' or 'off'"},
        {"flight on now", "unexpected words after flight: now"},
        {"aircraft 0 0 3000 90", "aircraft needs NORTH EAST FEET HEADING IAS"},
        {"aircraft 0 0 3000 90 250 level", "unexpected words after aircraft: level"},
        {"aircraft nan 0 3000 90 250", "aircraft north nm needs a number from -1000 to 1000, not nan"},
        {"aircraft 0 1e400 3000 90 250", "aircraft east nm needs a number from -1000 to 1000, not 1e400"},
        {"aircraft 0 0 70000 90 250", "aircraft altitude ft needs a number from -1500 to 60000"},
        {"aircraft 0 0 3000 361 250", "aircraft heading needs a number from 0 to 360, not 361"},
        {"aircraft 0 0 3000 -1 250", "aircraft heading needs a number from 0 to 360, not -1"},
        {"aircraft 0 0 3000 90 40", "aircraft airspeed kt needs a number from 90 to 500, not 40"},
        {"aircraft 0 0 3000 90 inf", "aircraft airspeed kt needs a number from 90 to 500, not inf"},
        {"aircraft 0 0 100 90 250", "aircraft altitude 100 ft is below the terrain"},
        {"vor 0", "vor needs NORTH EAST"},
        {"vor 0 0 360", "unexpected words after vor: 360"},
        {"vor 0 x", "vor east nm needs a number from -1000 to 1000, not x"},
        {"ils 0 0 360", "ils needs NORTH EAST COURSE ELEVATION"},
        {"ils 0 0 400 0", "ils course needs a number from 0 to 360, not 400"},
        {"ils 0 0 360 -inf", "ils elevation ft needs a number from -1500 to 15000, not -inf"},
        {"ils 0 0 360 0 3", "unexpected words after ils: 3"},
        {"wind 270", "wind needs FROM KNOTS"},
        {"wind 270 -5", "wind wind kt needs a number from 0 to 200, not -5"},
        {"wind 720 5", "wind wind from needs a number from 0 to 360, not 720"},
        {"terrain", "terrain needs FEET"},
        {"terrain nan", "terrain terrain ft needs a number from -1500 to 15000, not nan"},
        {"terrain 0 ft", "unexpected words after terrain: ft"},
        {"track 10", "track needs SECONDS and EVERY"},
        {"track -1 1", "track seconds needs a number from 0 to"},
        {"track nan 1", "track seconds needs a number from 0 to"},
        {"track 10 0", "track every needs a number from 0.05555555556 to"},
        {"track 10 nan", "track every needs a number from"},
        {"track 10 1 more", "unexpected words after track: more"},
    };
    // With the terrain at 200 ft, the row that places the aircraft at 100 ft is inside the
    // altitude range but under the ground, so it is refused for that reason alone.
    ASSERT_TRUE(run("terrain 200\n")) << runner.error();
    zt6k::FlightModel& m = zt6k::flight_model(host);
    // A copy and not a reference, so it keeps the old values whatever the lines below do to the
    // model.
    const zt6k::FlightState before = m.state;
    for (const auto& [line, why] : bad) {
        EXPECT_FALSE(runner.run_line(line)) << line;
        EXPECT_NE(runner.error().find(why), std::string::npos) << line << " -> " << runner.error();
    }
    // `track 10 1 more` has a good interval and duration, so a frame count of 0 shows that the
    // extra word was found before the track began.
    EXPECT_EQ(host.frame(), 0u) << "no bad line moved the clock";
    EXPECT_FALSE(m.enabled);
    EXPECT_EQ(m.state.altitude_ft, before.altitude_ft) << "no bad line moved the aircraft";
    // `vor 0 0 360` gives usable coordinates before its extra word; no station may be left behind
    // by a line that was refused.
    EXPECT_EQ(m.station.kind, zt6k::NavStation::Kind::none);
    EXPECT_EQ(m.wind_kt, 0);
    EXPECT_EQ(m.terrain_ft, 200);
}

} // namespace
