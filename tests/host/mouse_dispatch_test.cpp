// Mouse dispatch against a small gauge of our own with every kind of area, so
// each event's delivery rule is seen on its own: which flags reach which area,
// and what a hold sends frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "module/gauge_builder.h"
#include "host/host.h"

namespace {

// Builds a gauge with five mouse areas in memory, loads it into a host and records which events
// get through. Every area uses the same callback, bound to the area's index, which appends to one
// shared list and returns a number made from the index. The tests compare that list with what the
// host hands back. The list outlives each test, so SetUp empties it before loading the image and
// installing the gauge.
struct Received {
    int area;
    uint32_t flags;
};
std::vector<Received> received;

int32_t record(int area, uint32_t flags) {
    received.push_back({area, flags});
    // Starting at 10 keeps area 0's answer apart from a plain zero, and each area's answer differs
    // from the others.
    return 10 + area;
}

// The records point to the gauge header and the header points back into the records, so both are
// declared before either is defined. constinit makes the compiler reject the pair unless it can be
// initialised before any code runs.
extern GAUGEHDR probe_gauge;
extern gauge::Records<1, 5> probe_records;
constinit gauge::Records<1, 5> probe_records = gauge::records<1, 5>(
    &probe_records, &probe_gauge, {gauge::static_image(256, 0, 0, 0x3)},
    {
        gauge::AreaSpec{0, 0, 10, 10, CURSOR_HAND, MOUSE_LEFTSINGLE, gauge::area_callback<record, 0>},
        gauge::AreaSpec{10, 0, 10, 10, CURSOR_UPARROW, MOUSE_LEFTREPEAT, gauge::area_callback<record, 1>},
        gauge::AreaSpec{20, 0, 10, 10, CURSOR_NONE, MOUSE_MOVE, gauge::area_callback<record, 2>},
        gauge::AreaSpec{30, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT_OR_MOVE, gauge::area_callback<record, 3>},
        gauge::AreaSpec{40, 0, 10, 10, CURSOR_HAND, MOUSE_RIGHT_LEFT_MOVE, gauge::area_callback<record, 4>},
    });
constinit GAUGEHDR probe_gauge = {800, "probe", probe_records.index.root, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 50, probe_records.rects, nullptr, 0};

IMPORT_TABLE probe_imports = {{{0x0F, nullptr}, {0, nullptr}}};
GAUGESLINKAGE probe_linkage = {0x13, nullptr, nullptr, 0, 0, 0x900, {&probe_gauge}};

class MouseDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        received.clear();
        // The image has to be loaded first, because install looks the gauge up by name.
        host.load_image(&probe_imports, &probe_linkage);
        ASSERT_TRUE(host.install("probe"));
    }
    zt6k::Host host;
};

TEST_F(MouseDispatch, each_event_reaches_only_areas_whose_flags_hold_its_bit) {
    struct Case {
        const char* event;
        uint32_t flags;
        // One entry per area, in the order of probe_records. Area 1 asks for repeats and still
        // takes the single click, but area 0, which asks for the click, takes no repeats.
        bool reaches[5];
    } cases[] = {
        {"click", MOUSE_LEFTSINGLE, {true, true, false, true, true}},
        {"repeat", MOUSE_LEFTREPEAT, {false, true, false, false, false}},
        {"move", MOUSE_MOVE, {false, false, true, true, true}},
        {"right click", MOUSE_RIGHTSINGLE, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        for (unsigned area = 0; area < 5; ++area) {
            received.clear();
            auto r = host.mouse_event("probe", area, c.flags);
            EXPECT_EQ(r.has_value(), c.reaches[area]) << c.event << " on area " << area;
            if (r) {
                EXPECT_EQ(*r, static_cast<int32_t>(10 + area)) << "the callback's result is handed back";
                // An assertion that stops the test, since the next line reads the first entry.
                ASSERT_EQ(received.size(), 1u);
                EXPECT_EQ(received[0].flags, c.flags) << "the callback sees the event's own flags";
            }
        }
    }
}

TEST_F(MouseDispatch, a_hold_presses_once_then_repeats_every_frame) {
    host.hold("probe", 1, 4);
    // A hold of 4 frames is one press and 4 repeats, 5 events in all; the press uses no frame, so
    // the frame count ends at 4.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].flags, MOUSE_LEFTSINGLE);
    for (size_t i = 1; i < received.size(); ++i) EXPECT_EQ(received[i].flags, MOUSE_LEFTREPEAT);
    EXPECT_EQ(host.frame(), 4u);
}

TEST_F(MouseDispatch, removed_gauges_and_missing_areas_take_nothing) {
    // The areas are numbered 0 to 4, so 5 is the first one past the end.
    EXPECT_FALSE(host.click("probe", 5).has_value());
    EXPECT_EQ(host.child_area_count("probe"), 5u);
    host.remove("probe");
    EXPECT_FALSE(host.click("probe", 0).has_value());
    EXPECT_TRUE(received.empty());
}

} // namespace
