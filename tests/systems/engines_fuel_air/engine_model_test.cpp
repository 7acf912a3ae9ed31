// The host's engines and the effects of the engine and fuel events, without
// the cockpit: a start on the starter with light-off and idle, the throttle,
// fuel cut and failure, the tank drained by the fuel flow, an engine nobody
// started left alone, and what each event does to the host's variables.
#include <cmath>
#include <vector>

#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;
using zt6k::KeyService;
namespace model = zt6k::engine_model;

// Built on TestBed and not on EnginesBed, because the SetUp of EnginesBed switches the engine
// model off and these tests need it running.
class EngineModel : public zt6k::testing::TestBed {
protected:
    // Engine 1 with fuel from its full left main tank of 1000 gal, fuel lever and valve open.
    void fuelled() {
        set(var("mv_fuel_lb_per_gal"), 6.7);
        set(var("mv_fuel_lh1_capacity"), 1000);
        set(var("mv_fuel_lh1_level_raw"), 8388608);
        set(var("mv_fuel_total_weight"), 6700);
        // Tank code 2 selects the left main tank, whose level is set above. The selector is
        // integer-coded, hence set_int. The total weight of 6700 lb matches 1000 gal at 6.7 lb
        // each.
        set_int(var("mv_eng1_tank_sel"), 2);
        set(var("mv_eng1_fuel_valve"), 1.0);
        set(var("mv_eng1_fuel_lever"), 1.0);
    }
    // A negative value wraps to its unsigned bit pattern here and is read back as signed by the
    // effect, so -8192 arrives as half reverse.
    void send(uint32_t event, int32_t value = 0) { host.service_key_event(KeyService::trigger, event, uint32_t(value)); }
    double get(uint32_t id) const { return host.vars().get(id); }
    double n2() const { return get(var("mv_eng1_n2_pct")); }
    // Seconds until N2 reaches `pct`, running at most `limit` seconds; -1 when it never does.
    double seconds_to(double pct, double limit) {
        // The host runs 18 frames a second in these tests. N2 is read before each frame, so a
        // value already reached returns 0 without advancing time.
        for (int f = 0; f < limit * 18; ++f) {
            if (n2() >= pct) return f / 18.0;
            frames(1);
        }
        // Negative, so a timeout fails both the ASSERT_GE checks against 0 and the lower bound of
        // a time window.
        return -1;
    }
    // A start as the cockpit makes it: the starter until 40 %, then off.
    void start_to_idle() {
        // The starter event is a toggle: the first one engages the starter and the second releases
        // it. Sending it an odd number of times would leave the starter turning.
        send(key_eng1_starter_toggle);
        ASSERT_GE(seconds_to(40.0, 60), 0.0);
        send(key_eng1_starter_toggle);
        // The margin of 0.01 accepts an N2 that closes in on idle from below without quite
        // touching it.
        ASSERT_GE(seconds_to(model::idle_n2_pct - 0.01, 60), 0.0);
        frames(36);
    }
};

TEST_F(EngineModel, ground_start_lights_off_and_settles_at_idle_in_tens_of_seconds) {
    fuelled();
    send(key_eng1_starter_toggle);
    // The 5 s lower bound below also catches the -1 of a start that timed out.
    const double light_off = seconds_to(model::light_off_n2_pct, 60);
    EXPECT_GT(light_off, 5.0);
    EXPECT_LT(light_off, 15.0);
    EXPECT_EQ(get(var("mv_eng1_fuel_flow")), 0.0) << "no flow before light-off";
    // The zero flow was read in the very frame in which N2 reached the light-off value; fuel has
    // two more frames to appear.
    frames(2);
    EXPECT_GT(get(var("mv_eng1_fuel_flow")), 0.0) << "lit";
    const double to_40 = seconds_to(40.0, 60);
    ASSERT_GE(to_40, 0.0);
    send(key_eng1_starter_toggle); // cut by the cockpit at 40 %
    const double to_idle = seconds_to(model::idle_n2_pct - 0.01, 60);
    ASSERT_GE(to_idle, 0.0);
    // Each seconds_to counts from its own call, so the parts are added up, with the two frames run
    // in between as 2/18 s.
    const double total = light_off + 2 / 18.0 + to_40 + to_idle;
    EXPECT_GT(total, 20.0);
    EXPECT_LT(total, 60.0);
    // Five seconds without the starter: only the engine's own fuel can hold N2 at idle now.
    frames(90);
    EXPECT_NEAR(n2(), model::idle_n2_pct, 0.1) << "holds idle with the starter off";

    // What the indicators read follows N2, in their units.
    EXPECT_NEAR(host.named("Turbine_N2_1").value(), n2() / 100.0, 1e-9);
    const double n1 = get(var("mv_eng1_n1_pct"));
    EXPECT_GT(n1, 15.0);
    EXPECT_LT(n1, n2());
    EXPECT_NEAR(host.named("Turbine_N1_1").value(), n1 / 100.0, 1e-9);
    EXPECT_GT(host.named("Turbine_EPR_1").value(), 1.0);
    EXPECT_LT(host.named("Turbine_EPR_1").value(), 1.3);
    // From degrees Rankine to Celsius: 491.67 °R is 0 °C and a Celsius degree is 1.8 Rankine
    // degrees, so 1031.67 °R gives 300 °C.
    const double egt_c = (get(var("mv_eng1_egt_r")) - 491.67) / 1.8;
    EXPECT_GT(egt_c, 300.0);
    EXPECT_LT(egt_c, 700.0);
    EXPECT_GT(get(var("mv_eng1_oil_press")), 3000.0);
    // 518.67 °R is 15 °C, so the oil must have warmed above that.
    EXPECT_GT(get(var("mv_eng1_oil_temp_r")), 518.67) << "warming";
    EXPECT_FALSE(host.named("Turbine_N2_2")) << "engine 2 was never started";
}

