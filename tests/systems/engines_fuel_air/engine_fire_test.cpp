// Engine fire through the host: the fire lights and bell, the throttle hold of
// a burning engine 1, extinguishing with both cocks shut, the engine-1 failure
// kept or given back, the engine-2 reset, and the reverser lights.
#include <ostream>

#include "instruments/central_warning.h"
#include "startup/failures.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/throttles.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

// Picture and light numbers here are passed to shown() for an installed gauge.
constexpr unsigned fire_picture = 0;
constexpr unsigned rev1_blue = 0, rev1_amber = 1, rev2_blue = 2, rev2_amber = 3;

class EngineFire : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        // A failed install is a fatal failure in SetUp, so the test body does not run on gauges
        // that are not there.
        for (const std::string& g : {fire_lh, fire_rh, extinct1, extinct2, reversers}) ASSERT_TRUE(install(g));
        all_buses(1);
    }
    double failed1() const { return get(var("mv_eng1_failed")); }
};

TEST_F(EngineFire, burning_engine1_rings_the_bell_and_is_held_at_35_percent_of_engine2) {
    set(var("mv_throttle1_lever"), 16384);
    set(var("mv_throttle2_lever"), 10000);
    // Lever 1 starts at full forward, far from its target, so the hold has to move it: 35 % of
    // lever 2 at 10000 is 3500.
    eng1_fire_state = 1;
    frames(1);
    EXPECT_TRUE(shown(fire_lh, fire_picture));
    EXPECT_EQ(warn_fire_bell_latch, 1);
    EXPECT_EQ(get(var("mv_throttle1_lever")), 3500);
    // Lever 1 already stands at 3500, so four frames in all must produce a single throttle event.
    // A hold that sent every frame would fail here.
    frames(3);
    EXPECT_EQ(events(key_throttle1_set), 1u) << "within 2 units nothing more is sent";
    set(var("mv_throttle2_lever"), -8000);
    // The share keeps the sign of lever 2: 0.35 times -8000 gives -2800.
    frames(1);
    EXPECT_EQ(get(var("mv_throttle1_lever")), -2800) << "in reverse too";
    // The fire itself keeps burning. Only the essential bus goes, and that alone must put out the
    // light and release the bell latch.
    elec_dc_ess_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(fire_lh, fire_picture)) << "a dead bus lights nothing";
    EXPECT_EQ(warn_fire_bell_latch, 0);
}

TEST_F(EngineFire, extinguishing_needs_the_discharge_and_both_cocks_and_fails_engine1_for_good) {
    eng1_fire_state = 1;
    frames(1);
    // The discharge is recorded by the click itself, before another frame runs.
    click(extinct1, 0);
    EXPECT_EQ(eng1_extinguisher_fired, 1);
    fuel_lh_hp_cock = 0;
    frames(2);
    EXPECT_EQ(eng1_fire_state, 1) << "one cock shut is not enough";
    fuel_lh_bp_cock = 0;
    frames(2);
    // Engine 1 ends in state 3 and not in 0. Engine 2, extinguished in the same way, goes back to
    // 0 and gets its bottle back.
    EXPECT_EQ(eng1_fire_state, 3);
    EXPECT_FALSE(shown(fire_lh, fire_picture));
    EXPECT_EQ(warn_fire_bell_latch, 0);
    EXPECT_EQ(failed1(), 1.0);
    set(var("mv_eng1_failed"), 0.0); // repaired by the host
    // The failure is written again within one frame, so clearing the host variable once does not
    // bring the engine back.
    frames(1);
    EXPECT_EQ(failed1(), 1.0);
}

TEST_F(EngineFire, extinguisher_works_only_on_a_fire_and_after_the_bus_was_live_once) {
    // The essential bus is still live from SetUp, so it is the ever-powered flag alone that blocks
    // this first click.
    elec_dc_ess_ever_powered = 0;
    eng2_fire_state = 1;
    click(extinct2, 0);
    EXPECT_EQ(eng2_extinguisher_fired, 0);
    elec_dc_ess_ever_powered = 1;
    elec_dc_ess_powered = 0;
    click(extinct2, 0);
    EXPECT_EQ(eng2_extinguisher_fired, 1) << "even on a dead bus once it has been live";
    // Both cocks shut together after the discharge, so a single frame is enough to put the fire
    // out and reset the bottle.
    fuel_rh_hp_cock = fuel_rh_bp_cock = 0;
    frames(1);
    EXPECT_EQ(eng2_fire_state, 0);
    EXPECT_EQ(eng2_extinguisher_fired, 0) << "engine 2's bottle is ready again";
    click(extinct1, 0);
    EXPECT_EQ(eng1_extinguisher_fired, 0) << "no fire on engine 1";
}

