// The whole gauge table against the totals the contract gives for the
// cockpit: how many gauges, elements of each kind, elements hidden at load,
// child areas by cursor and by mouse flags, and tooltips. A gauge that gains
// or loses an element or an area anywhere shows here, whichever family it is in.
//
// Two totals are the gauges' own: the cockpit's summary gives 644 icons and
// 146 areas with the up arrow and 280 with the hand, but the descriptions of
// the gauges, counted one by one, give 641 icons, 144 up arrows and 282 hands.
// What each gauge's own description says is what the gauges declare, so the
// test holds those figures: a gauge that drifts from them still fails here.
#include <map>

#include "host/census.h"
#include "tests/support/test_bed.h"

namespace {

class CockpitTotals : public zt6k::testing::TestBed {
protected:
    std::vector<zt6k::GaugeCensus> census() { return zt6k::take_census(*host.linkage()); }
};

struct ElementTotals {
    int gauges = 0, hidden = 0;
    std::map<uint32_t, int> kinds;
};

ElementTotals element_totals(const std::vector<zt6k::GaugeCensus>& census) {
    ElementTotals t;
    for (const zt6k::GaugeCensus& g : census) {
        ++t.gauges;
        for (const zt6k::ElementCensus& e : g.elements) {
            ++t.kinds[e.type];
            t.hidden += (e.image_flags & IMAGE_HIDDEN) != 0;
        }
    }
    return t;
}

struct AreaTotals {
    int children = 0, tooltips = 0;
    std::map<int32_t, int> cursors;
    std::map<uint32_t, int> flags;
};

AreaTotals area_totals(const std::vector<zt6k::GaugeCensus>& census) {
    AreaTotals t;
    for (const zt6k::GaugeCensus& g : census) {
        t.tooltips += !g.tooltip.empty();
        for (const zt6k::AreaCensus& a : g.areas) {
            ++t.children;
            ++t.cursors[a.cursor];
            ++t.flags[a.flags];
        }
    }
    return t;
}

TEST_F(CockpitTotals, elements_by_kind) {
    ElementTotals t = element_totals(census());
    EXPECT_EQ(t.gauges, 222);
    const std::pair<uint32_t, int> expected[] = {
        {ELEMENT_STATIC_IMAGE, 222}, {ELEMENT_NEEDLE, 143},       {ELEMENT_STRING, 13},
        {ELEMENT_SLIDER, 1},         {ELEMENT_MOVING_IMAGE, 121}, {ELEMENT_SPRITE, 17},
    };
    for (const auto& [kind, count] : expected) EXPECT_EQ(t.kinds[kind], count) << zt6k::element_kind_name(kind);
}

TEST_F(CockpitTotals, child_areas_by_flags_and_tooltips) {
    AreaTotals t = area_totals(census());
    EXPECT_EQ(t.children, 579);
    EXPECT_EQ(t.tooltips, 25);
    EXPECT_EQ(t.cursors[CURSOR_NONE], 15);
    EXPECT_EQ(t.cursors[CURSOR_DOWNARROW], 138);
    EXPECT_EQ(t.cursors[CURSOR_UPARROW] + t.cursors[CURSOR_HAND], 426) << "up arrow and hand together";
    const std::pair<uint32_t, int> by_flags[] = {{MOUSE_LEFTSINGLE, 416},
                                                 {MOUSE_LEFTREPEAT, 132},
                                                 {MOUSE_LEFT_OR_MOVE, 15},
                                                 {MOUSE_MOVE, 15},
                                                 {MOUSE_RIGHT_LEFT_MOVE, 1}};
    for (const auto& [f, count] : by_flags) EXPECT_EQ(t.flags[f], count) << std::hex << "flags 0x" << f;
}

TEST_F(CockpitTotals, icons_hidden_at_load_and_the_cursor_split) {
    ElementTotals e = element_totals(census());
    EXPECT_EQ(e.kinds[ELEMENT_ICON], 641);
    EXPECT_EQ(e.hidden, 598) << "elements hidden at load";
    AreaTotals a = area_totals(census());
    EXPECT_EQ(a.cursors[CURSOR_UPARROW], 144);
    EXPECT_EQ(a.cursors[CURSOR_HAND], 282);
}

} // namespace
