// The master frame logic, in the gauge callback of `vormelik toggle_pan_tadg`.
//
// Pre-install starts the sound engine and loads the 23 sounds with their
// volumes; pre-kill releases them in reverse order. Every frame it holds three
// host states in place, keeps the host's external power in step with
// `elec_gnd_pwr_on_bus`, and applies the consequences of hydraulic loss:
// spoilers to fixed positions, the automatic parking brake, and centred flight
// controls with `hyd_controls_lost`.
//
// Reads `panel_show_click_areas`, `elec_gnd_pwr_on_bus` and the hydraulic
// pressures; owns `brake_auto_park_state` and `hyd_controls_lost`.
#include "panel/master_frame.h"

#include <iterator>

#include "panel/panel_toggles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "module/gauge_access.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "contract/key_events.h"
#include "module/sound.h"

namespace {

// Pressure limits, psi.
constexpr uint16_t green_blue_lost_at_or_below = 1750;
constexpr uint16_t red_brake_lost_below = 950;
constexpr uint16_t yellow_pump_lost_below = 1900;

// Spoiler positions, 0..16383.
constexpr double spoiler_deployed_from = 3000.0;
constexpr double spoiler_fast_limit = 4000.0;
constexpr uint32_t spoiler_fast_position = 7000;
constexpr double spoiler_slow_extend_above = 6000.0;
constexpr double spoiler_slow_extend_below = 16382.0;

// Airspeeds, knots.
constexpr double spoiler_fast_above_kt = 60.0;
constexpr double rudder_centre_from_kt = 10.0;
constexpr double rudder_centre_to_kt = 60.0;

constexpr double left_pedal_pressed_above = 5000.0;
constexpr double keep_on_limit = 0.9;

// The sounds with a volume word of their own, loaded after those of the
// volume table.
struct SoundSlot {
    const char* name;
    SoundBuffer** handle;
    const int16_t* volume;
};

const SoundSlot own_volume_sounds[] = {
    {"GPWSGLIDESLOPE", &snd_gpwsglideslope, &snd_gpwsglideslope_volume},
    {"GPWSPULLUP", &snd_gpwspullup, &snd_gpwspullup_volume},
    {"ALTRE", &snd_altre, &snd_altre_volume},
    {"ELECMID", &snd_elecmid, &snd_elecmid_volume},
    {"ELECENT", &snd_elecent, &snd_elecent_volume},
    {"ELECSORT", &snd_elecsort, &snd_elecsort_volume},
    {"AIRBRAKESSND", &snd_airbrakessnd, &snd_airbrakessnd_volume},
};
static_assert(std::size(snd_volume_table_sounds) + std::size(own_volume_sounds) == 23);

// Released in the reverse of the load order.
void release_sounds() {
    for (size_t i = std::size(own_volume_sounds); i-- > 0;) snd_release(*own_volume_sounds[i].handle);
    for (size_t i = std::size(snd_volume_table_sounds); i-- > 0;) snd_release(*snd_volume_table_sounds[i].handle);
    snd_device_release();
}

bool sounds_held() {
    if (snd_device) return true;
    for (const SndTableSound& s : snd_volume_table_sounds)
        if (*s.handle) return true;
    for (const SoundSlot& s : own_volume_sounds)
        if (*s.handle) return true;
    return false;
}

void start_sounds(InstanceHandle instance) {
    // Installed again without a removal in between: what is held goes first,
    // so no live buffer or device is overwritten.
    if (sounds_held()) release_sounds();
    snd_device_create(instance);
    for (const SndTableSound& s : snd_volume_table_sounds) *s.handle = snd_load_wav(s.name);
    for (const SoundSlot& s : own_volume_sounds) *s.handle = snd_load_wav(s.name);
    snd_apply_volume_table();
    for (const SoundSlot& s : own_volume_sounds)
        if (*s.handle) snd_set_volume(*s.handle, *s.volume);
}

void hold_host_states() {
    host::lookup(mv_master_keep_off);
    if (mv_is_on(mv_master_keep_off)) host::send_key_event(key_master_keep_off, 0);

    host::lookup(mv_audio_a);
    if (mv_is_off(mv_audio_a)) host::send_key_event(key_audio_a_set, 1);

    host::lookup(mv_master_keep_on_limit);
    if (mv_value(mv_master_keep_on_limit) <= keep_on_limit) {
        host::lookup(mv_master_keep_on);
        if (mv_is_off(mv_master_keep_on)) host::send_key_event(key_master_keep_on, 1);
    }
}

void follow_ground_power() {
    host::lookup(mv_ext_power_on);
    if (elec_gnd_pwr_on_bus == 1) {
        if (mv_is_off(mv_ext_power_on)) host::trigger_key_event(key_ext_power_set, 1);
    } else if (mv_is_on(mv_ext_power_on)) {
        host::trigger_key_event(key_ext_power_set, 0);
    }
}

void spoilers_without_green() {
    host::lookup(mv_spoiler_lh_pos);
    const double spoiler = mv_value(mv_spoiler_lh_pos);
    if (spoiler >= spoiler_deployed_from) {
        host::lookup(mv_indicated_airspeed);
        if (mv_value(mv_indicated_airspeed) > spoiler_fast_above_kt) {
            if (spoiler > spoiler_fast_limit) host::trigger_key_event(key_spoilers_set, spoiler_fast_position);
        } else if (spoiler > spoiler_slow_extend_above && spoiler < spoiler_slow_extend_below) {
            host::trigger_key_event(key_spoilers_extend, 0);
        }
    } else if (spoiler >= 1.0) {
        host::trigger_key_event(key_spoilers_retract, 0);
    }
}

void rudder_without_green() {
    host::lookup(mv_rudder_pos);
    host::lookup(mv_indicated_airspeed);
    host::lookup(mv_on_ground);
    const double ias = mv_value(mv_indicated_airspeed);
    if (mv_is_on(mv_on_ground) && ias >= rudder_centre_from_kt && ias <= rudder_centre_to_kt &&
        mv_value(mv_rudder_pos) != 0.0 && hyd_red_press < red_brake_lost_below)
        host::trigger_key_event(key_rudder_centre, 0);
}

void parking_brake_without_green() {
    if (hyd_red_press < red_brake_lost_below) {
        if (brake_auto_park_state == 0) {
            host::lookup(mv_parking_brake);
            if (mv_is_off(mv_parking_brake)) {
                host::trigger_key_event(key_parking_brake_auto, 0);
                brake_auto_park_state = 1;
            }
        }
    } else if (brake_auto_park_state == 1 || brake_auto_park_state == 2) {
        host::trigger_key_event(key_parking_brake_auto, 0);
        brake_auto_park_state = 0;
    }
}

// On the ground or in the air as `mv_on_ground` read in the rudder step.
void flight_controls_without_green() {
    host::lookup(mv_aileron_pos);
    host::lookup(mv_elevator_pos);
    const bool controls_lost = hyd_blue_press <= green_blue_lost_at_or_below &&
                               hyd_yellow_pump2_press < yellow_pump_lost_below &&
                               hyd_yellow_pump1_press < yellow_pump_lost_below;
    if (!controls_lost) {
        hyd_controls_lost = 0;
        return;
    }
    hyd_controls_lost = 1;
    if (mv_is_on(mv_on_ground)) {
        if (mv_value(mv_aileron_pos) != 0.0) host::trigger_key_event(key_aileron_centre, 0);
        if (mv_value(mv_elevator_pos) != 0.0) host::trigger_key_event(key_elevator_set, 0);
    } else {
        host::trigger_key_event(key_aileron_centre, 0);
        host::trigger_key_event(key_rudder_set, 0);
        host::trigger_key_event(key_elevator_set, 0);
    }
}

void master_frame(GAUGEHDR* gauge) {
    element_set_visible(gauge, 0, panel_show_click_areas == 1);
    hold_host_states();
    follow_ground_power();

    host::lookup(mv_parking_brake);
    host::lookup(mv_brake_lh);

    if (hyd_green_press <= green_blue_lost_at_or_below) {
        spoilers_without_green();
        rudder_without_green();
        parking_brake_without_green();
        flight_controls_without_green();
    } else {
        if (brake_auto_park_state == 1 || brake_auto_park_state == 2) {
            host::trigger_key_event(key_parking_brake_auto, 0);
            brake_auto_park_state = 0;
        }
        hyd_controls_lost = 0;
    }

    // Green pressure and the parking brake set with the left pedal released:
    // the automatic parking brake is cleared.
    if (mv_value(mv_parking_brake) > 0.0 && hyd_green_press > green_blue_lost_at_or_below &&
        mv_value(mv_brake_lh) < left_pedal_pressed_above) {
        host::trigger_key_event(key_parking_brake_auto, 0);
        brake_auto_park_state = 0;
    }

    if (brake_auto_park_state == 1 && mv_value(mv_brake_lh) > left_pedal_pressed_above) {
        host::trigger_key_event(key_parking_brake_auto, 0);
        brake_auto_park_state = 2;
    }
}

} // namespace

void master_gauge_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t extra) {
    switch (service) {
    case PANEL_SERVICE_PRE_INSTALL:
        start_sounds(extra);
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        master_frame(gauge);
        break;
    case PANEL_SERVICE_PRE_KILL:
        release_sounds();
        break;
    default:
        break;
    }
}
