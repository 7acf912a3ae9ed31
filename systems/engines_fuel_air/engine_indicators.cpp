// The engine instruments of the centre panel: EPR with its reference bug on
// three drums, EGT with vernier, N2 and N1 with verniers, the dual oil-pressure
// gauge, oil quantity with test buttons, and oil temperature.
//
//   vormelik epr1_zt6k, epr2_zt6k                     EPR needles and bugs
//   vormelik eng_temp_left_zt6k, eng_temp_right_zt6k  EGT
//   vormelik eng_n2_left_zt6k, eng_n2_right_zt6k      N2
//   vormelik eng_n1_left_zt6k, eng_n1_right_zt6k      N1
//   vormelik oil_press_zt6k                           oil pressure, both engines
//   vormelik oil_qtty_left_zt6k, oil_qtty_right_zt6k  oil quantity
//   vormelik oil_temp_left_zt6k, oil_temp_right_zt6k  oil temperature
//   vormelik oil_testsw_left_zt6k, oil_testsw_right_zt6k  oil-quantity test buttons
//
// EPR, N1 and N2 come from the turbine named variables a neighbouring module
// publishes ("Turbine_EPR_1" and the others); the rest from host variables.
// Reads `elec_ac_bus_a_powered`, `elec_ac26_powered`, `elec_stby_batt_bus_powered`.
// Writes `eng1_epr_shown` and `eng2_epr_shown` (read by the anti-skid light).
#include <cmath>
#include <cstdint>

#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/engine_indicators.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// The bound is written back through the reference, so the stored value itself is limited and the
// next frame's smoothing starts from inside the dial, not from a runaway figure.
double clamp_in_place(double& v, double lo, double hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Value of a turbine named variable x 100; the id is asked for every frame.
double turbine_value(const char* name) {
    // The factor turns a ratio into the dials' hundredths: an EPR of 1.5 becomes 150, and a speed
    // of 0.85 becomes 85 per cent.
    return host::get_named_variable_value(host::check_named_variable(name)) * 100;
}

// The needle takes a falling or near target at once and climbs toward a far one.
double follow(double shown, double target, double climb) {
    // The snap band stays 20 whatever the climb. From 100 toward 150 with climb 20, the value goes
    // 120, 140, then 150. A climb of 20 or less cannot pass the target, because it is added only
    // while the gap is more than 20.
    return target - 20 <= shown ? target : shown + climb;
}

// Rankine goes to Fahrenheit, then to Celsius: 671.67 gives 212 °F and so 100 °C.
double rankine_celsius(double r) { return (r - 459.67 - 32) / 1.8; }

bool ac_a() { return elec_ac_bus_a_powered == 1; }

// ================================================================ EPR
// vormelik epr1_zt6k, vormelik epr2_zt6k

struct Epr {
    // Bound to the shared variable in the header, so other gauges read the smoothed, clamped
    // needle value and not the raw turbine figure.
    double& shown;
    double target = 0.0;
    // Kept in hundredths like the needle. It starts at 200 and moves in whole steps, so it stays a
    // whole number.
    double bug = 200.0;
    uint32_t hundreds = 0, tens = 0;
    double units = 0.0;
    // Last position of each drum, handed back to digit_drum_roll on the next frame. Each side
    // needs its own set.
    double drum[3] = {0, 0, 0};
    const char* name;
};
Epr eprs[2] = {{eng1_epr_shown, 0.0, 200.0, 0, 0, 0.0, {0, 0, 0}, "Turbine_EPR_1"},
               {eng2_epr_shown, 0.0, 200.0, 0, 0, 0.0, {0, 0, 0}, "Turbine_EPR_2"}};

// The order must match the element list in epr_elements.
enum EprElement : unsigned { epr_needle, epr_bug, epr_hundreds, epr_tens, epr_units, epr_face };

constexpr DigitDrumRule hundreds_drum = digit_drum(4, DrumVariant::plain);
constexpr DigitDrumRule tens_drum = digit_drum(10, DrumVariant::plain);
constexpr DigitDrumRule units_drum = digit_drum(10, DrumVariant::jumping);

template <int Side>
double epr_needle_value(ELEMENT_HEADER*) {
    // Clamping here also limits eng1_epr_shown or eng2_epr_shown, since shown refers to one of
    // them.
    return clamp_in_place(eprs[Side].shown, 0, 250);
}
template <int Side>
double epr_bug_value(ELEMENT_HEADER*) {
    return clamp_in_place(eprs[Side].bug, 100, 250);
}
template <int Side>
double epr_hundreds_y(ELEMENT_HEADER*) {
    Epr& e = eprs[Side];
    // The result is both stored and returned: the roll needs its own previous output as the
    // starting point for the next frame.
    return e.drum[0] = digit_drum_roll(e.hundreds, e.drum[0], hundreds_drum);
}
template <int Side>
double epr_tens_y(ELEMENT_HEADER*) {
    Epr& e = eprs[Side];
    return e.drum[1] = digit_drum_roll(e.tens, e.drum[1], tens_drum);
}
template <int Side>
double epr_units_y(ELEMENT_HEADER*) {
    Epr& e = eprs[Side];
    return e.drum[2] = digit_drum_roll(e.units, e.drum[2], units_drum);
}

// Left half of the knob lowers the bug, right half raises it, within 100..250.
template <int Side>
int32_t epr_click(int area, uint32_t) {
    // At a limit the bug is set to the limit and not stepped, so a held button cannot carry it
    // outside 100..250.
    double& bug = eprs[Side].bug;
    if (area == 0)
        bug = bug <= 100 ? 100 : bug - 1;
    else
        bug = bug >= 250 ? 250 : bug + 1;
    return Side;
}

template <int Side>
void epr_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    Epr& e = eprs[Side];
    // Each digit is taken from what the higher ones leave over: a bug of 237 splits into 2, then 3
    // from the remaining 37, then 7. This relies on to_u32 dropping the fraction.
    e.hundreds = to_u32(e.bug / 100);
    e.tens = to_u32((e.bug - 100.0 * e.hundreds) / 10);
    e.units = e.bug - (100.0 * e.hundreds + 10.0 * e.tens);
    if (ac_a()) {
        // After a power cut the needle climbs from wherever its fall had brought it, by 20 a frame
        // until it is within 20 of the target.
        e.shown = follow(e.shown, e.target, 20);
    } else {
        // Without AC the needle runs down instead of freezing: 150 takes eight frames to reach 0,
        // the last step being cut off at zero.
        e.shown -= 20;
        if (e.shown <= 0) e.shown = 0;
    }
    // Read last: the needle moves toward the value of the frame before.
    e.target = turbine_value(e.name);
}

