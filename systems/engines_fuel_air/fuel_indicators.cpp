// The fuel read-outs of the engine panel and the TAT gauge: four tank
// quantities with press-to-test buttons, fuel flow and fuel used per engine
// (five-drum counters with reset buttons), two fuel temperatures, and TAT.
//
//   vormelik fuel_qtty_main_left_zt6k ... fuel_qtty_aux_right_zt6k     quantities
//   vormelik fuel_testsw_main_left_zt6k ... fuel_testsw_aux_right_zt6k their test buttons
//   vormelik fffu_1, vormelik fffu_2     flow needle and fuel-used counter; fffu_1
//                                        integrates the fuel used of both engines
//   vormelik Reset_fu_1, Reset_fu_2      fuel-used reset buttons
//   vormelik fuel_temp_left_zt6k, fuel_temp_right_zt6k
//   vormelik tat_zt6k
//
// Reads the host tank levels and capacities, fuel weight, fuel flows, oil
// temperatures, TAT, tick and seconds clocks; `elec_ac_bus_b_powered`,
// `elec_dc_gen_bus_powered`, `elec_dc_powered`, `elec_dc_ess_powered`,
// `light_night_on` and the HP cocks. Publishes `fuel_lh_main_kg`,
// `fuel_rh_main_kg`, `fuel_lh_temp` and `fuel_rh_temp`, whatever the power.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

double clamp_in_place(double& v, double lo, double hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

bool ac_b() { return elec_ac_bus_b_powered == 1; }

constexpr double raw_per_percent = 83886.08;
constexpr double litres_per_gallon = 3.84;
constexpr double kg_per_lb = 0.453;
constexpr int32_t needle_speed = 6;

// A press-to-test button: pressed picture for 9 ticks, then released again.
struct TestButton {
    uint8_t pressed = 0, armed = 0;
    int32_t deadline = 0;
};
constexpr double button_ticks = 9;

enum ButtonElement : unsigned { button_pressed_picture, button_released_picture };

void animate_button(GAUGEHDR* g, TestButton& b) {
    if (b.pressed == 1 && !b.armed) tick_timer_arm(b.deadline, b.armed, button_ticks);
    if (!b.armed) return;
    const bool held = !tick_timer_due(b.deadline);
    element_set_visible(g, button_pressed_picture, held);
    element_set_visible(g, button_released_picture, !held);
    if (!held) {
        b.armed = 0;
        b.pressed = 0;
    }
}

// ================================================================ tank quantities
// vormelik fuel_qtty_main_left_zt6k, fuel_qtty_main_right_zt6k,
// vormelik fuel_qtty_aux_left_zt6k, fuel_qtty_aux_right_zt6k

struct Quantity {
    double shown = 0.0;
    double target = 0.0; // the aux gauges keep their last target when no tank answers
    uint8_t test = 0;
    uint8_t phase = 0;
    TestButton button;
};
// Main left, main right, aux left, aux right.
Quantity quantities[4];

struct TankPair {
    MODULE_VAR &cap1, &level1, &cap2, &level2;
};
const TankPair tank_pairs[2] = {
    {mv_fuel_lh1_capacity, mv_fuel_lh1_level_raw, mv_fuel_lh2_capacity, mv_fuel_lh2_level_raw},
    {mv_fuel_rh1_capacity, mv_fuel_rh1_level_raw, mv_fuel_rh2_capacity, mv_fuel_rh2_level_raw},
};
double* const main_kg[2] = {&fuel_lh_main_kg, &fuel_rh_main_kg};

double kg_of(double level_raw, double capacity_gal, double per_cent_divisor) {
    host::lookup(mv_fuel_lb_per_gal);
    const double pct = level_raw / raw_per_percent;
    return (mv_value(mv_fuel_lb_per_gal) / litres_per_gallon) * kg_per_lb *
           (pct * capacity_gal * litres_per_gallon / per_cent_divisor);
}

void main_target(int side) {
    const TankPair& t = tank_pairs[side];
    for (MODULE_VAR* v : {&t.cap1, &t.level1, &t.cap2, &t.level2}) host::lookup(*v);
    // The larger tank of the pair is the main tank; on a tie, tank 2.
    const bool second = mv_value(t.cap1) <= mv_value(t.cap2);
    *main_kg[side] = second ? kg_of(mv_value(t.level2), mv_value(t.cap2), 100)
                            : kg_of(mv_value(t.level1), mv_value(t.cap1), 100);
    quantities[side].target = *main_kg[side];
}

void aux_target(int side) {
    const TankPair& t = tank_pairs[side];
    for (MODULE_VAR* v : {&t.cap1, &t.level1, &t.cap2, &t.level2}) host::lookup(*v);
    host::lookup(mv_fuel_aux_capacity);
    host::lookup(mv_fuel_aux_level_raw);
    double& target = quantities[2 + side].target;
    if (mv_value(t.cap2) > 0) {
        // The smaller tank, in tenths of a kilogram on its 0..12000 dial.
        const bool first = mv_value(t.cap1) <= mv_value(t.cap2);
        target = first ? kg_of(mv_value(t.level1), mv_value(t.cap1), 10)
                       : kg_of(mv_value(t.level2), mv_value(t.cap2), 10);
    } else if (mv_value(mv_fuel_aux_capacity) > 0) {
        target = mv_value(mv_fuel_aux_level_raw) / raw_per_percent * 100;
    }
}

void move_quantity_needle(Quantity& q, double top, double test_step) {
    if (!ac_b()) return;
    if (q.test != 1) {
        q.shown = q.target - 100 <= q.shown ? q.target : q.shown + 500;
    } else if (q.phase == 0) {
        if (q.shown >= top)
            q.phase = 1;
        else
            q.shown += test_step;
    } else if (q.shown <= q.target + 100) {
        q.shown = q.target;
        q.test = 0;
        q.phase = 0;
    } else {
        q.shown -= 250;
    }
}

constexpr double main_top = 7000;
constexpr double aux_top = 12000;

template <int K>
double quantity_value(ELEMENT_HEADER*) {
    return clamp_in_place(quantities[K].shown, 0, K < 2 ? main_top : aux_top);
}

template <int K>
void quantity_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (K < 2) {
        main_target(K);
        move_quantity_needle(quantities[K], main_top, 100);
    } else {
        aux_target(K - 2);
        move_quantity_needle(quantities[K], aux_top, 250);
    }
}

