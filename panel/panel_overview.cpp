// The panel strip and the cockpit overview.
//
// `vormelik panel_display` is a thin strip across the top of the main panel:
// moving the mouse over it brings up the overview window. `vormelik
// panel_overview` is a clickable picture of the whole cockpit: the region under
// the mouse is highlighted and a click on it switches that panel's window(s).
// In normal use the overview is a pop-up that closes itself after a choice; a
// right click on the strip makes it an ordinary window that stays until its
// close area is clicked, and stops hovering from bringing it up.
//
// Owns `panel_overview_mode` and `panel_overview_highlight`; reads and writes
// `panel_atc_on` (the overview's ATC button, shared with the compass face).
#include <array>

#include "panel/panel_toggles.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "contract/key_events.h"
#include "contract/panel_windows.h"

namespace {

// 2 at load (the overview has not been brought up yet), 0 normal (pop-up),
// 10 manual (set by a right click on the strip).
uint8_t panel_overview_mode = 2;
// Region of the overview under the mouse, 0 none, 1..8 (see OverviewRegion).
uint8_t panel_overview_highlight = 0;

constexpr uint8_t overview_mode_normal = 0;
constexpr uint8_t overview_mode_at_load = 2;
constexpr uint8_t overview_mode_manual = 10;

enum OverviewRegion : uint8_t {
    region_none,
    region_electrical,
    region_hyd_servos,
    region_pedestal,
    region_fuel,
    region_tadg_batt,
    region_upper2,
    region_upper3,
    region_gear_ind,
    region_count = region_gear_ind,
};

// ------------------------------------------------------------ element records

constexpr uint32_t pic_panel_strip = 3020;
constexpr uint32_t pic_overview = 3021;
constexpr uint32_t pic_overview_highlight_first = 3022; // one per region, in region order

// Elements 0..7: the highlight of regions 1..8, hidden at load; element 8: the cockpit picture.
constexpr std::array<gauge::ElementSpec, region_count + 1> overview_elements() {
    std::array<gauge::ElementSpec, region_count + 1> e{};
    const int32_t at[region_count][2] = {{20, 20},  {150, 20}, {200, 250}, {420, 20},
                                         {20, 90},  {150, 90}, {150, 140}, {420, 90}};
    for (unsigned r = 0; r < region_count; ++r)
        e[r] = gauge::icon(pic_overview_highlight_first + r, at[r][0], at[r][1], gauge::image::lamp);
    e[region_count] = gauge::static_image(pic_overview, 0, 0, gauge::image::plain);
    return e;
}

// ---------------------------------------------------------------- mouse areas

enum class AreaRole : uint8_t {
    region,         // hover highlights a region; a click switches its window(s), then pops the overview down
    clear,          // hover only: the mouse has left every region
    window_button,  // a click toggles one window, then pops the overview down
    atc_button,     // a click switches ATC, then pops the overview down
    close_button,   // a click closes the overview
};

struct OverviewArea {
    int32_t x, y, width, height;
    AreaRole role;
    OverviewRegion region;
    uint32_t first;  // window idents switched by a click
    uint32_t second; // 0: a single window
};

constexpr OverviewArea overview_areas[] = {
    {20, 20, 120, 60, AreaRole::region, region_electrical, panel_win_electrical, 0},
    {150, 20, 80, 60, AreaRole::region, region_hyd_servos, panel_win_hyd_servos_1, panel_win_hyd_servos_2},
    {240, 20, 80, 60, AreaRole::region, region_hyd_servos, panel_win_hyd_servos_1, panel_win_hyd_servos_2},
    {330, 20, 80, 60, AreaRole::region, region_hyd_servos, panel_win_hyd_servos_1, panel_win_hyd_servos_2},
    {200, 250, 60, 100, AreaRole::region, region_pedestal, panel_win_pedestal, 0},
    {270, 250, 60, 100, AreaRole::region, region_pedestal, panel_win_pedestal, 0},
    {340, 250, 60, 50, AreaRole::region, region_pedestal, panel_win_pedestal, 0},
    {420, 20, 100, 60, AreaRole::region, region_fuel, panel_win_fuel, 0},
    {20, 90, 100, 40, AreaRole::region, region_tadg_batt, panel_win_tadg_batt_1, panel_win_tadg_batt_2},
    {150, 90, 180, 40, AreaRole::region, region_upper2, panel_win_upper2, 0},
    {150, 140, 180, 40, AreaRole::region, region_upper3, panel_win_upper3, 0},
    {420, 90, 100, 40, AreaRole::region, region_gear_ind, panel_win_gear_ind, 0},
    {270, 350, 60, 40, AreaRole::region, region_pedestal, panel_win_pedestal, 0},
    // The gaps around the regions: passing over them takes the highlight away.
    {0, 0, 539, 20, AreaRole::clear, region_none, 0, 0},
    {0, 20, 20, 380, AreaRole::clear, region_none, 0, 0},
    {140, 20, 10, 60, AreaRole::clear, region_none, 0, 0},
    {230, 20, 10, 60, AreaRole::clear, region_none, 0, 0},
    {320, 20, 10, 60, AreaRole::clear, region_none, 0, 0},
    {410, 20, 10, 130, AreaRole::clear, region_none, 0, 0},
    {520, 20, 19, 380, AreaRole::clear, region_none, 0, 0},
    {20, 80, 500, 10, AreaRole::clear, region_none, 0, 0},
    {120, 90, 30, 90, AreaRole::clear, region_none, 0, 0},
    {20, 180, 500, 70, AreaRole::clear, region_none, 0, 0},
    {140, 250, 60, 50, AreaRole::clear, region_none, 0, 0},
    {400, 250, 120, 150, AreaRole::clear, region_none, 0, 0},
    {140, 390, 260, 10, AreaRole::clear, region_none, 0, 0},
    {20, 300, 50, 40, AreaRole::window_button, region_none, panel_win_clock, 0},
    {80, 300, 50, 40, AreaRole::atc_button, region_none, 0, 0},
    {20, 350, 50, 40, AreaRole::window_button, region_none, panel_win_failures, 0},
    {80, 350, 50, 40, AreaRole::window_button, region_none, panel_win_gps, 0},
    {489, 0, 50, 20, AreaRole::close_button, region_none, 0, 0},
};
constexpr size_t overview_area_count = std::size(overview_areas);
static_assert(overview_area_count == 31);

constexpr std::array<gauge::AreaSpec, overview_area_count> overview_area_specs() {
    std::array<gauge::AreaSpec, overview_area_count> specs{};
    for (size_t i = 0; i < overview_area_count; ++i) {
        const OverviewArea& a = overview_areas[i];
        switch (a.role) {
        case AreaRole::region: specs[i] = gauge::area(a.x, a.y, a.width, a.height, CURSOR_HAND, MOUSE_LEFT_OR_MOVE); break;
        case AreaRole::clear: specs[i] = gauge::area(a.x, a.y, a.width, a.height, CURSOR_NONE, MOUSE_MOVE); break;
        default: specs[i] = gauge::area(a.x, a.y, a.width, a.height, CURSOR_HAND, MOUSE_LEFTSINGLE); break;
        }
    }
    return specs;
}

// ------------------------------------------------------------ mouse callbacks

// Moving over the strip brings the overview up, unless the pilot has made it
// a manual window; a right click makes it one, a left click undoes that.
int32_t strip_mouse(int, uint32_t flags) {
    if (flags & MOUSE_MOVE) {
        if (panel_overview_mode != overview_mode_manual) {
            host::trigger_key_event(key_panel_window_open, panel_win_overview);
            if (panel_overview_mode == overview_mode_at_load) panel_overview_mode = overview_mode_normal;
        }
    }
    if (flags & MOUSE_RIGHTSINGLE) panel_overview_mode = overview_mode_manual;
    if ((flags & MOUSE_LEFTSINGLE) && panel_overview_mode == overview_mode_manual)
        panel_overview_mode = overview_mode_normal;
    return 0;
}

void toggle_windows(uint32_t first, uint32_t second) {
    host::trigger_key_event(key_panel_window_toggle, first);
    if (second) host::trigger_key_event(key_panel_window_toggle, second);
}

// After a choice the pop-up overview goes away; a manual one, or the overview
// before it was ever brought up from the strip, stays.
void finish_choice() {
    if (panel_overview_mode == overview_mode_normal)
        host::trigger_key_event(key_panel_window_close, panel_win_overview);
    panel_overview_highlight = region_none;
}

int32_t overview_mouse(int area, uint32_t flags) {
    const OverviewArea& a = overview_areas[area];
    const bool moved = (flags & MOUSE_MOVE) != 0;
    const bool clicked = (flags & MOUSE_LEFTSINGLE) != 0;
    switch (a.role) {
    case AreaRole::region:
        if (moved) panel_overview_highlight = a.region;
        if (clicked) {
            toggle_windows(a.first, a.second);
            finish_choice();
        }
        break;
    case AreaRole::clear:
        if (moved) panel_overview_highlight = region_none;
        break;
    case AreaRole::window_button:
        if (clicked) {
            toggle_windows(a.first, a.second);
            finish_choice();
        }
        break;
    case AreaRole::atc_button:
        if (clicked) {
            switch_atc();
            finish_choice();
        }
        break;
    case AreaRole::close_button:
        if (clicked) {
            host::trigger_key_event(key_panel_window_close, panel_win_overview);
            if (panel_overview_mode != overview_mode_manual) panel_overview_mode = overview_mode_normal;
            panel_overview_highlight = region_none;
        }
        break;
    }
    return 0;
}

// ------------------------------------------------------------ gauge callbacks

void panel_display_callback(GAUGEHDR*, uint32_t, uintptr_t) {}

// Exactly the highlight of the region under the mouse is shown; none for 0.
void panel_overview_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(gauge, 0, region_count, static_cast<int>(panel_overview_highlight) - 1);
}

} // namespace

ZT6K_GAUGE(panel_display, panel_display_callback, strip_mouse,
           gauge::elements(gauge::static_image(pic_panel_strip, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 1280, 12, CURSOR_HAND, MOUSE_RIGHT_LEFT_MOVE)),
           .tooltip = "display overview panel");

ZT6K_GAUGE(panel_overview, panel_overview_callback, overview_mouse, overview_elements(), overview_area_specs());