// Each entry is a needle tip position and the value shown there, in rising order. Values 0 and 100
// share one point, so the needle rests on its stop until the reading passes 100.
constexpr NONLINEARITY epr_dial[] = {{20, 80, 0, 0}, {20, 80, 100, 0}, {16, 40, 150, 0}, {54, 14, 200, 0},
                                     {92, 40, 250, 0}};
// The ends are the needle's own points for 100 and 250, and match the clamp in epr_bug_value.
constexpr NONLINEARITY epr_bug_dial[] = {{20, 80, 100, 0}, {92, 40, 250, 0}};

// The three drums share one picture strip and differ only in their x position and the callback
// that rolls them.
constexpr gauge::ElementSpec drum(int32_t x, ElementCallback y) {
    return gauge::moving_image({3702, x, 70, gauge::image::plain, 0, 0, 0, 0, 0, 10, drum_fixed_x, y});
}

template <int Side>
constexpr auto epr_elements() {
    return gauge::elements(
        gauge::needle({3701, 54, 54, 4, 40, gauge::image::lit, 0, epr_needle_value<Side>}, epr_dial),
        gauge::needle({3703, 54, 54, 4, 50, gauge::image::lit, 0, epr_bug_value<Side>}, epr_bug_dial),
        drum(36, epr_hundreds_y<Side>), drum(48, epr_tens_y<Side>), drum(60, epr_units_y<Side>),
        gauge::static_image(3700, 0, 0, gauge::image::plain));
}

// The position in this list is the area number epr_click receives, so swapping the two entries
// would reverse the knob. The repeat flag keeps the bug stepping while the button is held.
constexpr auto epr_areas = gauge::areas(gauge::area(80, 85, 12, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                                        gauge::area(92, 85, 12, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT));

} // namespace

