// The throttle quadrant through the host: the eleven zones of each lever, the
// lever pictures from the host positions, the HP and LP cocks driving the host
// fuel lever, and the throttle read-out with its display window and OFF mode.
#include <ostream>

#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/throttles.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

// Lever elements: lever, forward knob, reverse knob per engine.
constexpr unsigned lever1 = 0, forward1 = 1, reverse1 = 2, lever2 = 3;
// These are picture elements and not click zones: zone 1 of an LP cock shuts it, while its shut
// picture is element 0.
constexpr unsigned hp_open = 0, hp_shut = 1, bp_shut = 0;
constexpr unsigned off_caption = 6;

class Throttles : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        for (const std::string& g : {throttles, hp_left, hp_right, bp_left, bp_right, read_out}) ASSERT_TRUE(install(g));
    }
    void levers(double l1, double l2) {
        set(var("mv_throttle1_lever"), l1);
        set(var("mv_throttle2_lever"), l2);
    }
    void fractions(double f1, double f2) {
        set(var("mv_throttle1_fraction"), f1);
        set(var("mv_throttle2_fraction"), f2);
    }
    // Each engine has three drums, elements 0 to 2 and 3 to 5, hundreds first, so 0, 8 and 7 read
    // as 87.
    int digits(int engine) const {
        const unsigned first = engine == 1 ? 0 : 3;
        return static_cast<int>(value(read_out, first, 1) * 100 + value(read_out, first + 1, 1) * 10 +
                                value(read_out, first + 2, 1));
    }
    // True only when all six digits are visible. A false result therefore means that at least one
    // is hidden, not that each of them is.
    bool digits_shown() const {
        for (unsigned i = 0; i < 6; ++i)
            if (!shown(read_out, i)) return false;
        return true;
    }
};

TEST_F(Throttles, every_zone_sends_its_event_each_click) {
    // These are nine tenths down to one tenth of 16384, rounded to whole numbers: 0.9 gives
    // 14745.6 and is sent as 14746, 0.1 gives 1638.4 and is sent as 1638.
    const uint32_t set_values[] = {14746, 13107, 11469, 9830, 8192, 6554, 4915, 3277, 1638};
    for (int engine = 0; engine < 2; ++engine) {
        const uint32_t full = engine == 0 ? key_throttle1_full : key_throttle2_full;
        const uint32_t set_ev = engine == 0 ? key_throttle1_set : key_throttle2_set;
        const uint32_t cut = engine == 0 ? key_throttle1_cut : key_throttle2_cut;
        for (unsigned zone = 0; zone < 11; ++zone) {
            SCOPED_TRACE(zone);
            host.clear_key_events();
            // Engine 2's zones follow the eleven of engine 1, so its zone 3 is click zone 14. The
            // second click finds the lever already there and must still send.
            click(throttles, engine * 11 + zone);
            click(throttles, engine * 11 + zone);
            const uint32_t expected = zone == 0 ? full : zone == 10 ? cut : set_ev;
            ASSERT_EQ(events(expected), 2u) << "sent on every click, also where the lever stands";
            // Full and cut carry no position, so their value is 0. Zones 1 to 9 use the table,
            // shifted by one because zone 0 is not in it.
            EXPECT_EQ(host.key_events().front().value, zone == 0 || zone == 10 ? 0u : set_values[zone - 1]);
        }
    }
}

TEST_F(Throttles, lever_pictures_follow_the_host_levers) {
    struct Case {
        double lever, offset;
        bool reverse;
    };
    // The offset is 164 x (1 - |lever| / 16384): 8192 gives 82 and -4000 gives 123.96, expected as
    // 124. Values beyond 16384 either way stop at 0, and a lever at 0 counts as forward.
    const Case cases[] = {{16384, 0, false}, {0, 164, false}, {8192, 82, false}, {-16384, 0, true},
                          {-4000, 124, true}, {30000, 0, false}, {-30000, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lever);
        levers(c.lever, c.lever);
        frames(1);
        EXPECT_EQ(value(throttles, lever1, 1), c.offset) << "offset stays within 0..164";
        EXPECT_EQ(value(throttles, lever2, 1), c.offset);
        EXPECT_EQ(shown(throttles, forward1), !c.reverse);
        EXPECT_EQ(shown(throttles, reverse1), c.reverse);
    }
}

TEST_F(Throttles, engine1_lever_follows_engine2_while_burning_and_idles_once_extinguished) {
    // The two engines get opposite signs and different sizes, so each check shows which engine a
    // picture was taken from.
    levers(-2000, 16384);
    eng1_fire_burning = 1;
    fractions(-0.1, 0.5);
    frames(1);
    EXPECT_EQ(value(throttles, lever1, 1), 0);
    EXPECT_TRUE(shown(throttles, reverse1)) << "the knob stays with lever 1's own sign";
    // Engine 1's own fraction of -0.1 would read 10, so 50 can come only from engine 2.
    EXPECT_EQ(digits(1), 50);
    eng1_fire_burning = 0;
    // Neither the levers nor the fractions change here, so the move to idle and the 0 come from
    // the fire state alone.
    eng1_extinguisher_fired = 1;
    frames(1);
    EXPECT_EQ(value(throttles, lever1, 1), 164);
    EXPECT_EQ(digits(1), 0);
}

