// The start-up and failures gauges end to end, from the module's state at
// load, with every gauge installed, on the host's engine model and under both
// update policies: COLD START leaves the aircraft cold and dark on ground
// power; EASY START leaves it at idle on its generators with the hydraulics up,
// ready for take-off; each timed failure row, armed by the pilot's clicks,
// fails what it names when due and CANCEL ALL gives it back.
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "host/host.h"
#include "platform/stand_in.h"
#include "startup/failures.h"
#include "startup/startup_sequence.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "guidance/autopilot_panels.h"
#include "tests/startup/startup_bed.h"

namespace {

using namespace startup_bed;

const std::string bus_lamps = "vormelik elec_bus_gen_zt6k";
enum BusLamp : unsigned { ground_power_lamp, rh_generator_lamp, lh_generator_lamp };
const std::string green_gauge = "vormelik hydrau_greenpress_zt6k";
const std::string blue_gauge = "vormelik hydrau_bluepress_zt6k";
constexpr double full_pressure_psi = 2500.0;
constexpr unsigned fire_light = 0;

// An automatic start from the ramp to both engines at idle takes about a minute.
constexpr int start_frames_at_most = 18 * 90;

class FromTheChooser : public AtTheGate {
protected:
    void choose(unsigned button) {
        frames(2);
        click(chooser, button);
    }
    // EASY START picked, until the automatic start has ended and both
    // engines have spooled on to idle.
    void easy_start() {
        choose(1);
        int frame = 0;
        while (start_easy_state != 0 || panel_startup_frame != 11 || !idle(1) || !idle(2)) {
            frames(1);
            ASSERT_LT(++frame, start_frames_at_most) << "EASY START at idle within 90 s";
        }
        frames(18);
    }
    void jump_to(double second) { host.set_ticks(second * 18.0); }
    double clock() const { return host.ticks() / 18.0; }
    bool idle(int engine) const {
        const double n1 = get(engine == 1 ? var("mv_eng1_n1_pct") : var("mv_eng2_n1_pct"));
        const double n2 = get(engine == 1 ? var("mv_eng1_n2_pct") : var("mv_eng2_n2_pct"));
        return n1 > 25.0 && n1 < 40.0 && n2 > 55.0 && n2 < 62.0;
    }
};

// A case of a table under one policy: "engine1_panel".
template <const auto& table>
std::string case_and_policy_name(const ::testing::TestParamInfo<std::tuple<unsigned, zt6k::UpdatePolicy>>& info) {
    return std::string(table[std::get<0>(info.param)].name) + "_" +
           policy_name({std::get<1>(info.param), info.index});
}

using StartFromTheChooser = AtTheGateUnder<FromTheChooser>;

TEST_P(StartFromTheChooser, cold_start_ends_cold_and_dark_on_ground_power_with_the_hum) {
    choose(0);
    host.run_seconds(10);
    EXPECT_TRUE(shown(bus_lamps, ground_power_lamp));
    EXPECT_FALSE(shown(bus_lamps, lh_generator_lamp));
    EXPECT_FALSE(shown(bus_lamps, rh_generator_lamp));
    EXPECT_EQ(get(var("mv_eng1_n2_pct")), 0.0);
    EXPECT_EQ(get(var("mv_eng2_n2_pct")), 0.0);
    EXPECT_EQ(fuel_lh_hp_cock, 0);
    EXPECT_EQ(fuel_rh_hp_cock, 0);
    EXPECT_EQ(events(key_eng1_starter_toggle) + events(key_eng2_starter_toggle), 0u);
    EXPECT_EQ(start_easy_state, 0);
    EXPECT_EQ(host.open_windows(), std::set<uint32_t>{panel_win_electrical});
    const auto hum = platform_stand_in::buffer("ELECMID");
    EXPECT_TRUE(hum && hum->playing && hum->looping) << "the hum";
}

TEST_P(StartFromTheChooser, easy_start_ends_at_idle_on_the_generators_with_the_hydraulics_up_ready_for_take_off) {
    easy_start();
    EXPECT_TRUE(idle(1));
    EXPECT_TRUE(idle(2));
    EXPECT_EQ(get(var("mv_eng1_starter")), 0.0) << "starters released";
    EXPECT_EQ(get(var("mv_eng2_starter")), 0.0);
    EXPECT_TRUE(shown(bus_lamps, lh_generator_lamp));
    EXPECT_TRUE(shown(bus_lamps, rh_generator_lamp));
    EXPECT_GE(value(green_gauge, 0), full_pressure_psi);
    EXPECT_GE(value(blue_gauge, 0), full_pressure_psi);
    // Ready to go: cocks open, bleeds on, door shut, lights and probes on,
    // the autopilot armed for engagement, and every window put away.
    EXPECT_EQ(fuel_lh_hp_cock, 1);
    EXPECT_EQ(fuel_rh_hp_cock, 1);
    EXPECT_EQ(elec_master_sw, 2);
    EXPECT_EQ(get(var("mv_door_open")), 0.0);
    EXPECT_EQ(get(var("mv_nav_lights")), 1.0);
    EXPECT_EQ(get(var("mv_beacon_light")), 1.0);
    EXPECT_EQ(get(var("mv_pitot_heat")), 1.0);
    EXPECT_EQ(ap_ready_sw, 1);
    EXPECT_TRUE(host.open_windows().empty());
}

INSTANTIATE_TEST_SUITE_P(UpdatePolicies, StartFromTheChooser,
                         ::testing::Values(zt6k::UpdatePolicy::every_installed, zt6k::UpdatePolicy::panel), policy_name);

// ------------------------------------------------------------ timed failure rows

using Probe = bool (*)(const zt6k::Host&);

bool engine1_failed(const zt6k::Host& h) { return h.vars().get(var("mv_eng1_failed")) == 1.0; }
bool engine2_failed(const zt6k::Host& h) { return h.vars().get(var("mv_eng2_failed")) == 1.0; }

struct TimedFailure {
    const char* name;
    Row row;
    uint8_t* row_byte;
    Setting setting; // the row's delay in minutes, or its speed in knots
    bool by_speed;
    Probe failed;     // what the pilot sees of the failure once it has come
    Probe given_back; // and of the system once CANCEL ALL has given it back
};

constexpr int delay_min = 2;
constexpr int gate_kt = 120;

const TimedFailure timed_failures[] = {
    {"engine1", eng1, &fail_eng1_arm, eng1_delay, false,
     [](const zt6k::Host& h) { return engine1_failed(h) && h.vars().get(var("mv_eng1_n2_pct")) < 50.0; },
     [](const zt6k::Host& h) { return !engine1_failed(h); }},
    {"engine1_fire", eng1_fire, &fail_eng1_fire_arm, fire_speed, true,
     [](const zt6k::Host& h) { return eng1_fire_state == 1 && h.visible(fire_lh, fire_light); },
     [](const zt6k::Host& h) { return eng1_fire_state == 0 && !h.visible(fire_lh, fire_light); }},
    {"engine2", eng2, &fail_eng2_arm, eng2_speed, true,
     [](const zt6k::Host& h) { return engine2_failed(h) && h.vars().get(var("mv_eng2_n2_pct")) < 50.0; },
     [](const zt6k::Host& h) { return !engine2_failed(h); }},
    {"generator1", gen1, &fail_gen1_arm, gen1_delay, false, [](const zt6k::Host& h) { return !h.visible(bus_lamps, lh_generator_lamp); },
     [](const zt6k::Host& h) { return h.visible(bus_lamps, lh_generator_lamp); }},
    {"generator2", gen2, &fail_gen2_arm, gen2_delay, false, [](const zt6k::Host& h) { return !h.visible(bus_lamps, rh_generator_lamp); },
     [](const zt6k::Host& h) { return h.visible(bus_lamps, rh_generator_lamp); }},
    {"green_circuit", green, &fail_hyd_green_arm, green_delay, false, [](const zt6k::Host& h) { return h.value(green_gauge, 0) < 1000.0; },
     [](const zt6k::Host& h) { return h.value(green_gauge, 0) >= full_pressure_psi; }},
};

class TimedRow : public FromTheChooser,
                 public ::testing::WithParamInterface<std::tuple<unsigned, zt6k::UpdatePolicy>> {
protected:
    zt6k::UpdatePolicy policy() const override { return std::get<1>(GetParam()); }
    const TimedFailure& row() const { return timed_failures[std::get<0>(GetParam())]; }
    // The pilot opens the failures panel, sets the row and arms it.
    void arm_on_the_panel(const TimedFailure& f) {
        host.open_window(panel_win_failures);
        for (int i = 0; i < (f.by_speed ? gate_kt : delay_min); ++i) click(failures, plus(f.setting));
        through_valid(f.row);
    }
    void through_valid(Row r) {
        click(failures, on(r));
        frames(1);
        click(failures, valid_area);
        frames(1);
    }
};

TEST_P(TimedRow, fails_what_it_names_when_due_and_cancel_all_gives_it_back) {
    const TimedFailure& f = row();
    easy_start();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(f.failed(host)) << "not failed before it is armed";
    arm_on_the_panel(f);
    if (f.by_speed) {
        set(var("mv_indicated_airspeed"), gate_kt - 5);
        host.run_seconds(20);
        EXPECT_FALSE(f.failed(host)) << "below its speed";
        set(var("mv_indicated_airspeed"), gate_kt + 5);
    } else {
        const double armed_at = clock();
        jump_to(armed_at + delay_min * 60 - 30);
        host.run_seconds(20);
        EXPECT_FALSE(f.failed(host)) << "before its delay";
        jump_to(armed_at + delay_min * 60 + 1);
    }
    host.run_seconds(20);
    EXPECT_TRUE(f.failed(host)) << "when due";

    through_valid(cancel_all);
    host.run_seconds(20);
    EXPECT_TRUE(f.given_back(host)) << "after CANCEL ALL";
    EXPECT_EQ(*f.row_byte, 0) << "the row is off again";
}

INSTANTIATE_TEST_SUITE_P(Rows, TimedRow,
                         ::testing::Combine(::testing::Range(0u, unsigned(std::size(timed_failures))),
                                            ::testing::Values(zt6k::UpdatePolicy::every_installed,
                                                              zt6k::UpdatePolicy::panel)),
                         case_and_policy_name<timed_failures>);

// ------------------------------------------------------------ random engine failures

// A random engine failure holds its engine failed while RANDOM FAILURES is
// active (no give-back undoes it), and switching the row off gives it back.
struct RandomEngine {
    const char* name;
    uint8_t pick;
    Probe failed;
};
const RandomEngine random_engines[] = {{"engine1", 1, engine1_failed}, {"engine2", 3, engine2_failed}};

class RandomEngineFailure : public FromTheChooser,
                            public ::testing::WithParamInterface<std::tuple<unsigned, zt6k::UpdatePolicy>> {
protected:
    zt6k::UpdatePolicy policy() const override { return std::get<1>(GetParam()); }
    // The pick is the counter's value in the frame the clock reaches the mark,
    // and the counter steps once a frame from the first active one: the frames
    // the pilot lets pass before it choose the pick.
    void pick_at_the_mark(uint8_t pick) {
        host.open_window(panel_win_failures);
        click(failures, on(random_failures));
        frames(1);
        click(failures, valid_area);
        frames(pick - 1);
        jump_to(1080);
        frames(1);
    }
};

TEST_P(RandomEngineFailure, holds_while_the_row_is_active_and_comes_back_when_it_goes_off) {
    const RandomEngine& r = random_engines[std::get<0>(GetParam())];
    easy_start();
    if (HasFatalFailure()) return;
    pick_at_the_mark(r.pick);
    ASSERT_EQ(fail_random_pick, r.pick);
    host.run_seconds(20);
    EXPECT_TRUE(r.failed(host)) << "held failed while the row is active";
    click(failures, off(random_failures));
    host.run_seconds(5);
    EXPECT_FALSE(r.failed(host)) << "given back with the row off";
}

INSTANTIATE_TEST_SUITE_P(Picks, RandomEngineFailure,
                         ::testing::Combine(::testing::Range(0u, unsigned(std::size(random_engines))),
                                            ::testing::Values(zt6k::UpdatePolicy::every_installed,
                                                              zt6k::UpdatePolicy::panel)),
                         case_and_policy_name<random_engines>);

} // namespace