ZT6K_GAUGE(epr1_zt6k, epr_callback<0>, epr_click<0>, epr_elements<0>(), epr_areas);
ZT6K_GAUGE(epr2_zt6k, epr_callback<1>, epr_click<1>, epr_elements<1>(), epr_areas);

namespace {

// ================================================================ EGT
// vormelik eng_temp_left_zt6k, vormelik eng_temp_right_zt6k

struct Egt {
    // 100 is the bottom of the EGT scale, so it serves as the rest position and not 0.
    double shown = 100.0;
    double vernier = 0.0;
    MODULE_VAR& egt;
};
Egt egts[2] = {{100.0, 0.0, mv_eng1_egt_r}, {100.0, 0.0, mv_eng2_egt_r}};

// The callback addresses the flag by this index, so an element inserted in egt_elements needs its
// name at the same place here.
enum EgtElement : unsigned { egt_vernier, egt_needle, egt_off_flag, egt_face };

template <int Side>
double egt_vernier_value(ELEMENT_HEADER*) {
    return egts[Side].vernier;
}
template <int Side>
double egt_needle_value(ELEMENT_HEADER*) {
    return clamp_in_place(egts[Side].shown, 100, 1200);
}

template <int Side>
void egt_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    Egt& e = egts[Side];
    host::lookup(e.egt);
    element_set_visible(g, egt_off_flag, !ac_a());
    // With the bus dead the needle sinks to the start of the scale and the host temperature is not
    // used.
    if (!ac_a()) {
        e.shown -= 20;
        if (e.shown <= 100) e.shown = 100;
        e.vernier = 0;
        return;
    }
    // A value left under the scale by the frame before is put back at 100, and following resumes
    // on the next frame.
    if (e.shown < 100) {
        e.shown = 100;
        e.vernier = 0;
        return;
    }
    // The Celsius figure is divided by 1.6 before smoothing, so 800 °C from the host stands at 500
    // on the dial.
    e.shown = follow(e.shown, rankine_celsius(mv_value(e.egt)) / 1.6, 20);
    // The vernier takes the part below a full hundred of the smoothed value, so 634 gives 34 and
    // it turns in step with the main needle.
    e.vernier = e.shown - 100 * std::trunc(e.shown / 100);
}

// The first and last points coincide: one full turn is 100 degrees, and passing from 99 to 0
// causes no visible jump.
constexpr NONLINEARITY egt_vernier_dial[] = {{54, 14, 0, 0},  {92, 42, 20, 0}, {78, 88, 40, 0},
                                             {30, 88, 60, 0}, {16, 42, 80, 0}, {54, 14, 100, 0}};
constexpr NONLINEARITY egt_dial[] = {{20, 80, 100, 0}, {14, 60, 200, 0},  {16, 36, 300, 0},  {34, 16, 500, 0},
                                     {54, 12, 600, 0}, {80, 18, 800, 0}, {96, 42, 1000, 0}, {92, 80, 1200, 0}};
// Used by the main EGT needle and the oil needles; the EPR, N1 and N2 needles and the verniers do
// not pass it.
constexpr int32_t needle_speed = 6;

template <int Side>
constexpr auto egt_elements() {
    return gauge::elements(
        gauge::needle({3711, 54, 74, 2, 14, gauge::image::lit, 0, egt_vernier_value<Side>}, egt_vernier_dial),
        gauge::needle({3712, 54, 54, 4, 40, gauge::image::lit, 0, egt_needle_value<Side>, needle_speed}, egt_dial),
        gauge::icon(3713, 44, 30, gauge::image::lamp), gauge::static_image(3710, 0, 0, gauge::image::plain));
}

} // namespace

ZT6K_GAUGE(eng_temp_left_zt6k, egt_callback<0>, nullptr, egt_elements<0>(), gauge::no_areas, .help_id = 0xAB23);
ZT6K_GAUGE(eng_temp_right_zt6k, egt_callback<1>, nullptr, egt_elements<1>(), gauge::no_areas, .help_id = 0xAB23);

