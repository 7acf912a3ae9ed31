// The nine meters of the electrical panel. They have no gauge callback: each
// needle clamps the value the network or the panel computed, writes the
// clamped value back in place and returns it; a fixed overlay sits over the
// needles.
//
//   vormelik elec_amp_batnorm_zt6k   normal battery ammeter      elec_bat_amp_shown       -120..120 A
//   vormelik elec_amp_batstby_zt6k   stand-by battery ammeter    elec_stby_bat_amp_shown  -250..250 A
//   vormelik elec_amp_gen1_zt6k      generator 1 ammeter         elec_gen1_amp_shown      up to 50 A
//   vormelik elec_amp_gen2_zt6k      generator 2 ammeter         elec_gen2_amp_shown      up to 50 A
//   vormelik elec_volt_dc_zt6k       DC voltmeter                elec_dc_volt_shown       up to 35 V
//   vormelik elec_volt_ac_zt6k       AC voltmeter                elec_ac_volt_shown       up to 130 V
//   vormelik elec_volt_alt_zt6k      alternator voltmeter        elec_alt_volt_shown      up to 145 V
//   vormelik elec_ampvolt_line1_zt6k TR line 1 voltage, current  elec_tr_line1_volt/_amp  35 V, 250 A
//   vormelik elec_ampvolt_line2_zt6k TR line 2 voltage, current  elec_tr_line2_volt/_amp  35 V, 250 A
#include <cstdint>

#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/electrical.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"