template <int K>
int32_t quantity_test_click(int, uint32_t) {
    quantities[K].test = 1;
    quantities[K].button.pressed = 1;
    return 0;
}

template <int K>
void quantity_test_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (ac_b()) animate_button(g, quantities[K].button);
}

constexpr NONLINEARITY main_dial[] = {{20, 80, 0, 0},    {12, 54, 1000, 0}, {18, 28, 2000, 0}, {40, 12, 3000, 0},
                                      {68, 12, 4000, 0}, {90, 28, 5000, 0}, {96, 54, 6000, 0}, {88, 80, 7000, 0}};
constexpr NONLINEARITY aux_dial[] = {{20, 80, 0, 0},     {12, 46, 2000, 0}, {30, 18, 4000, 0},  {54, 12, 6000, 0},
                                     {78, 18, 8000, 0}, {96, 46, 10000, 0}, {88, 80, 12000, 0}};

template <int K>
constexpr auto quantity_elements() {
    constexpr gauge::NeedleSpec n{3801, 54, 54, 4, 40, gauge::image::lit, 0, quantity_value<K>, needle_speed};
    if constexpr (K < 2)
        return gauge::elements(gauge::needle(n, main_dial), gauge::static_image(3800, 0, 0, gauge::image::plain));
    else
        return gauge::elements(gauge::needle(n, aux_dial), gauge::static_image(3802, 0, 0, gauge::image::plain));
}

constexpr auto test_button_elements = gauge::elements(gauge::icon(3804, 0, 0, gauge::image::lamp),
                                                      gauge::static_image(3803, 0, 0, gauge::image::plain));