namespace {

// ================================================================ N2 and N1
// vormelik eng_n2_left_zt6k, eng_n2_right_zt6k, eng_n1_left_zt6k, eng_n1_right_zt6k

struct Speed {
    // A first reading below 100 replaces this at once, because follow does not slow a fall.
    double shown = 100.0;
    double vernier = 0.0;
    const char* name;
};
// N2 left, N2 right, N1 left, N1 right.
Speed speeds[4] = {{100.0, 0.0, "Turbine_N2_1"},
                   {100.0, 0.0, "Turbine_N2_2"},
                   {100.0, 0.0, "Turbine_N1_1"},
                   {100.0, 0.0, "Turbine_N1_2"}};

// K is the row in speeds: 0 and 1 are N2, 2 and 3 are N1. Reordering that table would swap the
// instruments.
template <int K>
double speed_vernier_value(ELEMENT_HEADER*) {
    return speeds[K].vernier;
}
template <int K>
double speed_needle_value(ELEMENT_HEADER*) {
    return clamp_in_place(speeds[K].shown, 0, 110);
}

// No supply condition: these gauges run on their own tacho generators.
template <int K>
void speed_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    Speed& s = speeds[K];
    // The climb is 5 while the snap band stays 20: from 0 toward 60 the needle needs eight frames
    // to reach 40 and jumps to 60 on the ninth.
    s.shown = follow(s.shown, turbine_value(s.name), 5);
    // The vernier covers ten per cent a turn, so 87.5 leaves 7.5.
    s.vernier = s.shown - 10 * std::trunc(s.shown / 10);
}

constexpr NONLINEARITY speed_vernier_dial[] = {{54, 14, 0, 0},  {92, 42, 2, 0}, {78, 88, 4, 0},
                                               {30, 88, 6, 0}, {16, 42, 8, 0}, {54, 14, 10, 0}};
constexpr NONLINEARITY speed_dial[] = {{20, 80, 0, 0},  {12, 50, 20, 0}, {26, 22, 40, 0}, {54, 12, 60, 0},
                                       {82, 22, 80, 0}, {96, 50, 100, 0}, {92, 72, 110, 0}};

template <int K>
constexpr auto speed_elements() {
    return gauge::elements(
        gauge::needle({3721, 54, 74, 2, 14, gauge::image::lit, 0, speed_vernier_value<K>}, speed_vernier_dial),
        gauge::needle({3722, 54, 54, 4, 40, gauge::image::lit, 0, speed_needle_value<K>}, speed_dial),
        gauge::static_image(3720, 0, 0, gauge::image::plain));
}

} // namespace

ZT6K_GAUGE(eng_n2_left_zt6k, speed_callback<0>, nullptr, speed_elements<0>(), gauge::no_areas, .help_id = 0xAB22);
ZT6K_GAUGE(eng_n2_right_zt6k, speed_callback<1>, nullptr, speed_elements<1>(), gauge::no_areas, .help_id = 0xAB22);
ZT6K_GAUGE(eng_n1_left_zt6k, speed_callback<2>, nullptr, speed_elements<2>(), gauge::no_areas, .help_id = 0xAB21);
ZT6K_GAUGE(eng_n1_right_zt6k, speed_callback<3>, nullptr, speed_elements<3>(), gauge::no_areas, .help_id = 0xAB21);

namespace {

// ================================================================ oil pressure
// vormelik oil_press_zt6k

double oil_lh_press_shown = 0.0;
double oil_rh_press_shown = 0.0;

// The address of the shown value is the template argument, which lets one function serve both
// needles. It therefore has to point at a variable with static storage, not a local.
template <double* Shown>
double oil_press_value(ELEMENT_HEADER*) {
    return clamp_in_place(*Shown, 0, 10000);
}

// The transmitter is linear up to 3670 and much flatter above; both branches meet there.
double oil_press_needle(double p) { return p <= 3670 ? p * 1.1 : p * 1.1 * 0.197 + 3241.94; }

void oil_press_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // On loss of the 26 V supply both needles stay at their last reading; they do not run down as
    // EPR and EGT do.
    if (elec_ac26_powered != 1) return;
    host::lookup(mv_eng1_oil_press);
    host::lookup(mv_eng2_oil_press);
    // A host value of 3000 becomes 3300 on the first branch, while 5000 becomes about 4325 on the
    // flatter one. The result goes to the needle without smoothing in this callback.
    oil_lh_press_shown = oil_press_needle(mv_value(mv_eng1_oil_press));
    oil_rh_press_shown = oil_press_needle(mv_value(mv_eng2_oil_press));
}

