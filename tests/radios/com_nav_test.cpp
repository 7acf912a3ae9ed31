// The four VHF boxes: the host's BCD frequency on five drums, the knob halves
// sending their set's events only with the DC supply, and one state per box.
#include <string>
#include <vector>

#include "contract/key_events.h"
#include "module/host_vars.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "tests/radios/radio_bed.h"

namespace {

using namespace radio_bed;

// One row per VHF box. The frequency is held by reference, so its id is read when a test uses it,
// not when the table is built. The index into knob_events is also the click area number, so the
// order must stay as it is.
struct Box {
    std::string gauge;
    const MODULE_VAR& frequency;
    uint32_t knob_events[4]; // left up, left down, right up, right down
};

const Box boxes[] = {
    {com1, mv_com1_freq_bcd, {key_com1_left_inc, key_com1_left_dec, key_com1_right_inc, key_com1_right_dec}},
    {com2, mv_com2_freq_bcd, {key_com2_left_inc, key_com2_left_dec, 66440, key_com2_right_dec}},
    {nav1, mv_nav1_freq_bcd, {key_nav1_left_inc, key_nav1_left_dec, key_nav1_right_inc, key_nav1_right_dec}},
    {nav2, mv_nav2_freq_bcd, {key_nav2_left_inc, key_nav2_left_dec, key_nav2_right_inc, key_nav2_right_dec}},
};

class FreqBoxes : public RadioBed {
protected:
    void SetUp() override {
        RadioBed::SetUp();
        // A failed install ends the setup and the test body is skipped, so each test runs with all
        // four boxes present.
        for (const Box& b : boxes) ASSERT_TRUE(install(b.gauge));
    }
};

struct Shown {
    int32_t bcd;
    std::vector<double> positions; // the five drums; drum 5 at 0, 1, 2, 3 shows 0, 2, 5, 7
};

TEST_F(FreqBoxes, drums_settle_on_the_reported_frequency_on_every_box) {
    // The leading 1 is not in the BCD value; the four nibbles feed drums 2 to 5. For 0x1835 they
    // are 1, 8, 3 and 5, and the 5 sits at position 2 of the last strip.
    const Shown cases[] = {
        {0x1835, {1, 1, 8, 3, 2}}, // 118.35
        {0x1802, {1, 1, 8, 0, 1}}, // 118.02
        {0x3697, {1, 3, 6, 9, 3}}, // 136.97
        {0x0800, {1, 0, 8, 0, 0}}, // 108.00
        {0x1739, {1, 1, 7, 3, 0}}, // a hundredths nibble the strip lacks shows 0
    };
    for (const Shown& c : cases) {
        // A failure prints the value in decimal: 0x1835 appears as 6197.
        SCOPED_TRACE(c.bcd);
        for (const Box& b : boxes) host.vars().set_int(b.frequency.id, c.bcd);
        frames(60);
        for (const Box& b : boxes) EXPECT_EQ(drums(b.gauge, 5), c.positions) << b.gauge;
    }
}

// Drum index 2 is the units. From 5 down to 2 takes a single frame, while 2 to 3 goes in quarters,
// and the fifth frame shows that it stays there.
TEST_F(FreqBoxes, units_drum_jumps_down_and_rolls_one_digit_up) {
    set_int(mv_com1_freq_bcd.id, 0x1550);
    frames(60);
    set_int(mv_com1_freq_bcd.id, 0x1250);
    EXPECT_EQ(roll(com1, 2, 1), std::vector<double>{2.0});
    set_int(mv_com1_freq_bcd.id, 0x1350);
    EXPECT_EQ(roll(com1, 2, 5), (std::vector<double>{2.25, 2.5, 2.75, 3.0, 3.0}));
}

// Both boxes start at 113.90 and only NAV1 moves to 108.50, so drum state shared between them
// would show up on NAV2.
TEST_F(FreqBoxes, boxes_keep_their_own_drums) {
    set_int(mv_nav1_freq_bcd.id, 0x1390);
    set_int(mv_nav2_freq_bcd.id, 0x1390);
    frames(60);
    set_int(mv_nav1_freq_bcd.id, 0x0850);
    frames(60);
    EXPECT_EQ(drums(nav1, 5), (std::vector<double>{1, 0, 8, 5, 0}));
    EXPECT_EQ(drums(nav2, 5), (std::vector<double>{1, 1, 3, 9, 0}));
}

TEST_F(FreqBoxes, knob_halves_send_their_events_only_with_dc_supply) {
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.gauge);
        elec_dc_powered = 1;
        for (unsigned area = 0; area < 4; ++area) {
            EXPECT_EQ(click(b.gauge, area), 0);
            EXPECT_EQ(sent(), (Sent{{b.knob_events[area], 0}}));
        }
        elec_dc_powered = 0;
        for (unsigned area = 0; area < 4; ++area) {
            EXPECT_EQ(click(b.gauge, area), 0);
            host.hold(b.gauge, area, 3);
        }
        // Covers the clicks and holds of all four areas, since nothing was collected during the
        // loop.
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(FreqBoxes, a_held_knob_repeats_its_event_each_repeat) {
    elec_dc_powered = 1;
    // Area 2 is the third entry of COM2's row in boxes, so the number expected below must match
    // the one there.
    host.hold(com2, 2, 5);
    EXPECT_EQ(events(66440), 6u); // the press and five repeats
}

} // namespace
