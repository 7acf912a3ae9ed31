// Key-event effects of the flight controls: spoilers and their handle, the
// three flight-control surfaces, the flap handle with the flaps following it,
// and the auxiliary flap value. Surface positions are signed.
//
// The flap handle steps through its detents; the flaps then travel to the
// handle's angle at two degrees a second. The auxiliary value ramps between 0
// and 1, each toggle reversing the ramp. Both move only once one of their
// events has started them, so a test that scripts the flap angle or the
// auxiliary value keeps it while no event comes.
#include <iterator>
#include <memory>

#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

constexpr double spoilers_full = 16383.0;

// The flap handle's detents and the flap angle of each, degrees.
struct FlapDetent {
    double handle;
    double degrees;
};
constexpr FlapDetent flap_detents[] = {{0, 0}, {1820, 5}, {6553, 10}, {9830, 20}, {13107, 32}, {16384, 45}};
constexpr double flap_degrees_per_second = 2.0;
constexpr double aux_ramp_per_second = 0.5;

constexpr uint32_t flaps_handle = var("mv_flaps_handle");

double next_detent_down(double handle) {
    double below = flap_detents[0].handle;
    for (const FlapDetent& d : flap_detents)
        if (d.handle < handle) below = d.handle;
    return below;
}

double next_detent_up(double handle) {
    for (const FlapDetent& d : flap_detents)
        if (d.handle > handle) return d.handle;
    return std::rbegin(flap_detents)->handle;
}

// The angle the flaps settle at for a handle position, along the detents.
double flap_angle_of(double handle) {
    const FlapDetent* prev = &flap_detents[0];
    if (!(handle > prev->handle)) return prev->degrees;
    for (const FlapDetent& d : flap_detents) {
        if (handle <= d.handle)
            return prev->degrees + (d.degrees - prev->degrees) * (handle - prev->handle) / (d.handle - prev->handle);
        prev = &d;
    }
    return prev->degrees;
}

struct FlapMotion {
    bool flaps_moving = false;
    bool aux_moving = false;
    double aux_direction = -1.0; // the value stands at 0 at load
};

void spoiler_effects(Host& host) {
    auto set_spoilers = [](Host& h, double position) {
        h.vars().sim_set(var("mv_spoiler_lh_pos"), position);
        h.vars().sim_set(var("mv_spoiler_rh_pos"), position);
        h.vars().sim_set(var("mv_spoiler_handle"), position);
    };
    host.on_key_event(key_spoilers_set, [set_spoilers](Host& h, uint32_t v) { set_spoilers(h, as_signed(v)); });
    host.on_key_event(key_spoilers_extend, [set_spoilers](Host& h, uint32_t) { set_spoilers(h, spoilers_full); });
    host.on_key_event(key_spoilers_retract, [set_spoilers](Host& h, uint32_t) { set_spoilers(h, 0.0); });
}

void surface_effects(Host& host) {
    host.on_key_event(key_aileron_centre, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_aileron_pos"), 0.0); });
    host.on_key_event(key_rudder_centre, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_rudder_pos"), 0.0); });
    host.on_key_event(key_rudder_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_rudder_pos"), as_signed(v)); });
    host.on_key_event(key_elevator_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_elevator_pos"), as_signed(v)); });
}

void flap_effects(Host& host) {
    auto motion = std::make_shared<FlapMotion>();
    auto step_handle = [motion](Host& h, double (*next)(double)) {
        h.vars().sim_set(flaps_handle, next(h.vars().get(flaps_handle)));
        motion->flaps_moving = true;
    };
    // The emergency selector's RETRACTION and lower positions drive the flaps
    // a detent at a time, as the normal steps do.
    for (uint32_t event : {key_flaps_extend_step, key_flaps_emerg_2})
        host.on_key_event(event, [step_handle](Host& h, uint32_t) { step_handle(h, next_detent_up); });
    for (uint32_t event : {key_flaps_retract_step, key_flaps_emerg_1})
        host.on_key_event(event, [step_handle](Host& h, uint32_t) { step_handle(h, next_detent_down); });
    host.on_key_event(key_flapsh_aux_toggle, [motion](Host&, uint32_t) {
        motion->aux_direction = -motion->aux_direction;
        motion->aux_moving = true;
    });

    host.on_frame_end([motion](Host& h) {
        const double seconds = h.ticks_per_frame() / ticks_per_second;
        if (motion->flaps_moving) {
            const double target = flap_angle_of(h.vars().get(flaps_handle));
            bool arrived = true;
            for (uint32_t side : {var("mv_flaps_lh_deg"), var("mv_flaps_rh_deg")}) {
                h.vars().sim_set(side, step_toward(h.vars().get(side), target, flap_degrees_per_second * seconds));
                arrived = arrived && h.vars().get(side) == target;
            }
            if (arrived) motion->flaps_moving = false;
        }
        if (motion->aux_moving) {
            const uint32_t aux = var("mv_flapsh_aux_value");
            const double end = motion->aux_direction > 0 ? 1.0 : 0.0;
            h.vars().sim_set(aux, step_toward(h.vars().get(aux), end, aux_ramp_per_second * seconds));
            if (h.vars().get(aux) == end) motion->aux_moving = false;
        }
    });
}

} // namespace

void register_flight_controls_effects(Host& host) {
    spoiler_effects(host);
    surface_effects(host);
    flap_effects(host);
}

} // namespace zt6k