constexpr auto test_button_area = gauge::areas(gauge::area(0, 0, 20, 20, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(fuel_qtty_main_left_zt6k, quantity_callback<0>, nullptr, quantity_elements<0>(), gauge::no_areas,
           .help_id = 0xAB26);
ZT6K_GAUGE(fuel_qtty_main_right_zt6k, quantity_callback<1>, nullptr, quantity_elements<1>(), gauge::no_areas,
           .help_id = 0xAB26);
ZT6K_GAUGE(fuel_qtty_aux_left_zt6k, quantity_callback<2>, nullptr, quantity_elements<2>(), gauge::no_areas,
           .help_id = 0xAB26);
ZT6K_GAUGE(fuel_qtty_aux_right_zt6k, quantity_callback<3>, nullptr, quantity_elements<3>(), gauge::no_areas,
           .help_id = 0xAB26);
ZT6K_GAUGE(fuel_testsw_main_left_zt6k, quantity_test_callback<0>, quantity_test_click<0>, test_button_elements,
           test_button_area);
ZT6K_GAUGE(fuel_testsw_main_right_zt6k, quantity_test_callback<1>, quantity_test_click<1>, test_button_elements,
           test_button_area);
ZT6K_GAUGE(fuel_testsw_aux_left_zt6k, quantity_test_callback<2>, quantity_test_click<2>, test_button_elements,
           test_button_area);
ZT6K_GAUGE(fuel_testsw_aux_right_zt6k, quantity_test_callback<3>, quantity_test_click<3>, test_button_elements,
           test_button_area);

namespace {

// ================================================================ fuel flow and fuel used
// vormelik fffu_1, vormelik fffu_2, vormelik Reset_fu_1, vormelik Reset_fu_2

struct FuelUsed {
    double flow_shown = 0.0;
    double used_kg = 0.0;
    uint8_t reset_req = 0;
    TestButton reset_button;
    OdometerDigits<5> digits; // units first
};
FuelUsed fuel_used[2];

double fu_eng1_share_pct = 0.0;
uint32_t fu_sample_deadline = 0; // whole seconds
uint8_t fu_sample_armed = 0;
double fu_sample_fuel_lb = 0.0;

constexpr double lb_to_kg_used = 0.453592 * 1.05;
constexpr double max_sample_drop_lb = 10;

// The flow needle reads its own record, the host's flow in pounds per hour.
template <int Side>
double flow_value(ELEMENT_HEADER* e) {
    const double target = reinterpret_cast<ELEMENT_NEEDLE_REC*>(e)->source.value.d * 453 / 1000;
    double& shown = fuel_used[Side].flow_shown;
    if (ac_b() && elec_dc_gen_bus_powered == 1) {
        shown = target - 200 <= shown ? target : shown + 100;
    } else {
        shown -= 100;
        if (shown < 0) shown = 0;
    }
    return clamp_in_place(shown, 0, 5500);
}

template <int Side, size_t Digit>
double counter_y(ELEMENT_HEADER*) {
    return odometer_digit<Digit>(fuel_used[Side].digits);
}

// Whole seconds from now as the sample deadline; a clock outside the counter's
// range stops at its ends instead of wrapping.
uint32_t sample_deadline(double seconds) {
    const double d = std::trunc(seconds + 1);
    if (!(d > 0)) return 0;
    return d >= 4294967295.0 ? 4294967295u : to_u32(d);
}

bool engine_counts(const uint8_t& hp_cock) {
    return elec_dc_gen_bus_powered == 1 && ac_b() && hp_cock == 1;
}

// One-second samples of the total fuel, shared between the engines by their
// flows. Refuelling or a jump of more than 10 lb never counts as fuel used.
void sample_fuel_used() {
    host::lookup(mv_eng1_fuel_flow);
    host::lookup(mv_eng2_fuel_flow);
    host::lookup(mv_fuel_total_weight);
    const double f1 = mv_value(mv_eng1_fuel_flow);
    const double f2 = mv_value(mv_eng2_fuel_flow);
    const double sum = f1 + f2;
    double share = sum > 0 ? f1 * 100 / sum : 0;
    // A negative flow on one engine would give a share outside the whole.
    share = share < 0 ? 0 : share > 100 ? 100 : share;
    fu_eng1_share_pct = share == share ? share : 0;

    const double seconds = seconds_now();
    const double current = mv_value(mv_fuel_total_weight);
    // A clock set back before the sample began re-arms it, or it would wait
    // for the old deadline and stop counting meanwhile.
    if (fu_sample_armed && seconds + 1 < static_cast<double>(fu_sample_deadline)) fu_sample_armed = 0;
    if (!fu_sample_armed) {
        fu_sample_deadline = sample_deadline(seconds);
        fu_sample_fuel_lb = current;
        fu_sample_armed = 1;
        return;
    }
    if (!(seconds >= static_cast<double>(fu_sample_deadline))) return;
    const double drop = fu_sample_fuel_lb - current;
    if (drop >= 0 && drop <= max_sample_drop_lb) {
        const double eng1 = drop * fu_eng1_share_pct / 100;
        const double eng2 = drop - eng1;
        if (engine_counts(fuel_lh_hp_cock)) fuel_used[0].used_kg += eng1 * lb_to_kg_used;
        if (engine_counts(fuel_rh_hp_cock)) fuel_used[1].used_kg += eng2 * lb_to_kg_used;
    }
    fu_sample_armed = 0;
}

template <int Side>
void fffu_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    FuelUsed& f = fuel_used[Side];
    if (Side == 0) sample_fuel_used();
    if (f.reset_req == 1 && elec_dc_powered == 1) f.used_kg = 0;
    // The request is ours to clear once seen: the button only animates, so a
    // reset works whichever of the two gauges the host runs first.
    f.reset_req = 0;
    odometer_update(f.used_kg, f.digits);
}

template <int Side>
int32_t reset_click(int, uint32_t) {
    fuel_used[Side].reset_req = 1;
    fuel_used[Side].reset_button.pressed = 1;
    return 1;
}

template <int Side>
void reset_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    animate_button(g, fuel_used[Side].reset_button);
}

constexpr NONLINEARITY flow_dial[] = {{30, 150, 0, 0},   {20, 130, 500, 0}, {16, 110, 1000, 0}, {18, 90, 1500, 0},
                                      {26, 70, 2000, 0}, {40, 52, 2500, 0}, {60, 40, 3000, 0},  {84, 36, 3500, 0},
                                      {108, 40, 4000, 0}, {128, 52, 4500, 0}, {142, 70, 5000, 0}, {150, 90, 5500, 0}};
constexpr int32_t flow_needle_speed = 3;

consteval uint32_t catalogue_id(std::string_view name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    return 0;
}
static_assert(catalogue_id("mv_eng1_fuel_flow") != 0 && catalogue_id("mv_eng2_fuel_flow") != 0);
constexpr uint32_t flow_var(int side) {
    return side == 0 ? catalogue_id("mv_eng1_fuel_flow") : catalogue_id("mv_eng2_fuel_flow");
}

constexpr gauge::ElementSpec counter_drum(int32_t x, ElementCallback y) {
    return gauge::moving_image({3812, x, 190, gauge::image::plain, 0, 0, 0, 0, 0, 10, drum_fixed_x, y});
}

template <int Side>
constexpr auto fffu_elements() {
    return gauge::elements(
        gauge::needle({3811, 90, 110, 4, 60, gauge::image::lit, flow_var(Side), flow_value<Side>,
                       flow_needle_speed},
                      flow_dial),
        counter_drum(60, counter_y<Side, 4>), counter_drum(84, counter_y<Side, 3>),
        counter_drum(108, counter_y<Side, 2>), counter_drum(132, counter_y<Side, 1>),
        counter_drum(156, counter_y<Side, 0>), gauge::static_image(3810, 0, 0, gauge::image::plain));
}

constexpr auto reset_elements = gauge::elements(gauge::icon(3814, 0, 0, gauge::image::lamp),
                                                gauge::icon(3815, 0, 0, gauge::image::plain),
                                                gauge::static_image(3813, 0, 0, gauge::image::plain));
constexpr auto reset_area = gauge::areas(gauge::area(0, 0, 28, 28, CURSOR_HAND, MOUSE_LEFTREPEAT));

} // namespace