// The random failure of the failures panel holds engine 1 failed every frame;
// the fire light must not give the engine back meanwhile.
TEST_F(EngineFire, engine1_is_given_back_unless_a_failure_holds_it) {
    struct Case {
        uint8_t arm, random_arm, pick;
        bool given_back;
    };
    // Engine 1 stays failed when its own arm is 1, or when the random arm is 1 and the pick is 1.
    // Pick 2 or random arm 2 does not hold it.
    const Case cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 1, false}, {0, 1, 2, true}, {0, 2, 1, true}};
    for (const Case& c : cases) {
        // The casts matter: a uint8_t would be streamed as a character, not as a number.
        SCOPED_TRACE(testing::Message() << int(c.arm) << int(c.random_arm) << int(c.pick));
        fail_eng1_arm = c.arm;
        fail_random_arm = c.random_arm;
        fail_random_pick = c.pick;
        set(var("mv_eng1_failed"), 1.0);
        // Each case starts from a failed engine, so a result of 1.0 means the failure was left
        // standing and not carried over from the case before.
        frames(1);
        EXPECT_EQ(failed1(), c.given_back ? 0.0 : 1.0);
    }
}

TEST_F(EngineFire, fire_light_clicks_test_and_silence) {
    click(fire_lh, 0);
    frames(1);
    EXPECT_TRUE(shown(fire_lh, fire_picture)) << "test";
    EXPECT_EQ(warn_fire_bell_latch, 1);
    click(fire_rh, 0);
    frames(1);
    EXPECT_EQ(warn_fire_bell_latch, 1) << "ignored while the other side tests";
    // One click ends the test completely, which also proves that the ignored click on the right
    // left no test of its own running.
    click(fire_lh, 0);
    frames(1);
    EXPECT_FALSE(shown(fire_lh, fire_picture));
    EXPECT_EQ(warn_fire_bell_latch, 0);
    eng2_fire_state = 1;
    frames(1);
    EXPECT_EQ(warn_fire_bell_latch, 1);
    // The latch goes to 2 at once, without a frame in between.
    click(fire_lh, 0);
    EXPECT_EQ(warn_fire_bell_latch, 2) << "the dark side silences without a test";
    frames(1);
    EXPECT_FALSE(shown(fire_lh, fire_picture));
    // The fire moves from one engine to the other between two frames, so no frame sees both
    // engines without fire and the latch keeps its 2.
    eng1_fire_state = 1;
    eng2_fire_state = 0;
    frames(2);
    click(fire_lh, 0);
    frames(1);
    EXPECT_EQ(warn_fire_bell_latch, 2) << "the latch was never released, the silence holds";
}

TEST_F(EngineFire, reverser_lights_blue_then_amber_and_back) {
    set(var("mv_eng1_reverser"), 1.0);
    set(var("mv_eng2_reverser"), 1.0);
    frames(1);
    EXPECT_TRUE(shown(reversers, rev1_blue));
    EXPECT_FALSE(shown(reversers, rev1_amber));
    // 37 frames after the reverser came on, amber has replaced the first blue.
    frames(36);
    EXPECT_TRUE(shown(reversers, rev1_amber));
    EXPECT_TRUE(shown(reversers, rev2_amber));
    set(var("mv_eng1_reverser"), 0.0);
    frames(1);
    EXPECT_FALSE(shown(reversers, rev1_amber));
    EXPECT_TRUE(shown(reversers, rev1_blue));
    frames(36);
    EXPECT_FALSE(shown(reversers, rev1_blue));
    EXPECT_TRUE(shown(reversers, rev2_blue));
    eng1_extinguisher_fired = 1;
    set(var("mv_eng1_reverser"), 1.0);
    // Longer than the 37 frames that brought amber before, so a light that was merely late would
    // have shown by now.
    frames(40);
    EXPECT_FALSE(shown(reversers, rev1_blue)) << "a discharged engine 1 shows nothing";
    EXPECT_FALSE(shown(reversers, rev1_amber));
}

} // namespace
