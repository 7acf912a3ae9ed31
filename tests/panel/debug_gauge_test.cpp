// The debug read-out, end to end through the host: strings formatted into the
// host's text buffers, the page flip and its key event.
#include "contract/key_events.h"
#include "tests/support/test_bed.h"

namespace {

class DebugGauge : public zt6k::testing::TestBed {
protected:
    const std::string g = "testgauge2k";
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(g));
    }
};

TEST_F(DebugGauge, first_page_shows_flap_angle_vrf_weight_and_zero) {
    set(907, 12.5);
    frames(1);
    EXPECT_EQ(value(g, 0), 12.5);
    EXPECT_EQ(text(g, 0), "12.500") << "the text keeps what fits six characters";
    EXPECT_EQ(value(g, 1), 131.0);
    EXPECT_EQ(text(g, 1), "131.00");
    EXPECT_EQ(value(g, 2), 0.0);
    EXPECT_EQ(text(g, 2), "0.0000");
    EXPECT_EQ(value(g, 3), 0.0);
}

TEST_F(DebugGauge, long_values_are_cut_to_the_box_and_returned_whole) {
    set(907, -123456.789);
    frames(1);
    EXPECT_EQ(value(g, 0), -123456.789);
    EXPECT_EQ(text(g, 0), "-12345");
}

TEST_F(DebugGauge, each_click_sends_the_toggle_event_and_flips_the_page) {
    set(907, 12.5);
    EXPECT_EQ(click(g, 0), 0);
    ASSERT_EQ(host.key_events().size(), 1u);
    EXPECT_EQ(host.key_events()[0].id, key_debug_toggle);
    EXPECT_EQ(host.key_events()[0].value, 0u);
    EXPECT_EQ(host.key_events()[0].service, zt6k::KeyService::trigger);
    frames(1);
    // Second page: ground power on bus, the two right fuel-temperature tests, the active warning code.
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(value(g, i), 0.0) << i;
    EXPECT_EQ(text(g, 0), "0.0000");

    click(g, 0);
    frames(1);
    EXPECT_EQ(value(g, 0), 12.5);
    EXPECT_EQ(events(key_debug_toggle), 2u);
}

TEST_F(DebugGauge, icon_stays_hidden_background_shown_and_only_clicks_reach_the_area) {
    frames(3);
    EXPECT_FALSE(shown(g, 4));
    EXPECT_TRUE(shown(g, 5));
    EXPECT_FALSE(host.hover(g, 0).has_value());
    EXPECT_FALSE(host.right_click(g, 0).has_value());
    EXPECT_TRUE(host.key_events().empty());
}

} // namespace