ZT6K_GAUGE(fffu_1, fffu_callback<0>, nullptr, fffu_elements<0>(), gauge::no_areas, .help_id = 0xAB28);
ZT6K_GAUGE(fffu_2, fffu_callback<1>, nullptr, fffu_elements<1>(), gauge::no_areas, .help_id = 0xAB28);
ZT6K_GAUGE(Reset_fu_1, reset_callback<0>, reset_click<0>, reset_elements, reset_area);
ZT6K_GAUGE(Reset_fu_2, reset_callback<1>, reset_click<1>, reset_elements, reset_area);

namespace {

// ================================================================ fuel temperature
// vormelik fuel_temp_left_zt6k, vormelik fuel_temp_right_zt6k

double fuel_temp_shown[2] = {-80.0, -80.0};
float* const fuel_temps[2] = {&fuel_lh_temp, &fuel_rh_temp};
MODULE_VAR* const fuel_temp_sources[2] = {&mv_eng1_oil_temp_r, &mv_eng2_oil_temp_r};

template <int Side>
double fuel_temp_value(ELEMENT_HEADER*) {
    return clamp_in_place(fuel_temp_shown[Side], -80, 150);
}

template <int Side>
void fuel_temp_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(*fuel_temp_sources[Side]);
    const float temp = static_cast<float>((mv_value(*fuel_temp_sources[Side]) - 491.67) * 0.55556 / 1.5);
    *fuel_temps[Side] = temp;
    double& shown = fuel_temp_shown[Side];
    if (elec_dc_ess_powered == 1) {
        shown = static_cast<float>(temp - 20) <= static_cast<float>(shown) ? temp : shown + 20;
    } else {
        shown -= 20;
        if (shown <= -100) shown = -80;
    }
}

