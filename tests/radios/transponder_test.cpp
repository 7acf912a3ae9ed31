// The transponder box: the host's octal code on four eight-position drums and
// the eight knob halves, which work whatever the supplies.
#include <vector>

#include "contract/key_events.h"
#include "tests/radios/radio_bed.h"

namespace {

using namespace radio_bed;

constexpr uint32_t xpdr_code = var("mv_xpdr_code");

class Transponder : public RadioBed {
protected:
    void SetUp() override {
        RadioBed::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test reads drums of a
        // gauge that did not install.
        ASSERT_TRUE(install(transponder));
    }
};

TEST_F(Transponder, drums_settle_on_the_squawk_code) {
    const std::pair<int32_t, std::vector<double>> cases[] = {
        {0x7700, {7, 7, 0, 0}},
        {0x1200, {1, 2, 0, 0}},
        {0x4561, {4, 5, 6, 1}},
    };
    for (const auto& [code, shown] : cases) {
        SCOPED_TRACE(code);
        set_int(xpdr_code, code);
        // The drums roll on from the previous case. At a quarter of a digit a frame, seven digits
        // take about 28 frames, so 40 leave time to settle.
        frames(40);
        EXPECT_EQ(drums(transponder, 4), shown);
    }
}

TEST_F(Transponder, a_digit_rolls_over_the_top_of_its_strip_both_ways) {
    set_int(xpdr_code, 0x0007);
    frames(40);
    set_int(xpdr_code, 0x0000);
    // Position 8 is 0 again at the top of the strip, so the drum passes 8.0 before returning to
    // 0.0. Downwards it enters from the top at 7.9, and the last step from 7.15 stops at 7.0.
    EXPECT_EQ(roll(transponder, 3, 5), (std::vector<double>{7.25, 7.5, 7.75, 8.0, 0.0}));
    set_int(xpdr_code, 0x0007);
    EXPECT_EQ(roll(transponder, 3, 5), (std::vector<double>{7.9, 7.65, 7.4, 7.15, 7.0}));
}

TEST_F(Transponder, knob_halves_send_their_digit_events_with_every_bus_dead) {
    const uint32_t expected[] = {key_xpdr_digit1_inc, key_xpdr_digit1_dec, key_xpdr_digit2_inc, key_xpdr_digit2_dec,
                                 key_xpdr_digit3_inc, key_xpdr_digit3_dec, key_xpdr_digit4_inc, key_xpdr_digit4_dec};
    for (unsigned area = 0; area < 8; ++area) {
        EXPECT_EQ(click(transponder, area), 0);
        // sent() also empties the record, so each comparison sees one click's event and a second
        // event would fail it.
        EXPECT_EQ(sent(), (Sent{{expected[area], 0}})) << area;
    }
    host.hold(transponder, 6, 4);
    EXPECT_EQ(events(key_xpdr_digit4_inc), 5u);
}

} // namespace
