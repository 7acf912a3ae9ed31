// The stand-in host's aircraft: a point-mass twin-jet flown on the host's
// emulated time, with a NAV1 receiver (one VOR or one ILS placed in the
// scenario), a radio altitude over flat ground and the host's own autopilot
// holds (wings level, heading, NAV; vertical speed toward an altitude).
//
// Reads the surface positions the module sends (`mv_aileron_pos`,
// `mv_elevator_pos`), the throttle fractions, flaps, gear, spoilers, the NAV1
// course and the host autopilot states the key events set. Writes attitude,
// heading, IAS, Mach, vertical speed, altitude, radio altitude, the velocity
// components and every NAV1 value, through sim_set (pinned values resist).
// Off until switched on, so a test that scripts host values gets exactly them.
#pragma once

#include <cstdint>

namespace zt6k {

class Host;

// The host autopilot's targets, set by key events.
struct HostAutopilotTargets {
    double heading_deg = 0.0;
    double vs_fpm = 0.0;
    double altitude_ft = 0.0;
};

struct NavStation {
    enum class Kind : uint8_t { none, vor, ils } kind = Kind::none;
    double north_nm = 0.0, east_nm = 0.0; // VOR: the station; ILS: the runway threshold
    double course_deg = 0.0;              // ILS: the runway's course
    double elevation_ft = 0.0;            // ILS: threshold elevation
};

struct FlightState {
    double north_nm = 0.0, east_nm = 0.0;
    double altitude_ft = 3000.0;
    double heading_deg = 0.0; // true (the magnetic variation is 0)
    double ias_kt = 200.0;
    double bank_deg = 0.0;    // right wing down positive
    double roll_rate = 0.0;   // deg/s
    double pitch_deg = 2.0;   // nose up positive
    double vs_fpm = 0.0;
    bool on_ground = false;
};

class FlightModel {
public:
    bool enabled = false;
    FlightState state;
    HostAutopilotTargets ap;
    NavStation station;
    double wind_from_deg = 0.0, wind_kt = 0.0;
    double terrain_ft = 0.0;

    // Puts the aircraft in the air, wings level and in level flight at this
    // speed (the nose at the wing's angle of attack for it, flaps as the host
    // has them), and publishes it.
    void place(Host& host, double north_nm, double east_nm, double feet, double heading_deg, double ias_kt);
    // One step of dt seconds, then the host variables.
    void step(Host& host, double dt);
    void publish(Host& host) const;
};

// The model of `host`, made when the host is (the host constructor attaches it).
FlightModel& flight_model(Host& host);
void attach_flight_model(Host& host);

} // namespace zt6k