TEST_F(EngineModel, starter_alone_never_reaches_light_off_without_fuel_and_the_engine_runs_down_after) {
    fuelled();
    set(var("mv_eng1_fuel_lever"), 0.0);
    send(key_eng1_starter_toggle);
    // A full minute, so N2 has time to level off. It passes light-off speed with the lever shut,
    // which shows that speed alone does not light the engine.
    frames(18 * 60);
    EXPECT_GT(n2(), model::light_off_n2_pct) << "the starter turns it past light-off";
    EXPECT_LT(n2(), 40.0);
    EXPECT_EQ(get(var("mv_eng1_fuel_flow")), 0.0);
    send(key_eng1_starter_toggle);
    // Two minutes of running down must end at exactly 0.0, not at a small remainder.
    frames(18 * 120);
    EXPECT_EQ(n2(), 0.0);
}

TEST_F(EngineModel, throttle_moves_n2_and_fuel_flow_forward_and_in_reverse) {
    fuelled();
    start_to_idle();
    const double idle_flow = get(var("mv_eng1_fuel_flow"));
    send(key_throttle1_full);
    frames(18 * 15);
    EXPECT_NEAR(n2(), 100.0, 0.5);
    EXPECT_GT(get(var("mv_eng1_fuel_flow")), 4 * idle_flow);
    EXPECT_GT(host.named("Turbine_EPR_1").value(), 1.8);
    // The lever runs to 16384 each way, so -8192 is half. N2 must rise well above idle although
    // the lever is negative.
    send(key_throttle1_set, -8192); // half reverse: thrust by the lever's magnitude
    frames(18 * 15);
    EXPECT_NEAR(n2(), 79.0, 0.5);
    // From reverse the cut goes back to idle and does not shut the engine down.
    send(key_throttle1_cut);
    frames(18 * 15);
    EXPECT_NEAR(n2(), model::idle_n2_pct, 0.5);
}

TEST_F(EngineModel, the_tank_and_the_total_weight_drain_by_the_fuel_flow) {
    fuelled();
    start_to_idle();
    // Levels and flow are read once the engine has settled at idle, so the flow can be taken as
    // constant over the next minute.
    const double level = get(var("mv_fuel_lh1_level_raw")), total = get(var("mv_fuel_total_weight"));
    const double flow_lbh = get(var("mv_eng1_fuel_flow"));
    frames(18 * 60);
    // The flow is in pounds an hour, and the run lasts one minute, hence a sixtieth.
    const double burnt_lb = flow_lbh / 60.0;
    EXPECT_NEAR(total - get(var("mv_fuel_total_weight")), burnt_lb, burnt_lb * 0.01);
    // The raw level is a fraction of 8388608, turned into gallons by the capacity of 1000 and into
    // pounds by 6.7. A raw drop of 8388.608 is a thousandth of the tank, or 6.7 lb.
    EXPECT_NEAR((level - get(var("mv_fuel_lh1_level_raw"))) / 8388608 * 1000 * 6.7, burnt_lb, burnt_lb * 0.01);
    EXPECT_EQ(get(var("mv_fuel_rh1_level_raw")), 0.0) << "only the selected tank";
}

// One way to take the fuel from a running engine 1: the variable to change, the value that does
// it, and a name for the test.
struct FuelLoss {
    const char* what;
    uint32_t variable;
    double value;
};

class EngineFuelLoss : public EngineModel, public ::testing::WithParamInterface<FuelLoss> {};