constexpr NONLINEARITY oil_press_dial[] = {{20, 80, 0, 0},    {14, 60, 2000, 0}, {16, 40, 3000, 0},
                                           {30, 20, 4000, 0}, {54, 12, 5000, 0}, {78, 20, 6000, 0},
                                           {96, 48, 8000, 0}, {90, 80, 10000, 0}};

} // namespace

// The right engine's needle comes first in the list and the left one second; each has its own
// picture.
ZT6K_GAUGE(oil_press_zt6k, oil_press_callback, nullptr,
           gauge::elements(gauge::needle({3731, 54, 54, 4, 40, gauge::image::lit, 0,
                                          oil_press_value<&oil_rh_press_shown>, needle_speed},
                                         oil_press_dial),
                           gauge::needle({3732, 54, 54, 4, 40, gauge::image::lit, 0,
                                          oil_press_value<&oil_lh_press_shown>, needle_speed},
                                         oil_press_dial),
                           gauge::static_image(3730, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = 0xAB4E);

namespace {

// ================================================================ oil quantity and its test buttons
// vormelik oil_qtty_left_zt6k, oil_qtty_right_zt6k, oil_testsw_left_zt6k, oil_testsw_right_zt6k

struct OilQuantity {
    double shown = 0.0;
    uint8_t test = 0;  // test request
    uint8_t phase = 0; // 0 rising to the top, 1 falling back
    // These serve only the button picture, while test and phase serve the needle. The quantity and
    // button callbacks each clear just their own pair, so neither cuts the other short.
    uint8_t pressed = 0, armed = 0;
    int32_t deadline = 0;
};
// Shared by the quantity gauge and the test button of the same side, which is how a press reaches
// the needle.
OilQuantity oil_qty[2];

// Clamp limit, last dial point and turning point of the test in one. A clamp below the turning
// point would keep the test from ever reaching its falling phase.
constexpr double oil_qty_top = 18000;

template <int Side>
double oil_qty_value(ELEMENT_HEADER*) {
    return clamp_in_place(oil_qty[Side].shown, 0, oil_qty_top);
}

// A test sweeps the needle to the top of the dial and back to the quantity.
template <int Side>
void oil_qty_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // A dead bus freezes the needle and any test under way, which carries on from the same place
    // when power returns.
    if (!ac_a()) return;
    OilQuantity& o = oil_qty[Side];
    host::lookup(mv_oil_qty);
    // Both sides read the same host quantity and show half of it.
    const double q = mv_value(mv_oil_qty) / 2;
    if (o.test != 1) {
        // Falling or near values are taken at once, far ones approached by 500. As the step
        // exceeds the band of 100, the needle may pass the quantity for one frame: 0 toward 1200
        // goes 500, 1000, 1500, 1200.
        o.shown = q - 100 <= o.shown ? q : o.shown + 500;
    } else if (o.phase == 0) {
        // With 6000 shown, 48 frames of 250 reach the top, and the next frame only switches the
        // phase.
        if (o.shown >= oil_qty_top)
            o.phase = 1;
        else
            o.shown += 250;
    } else if (o.shown <= q + 100) {
        // The needle lands exactly on the quantity, and test and phase are cleared together so
        // that the next press begins with a rise again.
        o.shown = q;
        o.test = 0;
        o.phase = 0;
    } else {
        o.shown -= 250;
    }
}

constexpr NONLINEARITY oil_qty_dial[] = {{20, 80, 0, 0}, {54, 12, 10000, 0}, {90, 80, 18000, 0}};

enum TestButtonElement : unsigned { button_pressed, button_released };

template <int Side>
int32_t oil_test_click(int, uint32_t) {
    // A press during a sweep does not restart it, because phase is left alone. A press on a dead
    // bus stays pending, since both callbacks return early until AC is back.
    oil_qty[Side].test = 1;
    oil_qty[Side].pressed = 1;
    return 0;
}

constexpr double button_ticks = 9;

template <int Side>
void oil_test_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (!ac_a()) return;
    OilQuantity& o = oil_qty[Side];
    // Armed once per press: without the check on armed, every frame would push the deadline
    // further away and the button would never come up.
    if (o.pressed == 1 && !o.armed) tick_timer_arm(o.deadline, o.armed, button_ticks);
    // With no timer running, the pictures stay as they were last set.
    if (!o.armed) return;
    const bool held = !tick_timer_due(o.deadline);
    element_set_visible(g, button_pressed, held);
    element_set_visible(g, button_released, !held);
    if (!held) {
        // Both flags must go: a pressed flag left at 1 would arm the timer again on the next
        // frame.
        o.armed = 0;
        o.pressed = 0;
    }
}

// Listed in the order of TestButtonElement, pressed picture first, as the callback shows one and
// hides the other by index.
constexpr auto oil_test_elements = gauge::elements(gauge::icon(3742, 0, 0, gauge::image::lamp),
                                                   gauge::static_image(3741, 0, 0, gauge::image::plain));
constexpr auto oil_test_area = gauge::areas(gauge::area(0, 0, 28, 28, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(oil_qtty_left_zt6k, oil_qty_callback<0>, nullptr,
           gauge::elements(gauge::needle({3743, 54, 54, 4, 40, gauge::image::lit, 0, oil_qty_value<0>, needle_speed},
                                         oil_qty_dial),
                           gauge::static_image(3740, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = 0xA41A);
ZT6K_GAUGE(oil_qtty_right_zt6k, oil_qty_callback<1>, nullptr,
           gauge::elements(gauge::needle({3743, 54, 54, 4, 40, gauge::image::lit, 0, oil_qty_value<1>, needle_speed},
                                         oil_qty_dial),
                           gauge::static_image(3740, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = 0xA41A);
// The side must agree with that of the quantity gauge, or the button would test the other engine's
// needle.
ZT6K_GAUGE(oil_testsw_left_zt6k, oil_test_callback<0>, oil_test_click<0>, oil_test_elements, oil_test_area);
ZT6K_GAUGE(oil_testsw_right_zt6k, oil_test_callback<1>, oil_test_click<1>, oil_test_elements, oil_test_area);

namespace {

// ================================================================ oil temperature
// vormelik oil_temp_left_zt6k, vormelik oil_temp_right_zt6k

struct OilTemperature {
    // The bottom of the scale, used both at load and as the rest position without power.
    double shown = -100.0;
    MODULE_VAR& temp;
};
OilTemperature oil_temps[2] = {{-100.0, mv_eng1_oil_temp_r}, {-100.0, mv_eng2_oil_temp_r}};

template <int Side>
double oil_temp_value(ELEMENT_HEADER*) {
    return clamp_in_place(oil_temps[Side].shown, -100, 200);
}

template <int Side>
void oil_temp_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    OilTemperature& t = oil_temps[Side];
    if (elec_stby_batt_bus_powered == 1) {
        host::lookup(t.temp);
        // From -100 toward 15 the needle climbs by 20 for five frames to 0, then takes 15 on the
        // sixth.
        t.shown = follow(t.shown, rankine_celsius(mv_value(t.temp)), 20);
    } else {
        // Without the standby battery bus the needle sinks at the same rate, stopping at -100.
        t.shown -= 20;
        if (t.shown <= -100) t.shown = -100;
    }
}

// The first and last values must agree with the clamp in oil_temp_value; the spacing between
// points is uneven.
constexpr NONLINEARITY oil_temp_dial[] = {{20, 80, -100, 0}, {14, 60, -70, 0}, {16, 40, -50, 0},
                                          {34, 16, 0, 0},    {54, 12, 50, 0},  {78, 18, 100, 0},
                                          {96, 42, 150, 0},  {92, 80, 200, 0}};

template <int Side>
constexpr auto oil_temp_elements() {
    return gauge::elements(
        gauge::needle({3751, 54, 54, 4, 40, gauge::image::lit, 0, oil_temp_value<Side>, needle_speed}, oil_temp_dial),
        gauge::static_image(3750, 0, 0, gauge::image::plain));
}

} // namespace

ZT6K_GAUGE(oil_temp_left_zt6k, oil_temp_callback<0>, nullptr, oil_temp_elements<0>(), gauge::no_areas,
           .help_id = 0xAB4F);
ZT6K_GAUGE(oil_temp_right_zt6k, oil_temp_callback<1>, nullptr, oil_temp_elements<1>(), gauge::no_areas,
           .help_id = 0xAB4F);
