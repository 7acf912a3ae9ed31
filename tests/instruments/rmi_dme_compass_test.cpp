// The RMIs, the DME indicator and the compass through the host on the
// network's supply: pointer values by relative bearing, parking on a
// localizer, the ADF 2 radial from the calculator, the DME shutter, the
// compass card and the ATC toggle.
#include <algorithm>

#include "host/effects/effects.h"
#include "contract/key_events.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;

// Sets bearings, distances and headings as host variables, runs a frame or two and compares the
// pointers, drums and cards with worked values. All four instruments are installed on the powered
// network, so a test can also take the AC away and see what falls back and what stays. The last
// test reads the gauges' element records instead of their drawn values.
constexpr unsigned pointer_1 = 0, pointer_2 = 1, card = 2;
constexpr unsigned dme2_label = 0, shutter = 2, dme_hundreds = 3, dme_tens = 4, dme_units = 5;

class NavInstruments : public PoweredCockpit {
protected:
    void SetUp() override {
        PoweredCockpit::SetUp();
        for (const std::string& g : {vor, adf, dme, compass}) ASSERT_TRUE(install(g)) << g;
    }
};

// The bearing variables are already relative, so the heading of 42 turns the card only: 45 - 90 =
// -45, shown as 315, and 200 - 90 = 110.
TEST_F(NavInstruments, pointers_stand_at_the_relative_bearing_less_ninety) {
    set(var("mv_heading_deg"), 42);
    const struct { double bearing, pointer; } cases[] = {{45, 315}, {200, 110}, {90, 0}};
    for (const auto& c : cases) {
        set(var("mv_vor1_bearing"), c.bearing);
        set(var("mv_adf1_bearing"), c.bearing);
        frames(1);
        EXPECT_EQ(value(vor, pointer_1), c.pointer) << c.bearing;
        EXPECT_EQ(value(adf, pointer_1), c.pointer) << c.bearing;
    }
    EXPECT_EQ(value(vor, card, 2), 42);
    // Unanswered, the radial reads 0 and the host notes the expression.
    const auto& unknown = host.unknown_expressions();
    EXPECT_NE(std::find(unknown.begin(), unknown.end(), "(A:ADF Radial:2,radians)"), unknown.end());
    // The calculator answers in radians: pi / 2 is 90 degrees, which puts the pointer at 0. The
    // conversion is why the check allows a small tolerance.
    host.set_calculator("(A:ADF Radial:2,radians)", 1.5707963267948966);
    set(var("mv_vor2_bearing"), 200);
    set_int(var("mv_nav1_flags"), 0x80);
    frames(1);
    EXPECT_NEAR(value(adf, pointer_2), 0, 1e-5);
    EXPECT_EQ(value(vor, pointer_1), 0) << "parked on a localizer";
    EXPECT_EQ(value(vor, pointer_2), 110);
    lose_ac();
    set(var("mv_heading_deg"), 90);
    frames(1);
    // This pointer stood at 110 before the loss, so 0 shows that it fell back.
    EXPECT_EQ(value(vor, pointer_2), 0);
    EXPECT_EQ(value(vor, card, 2), 42) << "the card stays where it was";
}

TEST_F(NavInstruments, dme_indicator_counts_its_own_source_and_shutters_without_one) {
    set(var("mv_dme1_distance_nm"), 123.0);
    set(var("mv_dme2_distance_nm"), -1.0);
    frames(2);
    EXPECT_FALSE(shown(dme, shutter));
    EXPECT_EQ(value(dme, dme_hundreds, 1), 1);
    EXPECT_EQ(value(dme, dme_tens, 1), 2);
    EXPECT_EQ(value(dme, dme_units, 1), 3);
    // The click swaps DME 1 at 123 for DME 2 at -1. The label changes on the first frame, the
    // shutter on the second, and the units drum returns from 3 to 0.
    click(dme, 0);
    frames(1);
    EXPECT_TRUE(shown(dme, dme2_label));
    EXPECT_FALSE(shown(dme, shutter)) << "the shutter follows from the next frame on";
    frames(1);
    EXPECT_TRUE(shown(dme, shutter));
    EXPECT_EQ(value(dme, dme_units, 1), 0);
}

TEST_F(NavInstruments, compass_card_runs_against_the_heading_and_its_face_toggles_atc) {
    // The strip stands at 360 less the heading, so 90 gives 270. Headings outside the circle, 400
    // and -5, both give 0 and are not wrapped.
    const struct { double heading, strip; } cases[] = {{0, 360}, {90, 270}, {400, 0}, {-5, 0}};
    for (const auto& c : cases) {
        set(var("mv_compass_heading"), c.heading);
        frames(1);
        EXPECT_EQ(value(compass, 0), c.strip) << c.heading;
    }
    click(compass, 0);
    EXPECT_TRUE(host.window_open(zt6k::host_atc_window));
    click(compass, 0);
    EXPECT_FALSE(host.window_open(zt6k::host_atc_window));
    // These must be ASSERTs, because the next check indexes the first entry of each log.
    ASSERT_EQ(events(key_atc_on), 1u);
    ASSERT_EQ(events(key_atc_off), 1u);
    // The + 1 allows both events to carry the same frame number, as no frame is run between the
    // two clicks.
    EXPECT_LT(host.key_events(key_atc_on)[0].frame, host.key_events(key_atc_off)[0].frame + 1);
}

TEST_F(NavInstruments, rmi_pointers_are_eased_by_the_host_and_the_compass_failure_acts_on_the_card) {
    for (const std::string& g : {vor, adf}) {
        for (unsigned p : {pointer_1, pointer_2}) {
            ELEMENT_HEADER* e = host.element(g, p);
            // The type has to be confirmed before the cast below, which is only valid for a needle
            // record.
            ASSERT_EQ(e->element_type, static_cast<uint32_t>(ELEMENT_NEEDLE)) << g << " " << p;
            EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE_REC*>(e)->max_speed, 6) << g << " " << p;
        }
    }
    // The card has a single failure entry, and the entry after it has key 0; the list on the face
    // starts with key 0.
    const FAILURE_RECORD* card_failures = host.element(compass, 0)->failure_list;
    EXPECT_EQ(card_failures[0].key, 12u);
    EXPECT_EQ(card_failures[0].action, 1u);
    EXPECT_EQ(card_failures[1].key, 0u);
    EXPECT_EQ(host.element(compass, 1)->failure_list[0].key, 0u) << "the face carries no failure";
}

} // namespace