TEST_P(EngineFuelLoss, a_running_engine_flames_out_and_runs_down_to_a_standstill) {
    fuelled();
    start_to_idle();
    const FuelLoss& c = GetParam();
    // The table holds doubles for all causes, but an integer-coded variable such as the tank
    // selector must be written through set_int.
    if (host.vars().integer_coded(c.variable))
        set_int(c.variable, int32_t(c.value));
    else
        set(c.variable, c.value);
    // The flame-out shows in the flow within two frames, long before N2 has run down.
    frames(2);
    EXPECT_EQ(get(var("mv_eng1_fuel_flow")), 0.0);
    frames(18 * 10);
    EXPECT_LT(n2(), 30.0) << "running down";
    // Long enough to reach a true standstill, which the hand-over below depends on.
    frames(18 * 60);
    EXPECT_EQ(n2(), 0.0);
    // At a standstill the engine is no longer the model's: what a test sets stays.
    set(var("mv_eng1_n2_pct"), 42.0);
    frames(5);
    EXPECT_EQ(n2(), 42.0);
}

// Each cause breaks one condition and leaves the rest as fuelled() set them, so each is shown to
// be enough by itself. The names become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Causes, EngineFuelLoss,
                         ::testing::Values(FuelLoss{"fuel_lever_off", var("mv_eng1_fuel_lever"), 0.0},
                                           FuelLoss{"engine_failed", var("mv_eng1_failed"), 1.0},
                                           FuelLoss{"fuel_valve_shut", var("mv_eng1_fuel_valve"), 0.0},
                                           FuelLoss{"tank_empty", var("mv_fuel_lh1_level_raw"), 0.0},
                                           FuelLoss{"selector_off", var("mv_eng1_tank_sel"), 0.0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EngineModel, an_engine_nobody_started_keeps_what_was_set_and_the_model_switches_off) {
    fuelled();
    set(var("mv_eng1_n2_pct"), 95.0);
    set(var("mv_eng2_n2_pct"), 60.0);
    // Everything an engine needs to run is set except a start, so two seconds of frames must not
    // move either N2.
    frames(36);
    EXPECT_EQ(n2(), 95.0);
    EXPECT_EQ(get(var("mv_eng2_n2_pct")), 60.0);
    EXPECT_FALSE(host.named("Turbine_N2_1"));

    // Taken over at a start from the N2 it shows (a windmilling relight), and given up when switched off.
    set(var("mv_eng1_n2_pct"), 15.0);
    send(key_eng1_starter_toggle);
    // From a standstill light-off takes more than 5 s, so passing it within 5 s shows that the
    // model began at 15 % and not at zero.
    frames(18 * 5);
    EXPECT_GT(n2(), model::light_off_n2_pct) << "lit from 15 % within seconds";
    // The starter is still engaged here, so a model that went on running would overwrite the 33 %
    // set next.
    engine_model(false);
    EXPECT_FALSE(zt6k::engine_model_on(host));
    set(var("mv_eng1_n2_pct"), 33.0);
    frames(10);
    EXPECT_EQ(n2(), 33.0);
}

TEST_F(EngineModel, nonsense_host_values_never_give_nonsense_engine_values) {
    fuelled();
    const double nan = std::nan("");
    set(var("mv_eng1_n2_pct"), nan);
    set(var("mv_throttle1_fraction"), nan);
    set(var("mv_eng1_egt_r"), INFINITY);
    set(var("mv_fuel_lb_per_gal"), -1);
    // The bad values are in place before the start, so the model takes them over as its starting
    // state.
    send(key_eng1_starter_toggle);
    frames(18 * 40);
    // isfinite refuses both NaN and infinity, in the values spoilt above and in those derived from
    // them.
    for (uint32_t v : {var("mv_eng1_n2_pct"), var("mv_eng1_n1_pct"), var("mv_eng1_egt_r"), var("mv_eng1_fuel_flow"),
                       var("mv_eng1_oil_press"), var("mv_eng1_oil_temp_r"), var("mv_fuel_lh1_level_raw"),
                       var("mv_fuel_total_weight")})
        EXPECT_TRUE(std::isfinite(host.vars().get(v))) << v;
    EXPECT_GT(n2(), model::light_off_n2_pct) << "and it still starts";
}

// What each engine and fuel event does to the host's variables, pinned ones left alone.
TEST(EngineEffects, each_event_moves_its_host_variables) {
    // All variables listed in `after` are first set to `start`; `after` then gives what each must
    // hold once the event is served.
    struct Case {
        uint32_t event;
        int32_t value;
        double start;
        std::vector<std::pair<uint32_t, double>> after;
    };
    // Lever positions are clamped to ±16384 and the fraction is position over 16384: -4096 gives
    // -0.25 and sets the reverser, while 99999 ends as 16384 and 1.0. The cut starts from 1
    // everywhere, so it must clear lever, fraction and reverser alike.
    const Case cases[] = {
        {key_eng1_starter_toggle, 0, 0.0, {{var("mv_eng1_starter"), 1.0}}},
        {key_eng2_starter_toggle, 0, 1.0, {{var("mv_eng2_starter"), 0.0}}},
        {key_eng1_fail_toggle, 0, 0.0, {{var("mv_eng1_failed"), 1.0}}},
        {key_eng2_fail_toggle, 1, 1.0, {{var("mv_eng2_failed"), 0.0}}},
        {key_eng1_fuel_on, 0, 0.0, {{var("mv_eng1_fuel_lever"), 1.0}}},
        {key_eng2_fuel_off, 0, 1.0, {{var("mv_eng2_fuel_lever"), 0.0}}},
        {key_eng1_fuel_valve_toggle, 0, 0.0, {{var("mv_eng1_fuel_valve"), 1.0}}},
        {key_eng2_fuel_valve_toggle, 0, 1.0, {{var("mv_eng2_fuel_valve"), 0.0}}},
        {key_throttle1_set, 8192, 0.0,
         {{var("mv_throttle1_lever"), 8192}, {var("mv_throttle1_fraction"), 0.5}, {var("mv_eng1_reverser"), 0.0}}},
        {key_throttle2_set, -4096, 0.0,
         {{var("mv_throttle2_lever"), -4096}, {var("mv_throttle2_fraction"), -0.25}, {var("mv_eng2_reverser"), 1.0}}},
        {key_throttle1_set, 99999, 0.0, {{var("mv_throttle1_lever"), 16384}, {var("mv_throttle1_fraction"), 1.0}}},
        {key_throttle2_set, -99999, 0.0, {{var("mv_throttle2_lever"), -16384}, {var("mv_throttle2_fraction"), -1.0}}},
        {key_throttle1_full, 0, 1.0, {{var("mv_throttle1_lever"), 16384}, {var("mv_throttle1_fraction"), 1.0}}},
        {key_throttle2_cut, 0, 1.0,
         {{var("mv_throttle2_lever"), 0}, {var("mv_throttle2_fraction"), 0.0}, {var("mv_eng2_reverser"), 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " value " << c.value);
        // A new host for each case, so no variable moved by an earlier event can make a later one
        // pass.
        zt6k::Host host;
        for (const auto& [id, _] : c.after) host.vars().set(id, c.start);
        host.service_key_event(KeyService::trigger, c.event, uint32_t(c.value));
        for (const auto& [id, expected] : c.after) EXPECT_EQ(host.vars().get(id), expected) << id;
        // The same event on pinned variables must leave them all at the start value.
        zt6k::Host pinned;
        for (const auto& [id, _] : c.after) pinned.vars().pin(id, c.start);
        pinned.service_key_event(KeyService::trigger, c.event, uint32_t(c.value));
        for (const auto& [id, _] : c.after) EXPECT_EQ(pinned.vars().get(id), c.start) << id;
    }
}

TEST(EngineEffects, tank_selectors_take_the_hosts_tank_codes) {
    const uint32_t sel1[] = {key_eng1_tank_sel_0, key_eng1_tank_sel_2, key_eng1_tank_sel_3, key_eng1_tank_sel_4,
                             key_eng1_tank_sel_5};
    const uint32_t sel2[] = {key_eng2_tank_sel_0, key_eng2_tank_sel_2, key_eng2_tank_sel_3, key_eng2_tank_sel_4,
                             key_eng2_tank_sel_5};
    // Paired by index with the two event lists above. Code 1 is absent.
    const int32_t codes[] = {0, 2, 3, 4, 5};
    zt6k::Host host;
    for (int i = 0; i < 5; ++i) {
        // Both selectors go back to 1, which none of these events sets, so even the event for code
        // 0 has to write something to pass.
        host.vars().set_int(var("mv_eng1_tank_sel"), 1);
        host.vars().set_int(var("mv_eng2_tank_sel"), 1);
        host.service_key_event(KeyService::trigger, sel1[i], 0);
        EXPECT_EQ(host.vars().get_int(var("mv_eng1_tank_sel")), codes[i]);
        // Checked before engine 2's own event is sent; afterwards the 1 would be gone.
        EXPECT_EQ(host.vars().get_int(var("mv_eng2_tank_sel")), 1) << "the other engine's selector stays";
        host.service_key_event(KeyService::trigger, sel2[i], 0);
        EXPECT_EQ(host.vars().get_int(var("mv_eng2_tank_sel")), codes[i]);
    }
}

} // namespace
