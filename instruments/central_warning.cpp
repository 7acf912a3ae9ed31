// vormelik omi_zt6k: the three marker-beacon lamps, and in the same gauge
// callback the cockpit's central warning, the fire bell and the
// air-conditioning sounds.
//
// Central warning: one gong for many warnings. Every frame in which the
// essential DC bus is live and no warning holds the sequencer, the first
// request at 1 in priority order is taken: the gong sounds once, its code goes
// into `warn_active_code` and its latch to 2. The owners withdraw and release
// (central_warning.h).
//
// Reads `mv_marker_beacon`, `mv_tick_count`, `elec_pp41_powered`,
// `elec_dc_ess_powered`, the request latches, `warn_fire_bell_latch` (raised by
// the fire lights), `bleed_lh_valve`, `bleed_rh_valve`, `bleed_lh_avail`,
// `bleed_rh_avail`. Writes `warn_active_code`, the latches' move from 1 to 2,
// the fire bell's drop to 0 on power loss, `aircond_snd_state` and
// `aircond_snd_timer`. Sounds: GONGMONO, SONNERIE, AIRCONDENT, AIRCOND,
// AIRCONDSORT.
#include "instruments/central_warning.h"

#include <iterator>

#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"

namespace {

// Air-conditioning sound sequence: 0 idle, 1 starting, 2 entry sound played,
// 3 hum looping; the deadline of the entry sound on the tick counter.
uint8_t aircond_snd_state = 0;
uint32_t aircond_snd_timer = 0;

enum OmiElement : unsigned { inner_marker_lamp, middle_marker_lamp, outer_marker_lamp, omi_background };

// ---------------------------------------------------------------- marker lights

void show_marker_lamps(GAUGEHDR* gauge) {
    host::lookup(mv_marker_beacon);
    const double marker = mv_value(mv_marker_beacon);
    const bool powered = elec_pp41_powered == 1;
    element_set_visible(gauge, outer_marker_lamp, powered && marker == 1.0);
    element_set_visible(gauge, middle_marker_lamp, powered && marker == 2.0);
    element_set_visible(gauge, inner_marker_lamp, powered && marker == 3.0);
}

// ---------------------------------------------------------------- gong sequencer

// A place in the priority order. The two fuel-temperature lights share one
// place and one code: `twin` is taken together with `latch`.
struct GongRequest {
    uint8_t code;
    uint8_t* latch;
    uint8_t* twin;
};

// First is highest. The wing anti-ice latch and the two spare latches are not
// scanned: nothing would ever release a code given to them.
constinit const GongRequest gong_priority[] = {
    {warn_code_servo, &warn_servo_latch, nullptr},
    {warn_code_elec, &warn_elec_latch, nullptr},
    {warn_code_fuel_temp, &warn_lh_fuel_temp_latch, &warn_rh_fuel_temp_latch},
    {warn_code_lh_oil_press, &warn_lh_oil_press_latch, nullptr},
    {warn_code_rh_oil_press, &warn_rh_oil_press_latch, nullptr},
    {warn_code_fuel_level, &warn_fuel_level_latch, nullptr},
    {warn_code_ice, &warn_ice_latch, nullptr},
    {warn_code_ap_disc, &warn_ap_disc_latch, nullptr},
    {warn_code_hyd_level, &warn_hyd_level_latch, nullptr},
    {warn_code_lh_fuel_press, &warn_lh_fuel_press_latch, nullptr},
    {warn_code_rh_fuel_press, &warn_rh_fuel_press_latch, nullptr},
    {warn_code_cabin_alt, &warn_cabin_alt_latch, nullptr},
};

bool requested(const uint8_t* latch) { return latch && *latch == 1; }

void mark_sounded(uint8_t* latch) {
    if (requested(latch)) *latch = 2;
}

void sequence_gong() {
    if (elec_dc_ess_powered != 1 || warn_active_code != warn_code_none) return;
    for (const GongRequest& r : gong_priority) {
        if (!requested(r.latch) && !requested(r.twin)) continue;
        snd_play(snd_gongmono, SND_ONCE);
        warn_active_code = r.code;
        mark_sounded(r.latch);
        mark_sounded(r.twin);
        return;
    }
}

// ---------------------------------------------------------------- fire bell

void ring_fire_bell() {
    if (elec_dc_ess_powered == 1) {
        if (warn_fire_bell_latch == 1)
            snd_play(snd_sonnerie, SND_LOOPING);
        else
            snd_stop(snd_sonnerie);
    } else if (warn_fire_bell_latch == 1) {
        // A dead bus silences the bell for good: only a fire light raises it again.
        warn_fire_bell_latch = 0;
        snd_stop(snd_sonnerie);
    }
}

// ---------------------------------------------------------------- air conditioning

bool bleed_air_flowing() {
    return (bleed_lh_valve == 255 && bleed_lh_avail == 1) || (bleed_rh_valve == 255 && bleed_rh_avail == 1);
}

constexpr SoundSequence aircond_sounds{&snd_aircondent, &snd_aircond, &snd_aircondsort, 29};

void play_aircond_sounds() { snd_sequence_step(aircond_sounds, aircond_snd_state, aircond_snd_timer, bleed_air_flowing()); }

// ---------------------------------------------------------------- gauge callback

void omi_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_marker_lamps(gauge);
    sequence_gong();
    ring_fire_bell();
    play_aircond_sounds();
}

} // namespace

ZT6K_GAUGE(omi_zt6k, omi_callback, nullptr,
           gauge::elements(gauge::icon(3301, 58, 6, gauge::image::lamp),
                           gauge::icon(3302, 32, 6, gauge::image::lamp),
                           gauge::icon(3303, 6, 6, gauge::image::lamp),
                           gauge::static_image(3300, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

const LatchRef latch_table[] = {
    {"warn_anti_ice_lamp_latch", &warn_anti_ice_lamp_latch},
    {"warn_ap_disc_latch", &warn_ap_disc_latch},
    {"warn_cabin_alt_latch", &warn_cabin_alt_latch},
    {"warn_elec_latch", &warn_elec_latch},
    {"warn_fire_bell_latch", &warn_fire_bell_latch},
    {"warn_fuel_level_latch", &warn_fuel_level_latch},
    {"warn_hyd_level_latch", &warn_hyd_level_latch},
    {"warn_ice_latch", &warn_ice_latch},
    {"warn_lh_fuel_press_latch", &warn_lh_fuel_press_latch},
    {"warn_lh_fuel_temp_latch", &warn_lh_fuel_temp_latch},
    {"warn_lh_oil_press_latch", &warn_lh_oil_press_latch},
    {"warn_rh_fuel_press_latch", &warn_rh_fuel_press_latch},
    {"warn_rh_fuel_temp_latch", &warn_rh_fuel_temp_latch},
    {"warn_rh_oil_press_latch", &warn_rh_oil_press_latch},
    {"warn_servo_latch", &warn_servo_latch},
    {"warn_spare14_latch", &warn_spare14_latch},
    {"warn_spare15_latch", &warn_spare15_latch},
};

} // namespace

const LatchRef* warning_latches(size_t* count) {
    if (count) *count = std::size(latch_table);
    return latch_table;
}