constexpr NONLINEARITY fuel_temp_dial[] = {{20, 80, -80, 0}, {14, 62, -70, 0}, {16, 42, -50, 0}, {38, 14, 0, 0},
                                           {70, 14, 50, 0},  {94, 42, 100, 0}, {90, 80, 150, 0}};

template <int Side>
constexpr auto fuel_temp_elements() {
    return gauge::elements(
        gauge::needle({3821, 54, 54, 4, 40, gauge::image::lit, 0, fuel_temp_value<Side>, needle_speed}, fuel_temp_dial),
        gauge::static_image(3820, 0, 0, gauge::image::plain));
}

} // namespace

ZT6K_GAUGE(fuel_temp_left_zt6k, fuel_temp_callback<0>, nullptr, fuel_temp_elements<0>(), gauge::no_areas);
ZT6K_GAUGE(fuel_temp_right_zt6k, fuel_temp_callback<1>, nullptr, fuel_temp_elements<1>(), gauge::no_areas);

namespace {

// ================================================================ TAT
// vormelik tat_zt6k

double tat_shown_c = 0.0;

enum TatElement : unsigned { tat_night_needle, tat_night_background, tat_day_needle, tat_day_background };

double tat_value(ELEMENT_HEADER*) { return clamp_in_place(tat_shown_c, -70, 50); }

// Drifts 0.05 a frame toward the target, resting on it within a degree.
double drift(double shown, double target) {
    if (shown > target + 1) return shown - 0.05;
    if (shown < target - 1) return shown + 0.05;
    return target;
}

void tat_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_tat_div256);
    tat_shown_c = drift(tat_shown_c, elec_dc_powered == 1 ? mv_value(mv_tat_div256) * 256 : 0.0);
    element_set_visible(g, tat_night_background, light_night_on == 1);
    element_set_visible(g, tat_night_needle, light_night_on == 1);
}

constexpr NONLINEARITY tat_dial[] = {{30, 150, -70, 0}, {20, 120, -60, 0}, {24, 80, -40, 0}, {50, 44, -20, 0},
                                     {90, 30, 0, 0},    {130, 44, 20, 0},  {158, 90, 40, 0}, {160, 120, 50, 0}};

} // namespace

ZT6K_GAUGE(tat_zt6k, tat_callback, nullptr,
           gauge::elements(gauge::needle({3832, 90, 90, 4, 60, gauge::image::lit_lamp, 0, tat_value}, tat_dial),
                           gauge::icon(3831, 0, 0, gauge::image::lamp),
                           gauge::needle({3833, 90, 90, 4, 60, gauge::image::plain, 0, tat_value}, tat_dial),
                           gauge::static_image(3830, 0, 0, gauge::image::plain)),
           gauge::no_areas);
