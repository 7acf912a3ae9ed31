// Key-event effects of the brakes and the landing gear: the parking-brake
// lever, and the gear handle with the three legs, which travel to the handle's
// end over a few seconds. As in the simulator, the gear does not retract on
// the ground.
//
// The legs move only once a gear event has started a travel, and stop at its
// end, so a test that scripts the leg positions keeps them while no event
// comes.
#include <memory>

#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

constexpr double parking_brake_set = 32767.0;
constexpr double leg_down = 16383.0;
// A full travel takes six seconds.
constexpr double leg_travel_per_tick = leg_down / (6.0 * ticks_per_second);

constexpr uint32_t legs[] = {var("mv_gear_pos_a"), var("mv_gear_pos_b"), var("mv_gear_pos_c")};

struct GearTravel {
    bool moving = false;
    double target = 0.0;
};

} // namespace

void register_brakes_gear_effects(Host& host) {
    host.on_key_event(key_parking_brake, [](Host& h, uint32_t) {
        const uint32_t brake = var("mv_parking_brake");
        h.vars().sim_set(brake, h.vars().get(brake) > 0.0 ? 0.0 : parking_brake_set);
    });

    auto travel = std::make_shared<GearTravel>();
    host.on_key_event(key_gear_down, [travel](Host& h, uint32_t) {
        h.vars().sim_set(var("mv_gear_handle"), 1.0);
        *travel = {true, leg_down};
    });
    host.on_key_event(key_gear_up, [travel](Host& h, uint32_t) {
        if (h.vars().get(var("mv_on_ground")) == 1.0) return;
        h.vars().sim_set(var("mv_gear_handle"), 0.0);
        *travel = {true, 0.0};
    });
    host.on_frame_end([travel](Host& h) {
        if (!travel->moving) return;
        const double step = leg_travel_per_tick * h.ticks_per_frame();
        bool arrived = true;
        for (uint32_t leg : legs) {
            const double now = step_toward(h.vars().get(leg), travel->target, step);
            h.vars().sim_set(leg, now);
            arrived = arrived && h.vars().get(leg) == travel->target;
        }
        // A pinned leg that never arrives keeps the travel going, as the
        // simulator's gear would keep pushing.
        if (arrived) travel->moving = false;
    });
}

} // namespace zt6k