namespace {

using electrical::meter_needle_flags;
using electrical::meter_needle_speed;

// Clamps the shared value in place and draws what it now holds.
template <class T, T* Value, long Low, long High>
double clamped_needle(ELEMENT_HEADER*) {
    long v = *Value;
    if (v < Low) v = Low;
    if (v > High) v = High;
    *Value = static_cast<T>(v);
    return static_cast<double>(*Value);
}

// Scale marks in the order the dials carry them.
constexpr NONLINEARITY bat_norm_scale[] = {
    {34, 102, 120, 0}, {24, 50, 60, 0}, {68, 20, 0, 0}, {112, 50, -60, 0}, {102, 102, -120, 0}};
constexpr NONLINEARITY bat_stby_scale[] = {{34, 102, 250, 0}, {68, 20, 0, 0}, {102, 102, -250, 0}};
constexpr NONLINEARITY gen_amp_scale[] = {{34, 102, 0, 0}, {21, 60, 10, 0},  {46, 25, 20, 0},
                                          {90, 25, 30, 0}, {115, 60, 40, 0}, {102, 102, 50, 0}};
constexpr NONLINEARITY dc_volt_scale[] = {
    {34, 102, 0, 0}, {24, 50, 10, 0}, {68, 20, 20, 0}, {112, 50, 30, 0}, {102, 102, 35, 0}};
constexpr NONLINEARITY ac_volt_scale[] = {{34, 102, 0, 0}, {34, 34, 50, 0}, {102, 34, 100, 0}, {102, 102, 130, 0}};
constexpr NONLINEARITY alt_volt_scale[] = {{34, 102, 0, 0}, {21, 60, 80, 0},   {46, 25, 100, 0},
                                           {90, 25, 120, 0}, {115, 60, 140, 0}, {102, 102, 145, 0}};
constexpr NONLINEARITY tr_volt_scale[] = {{14, 53, 35, 0}, {22, 44, 30, 0}, {34, 39, 25, 0},
                                          {46, 39, 20, 0}, {58, 44, 15, 0}, {66, 53, 0, 0}};
constexpr NONLINEARITY tr_amp_scale[] = {{70, 53, 0, 0},    {78, 44, 50, 0},   {90, 39, 100, 0},
                                         {102, 39, 150, 0}, {114, 44, 200, 0}, {122, 53, 250, 0}};

constexpr int32_t dial_centre = 68;
constexpr int32_t pivot = 6;

template <size_t N>
constexpr gauge::ElementSpec meter_needle(uint32_t resource, int32_t x, ElementCallback cb,
                                          const NONLINEARITY (&scale)[N]) {
    return gauge::needle({resource, x, dial_centre, pivot, pivot, meter_needle_flags, 0, cb, meter_needle_speed},
                         scale);
}

// A single-needle meter: needle, overlay, dial.
template <size_t N>
constexpr std::array<gauge::ElementSpec, 3> single_meter(uint32_t first_picture, ElementCallback cb,
                                                         const NONLINEARITY (&scale)[N]) {
    return {{
        meter_needle(first_picture, dial_centre, cb, scale),
        gauge::icon(first_picture + 1, 0, 0, gauge::image::lit),
        gauge::static_image(first_picture + 2, 0, 0, gauge::image::plain),
    }};
}

// A TR line meter: voltage needle, current needle, overlay, dial.
constexpr std::array<gauge::ElementSpec, 4> line_meter(uint32_t first_picture, ElementCallback volt_cb,
                                                       ElementCallback amp_cb) {
    return {{
        meter_needle(first_picture, 40, volt_cb, tr_volt_scale),
        meter_needle(first_picture + 1, 96, amp_cb, tr_amp_scale),
        gauge::icon(first_picture + 2, 0, 0, gauge::image::lit),
        gauge::static_image(first_picture + 3, 0, 0, gauge::image::plain),
    }};
}

constexpr auto bat_norm_needle = clamped_needle<int8_t, &elec_bat_amp_shown, -120, 120>;
constexpr auto bat_stby_needle = clamped_needle<int32_t, &elec_stby_bat_amp_shown, -250, 250>;
constexpr auto gen1_needle = clamped_needle<uint8_t, &elec_gen1_amp_shown, 0, 50>;
constexpr auto gen2_needle = clamped_needle<uint8_t, &elec_gen2_amp_shown, 0, 50>;
constexpr auto dc_volt_needle = clamped_needle<uint8_t, &elec_dc_volt_shown, 0, 35>;
constexpr auto ac_volt_needle = clamped_needle<uint8_t, &elec_ac_volt_shown, 0, 130>;
constexpr auto alt_volt_needle = clamped_needle<uint8_t, &elec_alt_volt_shown, 0, 145>;
constexpr auto line1_volt_needle = clamped_needle<uint8_t, &elec_tr_line1_volt, 0, 35>;
constexpr auto line1_amp_needle = clamped_needle<uint16_t, &elec_tr_line1_amp, 0, 250>;
constexpr auto line2_volt_needle = clamped_needle<uint8_t, &elec_tr_line2_volt, 0, 35>;
constexpr auto line2_amp_needle = clamped_needle<uint16_t, &elec_tr_line2_amp, 0, 250>;

} // namespace

ZT6K_GAUGE(elec_amp_batnorm_zt6k, nullptr, nullptr, single_meter(580, bat_norm_needle, bat_norm_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_amp_batstby_zt6k, nullptr, nullptr, single_meter(583, bat_stby_needle, bat_stby_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_amp_gen1_zt6k, nullptr, nullptr, single_meter(586, gen1_needle, gen_amp_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_amp_gen2_zt6k, nullptr, nullptr, single_meter(589, gen2_needle, gen_amp_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_volt_dc_zt6k, nullptr, nullptr, single_meter(592, dc_volt_needle, dc_volt_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_volt_ac_zt6k, nullptr, nullptr, single_meter(595, ac_volt_needle, ac_volt_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_volt_alt_zt6k, nullptr, nullptr, single_meter(598, alt_volt_needle, alt_volt_scale),
           gauge::no_areas);
ZT6K_GAUGE(elec_ampvolt_line1_zt6k, nullptr, nullptr, line_meter(601, line1_volt_needle, line1_amp_needle),
           gauge::no_areas);
ZT6K_GAUGE(elec_ampvolt_line2_zt6k, nullptr, nullptr, line_meter(605, line2_volt_needle, line2_amp_needle),
           gauge::no_areas);