TEST_F(Throttles, host_fuel_lever_opens_only_with_both_cocks_open) {
    frames(1);
    EXPECT_EQ(get(var("mv_eng1_fuel_lever")), 1.0) << "both cocks open at load";
    click(bp_left, 1); // LP shut
    frames(1);
    EXPECT_EQ(get(var("mv_eng1_fuel_lever")), 0.0);
    EXPECT_TRUE(shown(bp_left, bp_shut));
    // Clearing the list makes the counts below cover only the reaction to the outside change,
    // without the event from shutting the cock.
    host.clear_key_events();
    set(var("mv_eng1_fuel_lever"), 1.0); // switched on from outside
    frames(2);
    EXPECT_EQ(events(key_eng1_fuel_on), 0u);
    EXPECT_EQ(events(key_eng1_fuel_off), 1u) << "and off again on the next frame";
    click(bp_left, 0);
    frames(1);
    EXPECT_EQ(get(var("mv_eng1_fuel_lever")), 1.0);
    // The LP cock is open again, so the HP cock is now the only one that can hold the fuel lever
    // off.
    click(hp_left, 0);
    frames(1);
    EXPECT_EQ(fuel_lh_hp_cock, 0);
    EXPECT_EQ(get(var("mv_eng1_fuel_lever")), 0.0);
    EXPECT_TRUE(shown(hp_left, hp_shut));
    EXPECT_FALSE(shown(hp_left, hp_open));
    EXPECT_EQ(get(var("mv_eng2_fuel_lever")), 1.0) << "the other engine is untouched";
}

TEST_F(Throttles, read_out_truncates_every_digit) {
    // 0.999 separates truncation from rounding, which would give 100, and -0.4 shows that the sign
    // is dropped.
    const std::pair<double, int> cases[] = {{1.0, 100}, {0.87, 87}, {-0.4, 40}, {0.999, 99}, {0.0, 0}};
    for (auto [f, reads] : cases) {
        SCOPED_TRACE(f);
        fractions(f, f);
        frames(1);
        EXPECT_EQ(digits(1), reads);
        EXPECT_EQ(digits(2), reads);
    }
}

TEST_F(Throttles, read_out_shows_for_two_seconds_after_a_whole_percent_change) {
    // Values already present on the first frame are the starting point and do not open the window;
    // only a later change does.
    fractions(0.5, 0.5);
    frames(3);
    EXPECT_FALSE(digits_shown());
    fractions(0.505, 0.5);
    frames(3);
    EXPECT_FALSE(digits_shown()) << "less than a whole percent";
    fractions(0.52, 0.5);
    frames(2);
    EXPECT_TRUE(digits_shown());
    frames(30);
    // The window lasts two seconds, 36 ticks at 18 a second. The second move comes after about 30
    // of them, so digits still visible 30 frames later prove the restart.
    fractions(0.60, 0.5); // moved again: the window starts over
    frames(30);
    EXPECT_TRUE(digits_shown());
    frames(10);
    EXPECT_FALSE(digits_shown());
}

TEST_F(Throttles, read_out_switched_off_shows_its_caption_then_nothing) {
    click(read_out, 0);
    frames(2);
    EXPECT_TRUE(shown(read_out, off_caption));
    fractions(0.3, 0.3);
    // Forty frames outlast the 36-tick window, so the caption must be gone and the move made while
    // off must not have opened the digits.
    frames(40);
    EXPECT_FALSE(shown(read_out, off_caption));
    EXPECT_FALSE(digits_shown()) << "moves are seen, nothing shown";
    // No lever moves here: switching on opens the window by itself, and it closes again after the
    // usual time.
    click(read_out, 0);
    frames(1);
    EXPECT_TRUE(digits_shown()) << "switched on: the digits at once";
    frames(40);
    EXPECT_FALSE(digits_shown());
}

// Switched back on in the frame a move is seen: the read-out must still open.
TEST_F(Throttles, read_out_switched_on_during_a_move_still_shows) {
    click(read_out, 0);
    frames(40);
    // This extra frame fixes where the sampling stands, so that the move and the click below are
    // both met in the same following frame.
    frames(1); // a sample is taken
    fractions(0.4, 0.4);
    click(read_out, 0);
    frames(1);
    EXPECT_TRUE(digits_shown());
    frames(40);
    EXPECT_FALSE(digits_shown());
    // A further move after the window has closed shows that switching on during a move did not
    // leave the read-out stuck.
    fractions(0.6, 0.4);
    frames(2);
    EXPECT_TRUE(digits_shown()) << "and keeps working afterwards";
}

} // namespace
