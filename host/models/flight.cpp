/*
 * Flies a simple aircraft and writes what it does into the host's variable store. A frame-end hook
 * calls step(), which reads the controls and autopilot switches, updates bank and heading, then
 * the vertical path, then speed and position, and ends in publish(), which also computes the NAV1
 * receiver. place() resets the motion and publishes without stepping. A registry keyed by host
 * address lets flight_model() find the instance that the hook owns.
 */
#include "host/models/flight.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;
constexpr double ft_per_nm = 6076.12;
constexpr double fpm_per_kt = 101.269;
constexpr double full_aileron = 16383.0;

std::map<const Host*, FlightModel*>& registry() {
    static std::map<const Host*, FlightModel*> models;
    return models;
}

// Turns a heading difference into the shorter turn: 350 - 10 = 340 becomes -20.
double wrap180(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
double wrap360(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360 : d;
}
double bearing_deg(double north, double east) { return wrap360(std::atan2(east, north) / deg); }

struct Inputs {
    double throttle, flaps, gear, spoilers, aileron, elevator;
    bool master, wing_leveler, heading_hold, nav_hold, alt_hold;
};

Inputs read_inputs(const VariableStore& v) {
    auto on = [&](uint32_t id) { return v.get(id) == 1.0; };
    return {(v.get(var("mv_throttle1_fraction")) + v.get(var("mv_throttle2_fraction"))) / 2,
            v.get(var("mv_flaps_lh_deg")),
            v.get(var("mv_gear_pos_a")) > 0 ? 1.0 : 0.0,
            v.get(var("mv_spoiler_lh_pos")) / full_aileron,
            v.get(var("mv_aileron_pos")),
            v.get(var("mv_elevator_pos")),
            on(var("mv_ap_master")),
            on(var("mv_ap_wing_leveler")),
            on(var("mv_ap_hdg_hold")),
            on(var("mv_ap_nav_hold")),
            on(var("mv_ap_alt_hold"))};
}

double true_airspeed(const FlightState& s) { return s.ias_kt * (1 + 0.02 * s.altitude_ft / 1000); }

// Angle of attack of a clean wing at this speed, less with flaps.
double angle_of_attack(const FlightState& s, double flaps) {
    // Clean at 180 kt gives 1 + 3 = 4 degrees, and flaps 30 lower it to 1. The 80 kt floor avoids
    // dividing by zero.
    return std::clamp(1.0 + 3.0 * std::pow(180.0 / std::max(s.ias_kt, 80.0), 2) - flaps / 10, -2.0, 12.0);
}

struct Ground {
    double north_kt, east_kt;
};
Ground ground_velocity(const FlightModel& m) {
    const double tas = true_airspeed(m.state), toward = (m.wind_from_deg + 180) * deg;
    return {tas * std::cos(m.state.heading_deg * deg) + m.wind_kt * std::cos(toward),
            tas * std::sin(m.state.heading_deg * deg) + m.wind_kt * std::sin(toward)};
}

// The localizer antenna stands beyond the far end of the runway, the
// glideslope antenna 1000 ft past the threshold.
struct IlsGeometry {
    double along_ft;  // distance before the threshold along the approach
    double cross_ft;  // right of the centreline positive
    double loc_north, loc_east;
};
IlsGeometry ils_geometry(const FlightModel& m) {
    const NavStation& st = m.station;
    const double c = st.course_deg * deg;
    const double dn = (m.state.north_nm - st.north_nm) * ft_per_nm, de = (m.state.east_nm - st.east_nm) * ft_per_nm;
    const double along = -(dn * std::cos(c) + de * std::sin(c));
    const double cross = -dn * std::sin(c) + de * std::cos(c);
    return {along, cross, st.north_nm + 1.5 * std::cos(c), st.east_nm + 1.5 * std::sin(c)};
}

// The host's NAV hold flies the localizer centreline by its own geometry,
// crabbing for the wind.
double nav_hold_heading(const FlightModel& m) {
    // The present heading as target makes step() command zero bank.
    if (m.station.kind != NavStation::Kind::ils) return m.state.heading_deg;
    const IlsGeometry g = ils_geometry(m);
    // One degree of intercept per 60 ft: 600 ft right of the centreline gives a track 10 degrees
    // left of the course. Subtracting the drift turns the track into a heading, and step() wraps
    // the difference.
    const double target_track = m.station.course_deg - std::clamp(g.cross_ft / 60, -30.0, 30.0);
    const Ground v = ground_velocity(m);
    const double drift = wrap180(bearing_deg(v.north_kt, v.east_kt) - m.state.heading_deg);
    return target_track - drift;
}

double host_vertical_speed_target(const FlightModel& m) {
    const double err = m.ap.altitude_ft - m.state.altitude_ft, vc = m.ap.vs_fpm;
    // Level at a zero vertical speed, except close to the target, which it captures.
    if (vc == 0) return std::fabs(err) < 500 ? std::clamp(err * 5, -1000.0, 1000.0) : 0.0;
    // The speed tapers at 5 fpm per foot left: a commanded 2000 fpm becomes 1500 with 300 ft to
    // climb. A speed pointing away from the target is flown unchanged.
    if ((vc > 0) == (err > 0)) return std::copysign(std::min(std::fabs(vc), std::fabs(err) * 5), vc);
    return vc;
}

// With no station every output is sent as zero, so values from an earlier station do not linger.
void publish_nav(Host& host, const FlightModel& m) {
    VariableStore& v = host.vars();
    const FlightState& s = m.state;
    double cdi = 0, gs = 0, signal = 0, gs_received = 0, dme = 0, relative = 0;
    int32_t tofrom = 0, flags = 0;
    if (m.station.kind == NavStation::Kind::vor) {
        const double dn = s.north_nm - m.station.north_nm, de = s.east_nm - m.station.east_nm;
        const double radial = bearing_deg(dn, de), obs = v.get(var("mv_nav1_obs_deg"));
        dme = std::hypot(dn, de);
        signal = dme < 200 ? 1 : 0;
        const double from = wrap180(radial - obs);
        // Beyond 90 degrees from the selected course the reciprocal becomes the reference. With
        // 090 selected, radial 095 gives -63.5 (from) and radial 275 gives +63.5 (to); 10 degrees
        // is full scale.
        if (std::fabs(from) <= 90) {
            tofrom = 2;
            cdi = -from * 12.7;
        } else {
            tofrom = 1;
            cdi = wrap180(radial - obs - 180) * 12.7;
        }
        relative = wrap360(radial + 180 - s.heading_deg);
    } else if (m.station.kind == NavStation::Kind::ils) {
        const IlsGeometry g = ils_geometry(m);
        const double dn = s.north_nm - g.loc_north, de = s.east_nm - g.loc_east;
        // Measured at the localizer antenna, positive when the inbound aircraft is left of course;
        // 1 degree gives 50.8 and 2.5 degrees full scale.
        const double dev = wrap180(bearing_deg(dn, de) - (m.station.course_deg + 180));
        dme = std::hypot(dn, de);
        signal = dme < 25 && std::fabs(dev) < 35 ? 1 : 0;
        tofrom = 1;
        flags = 0xC0;
        cdi = dev * 127 / 2.5;
        const double to_gs = g.along_ft + 1000;
        gs_received = to_gs > 0 && dme < 18 ? 1 : 0;
        const double angle = std::atan2(s.altitude_ft - m.station.elevation_ft, std::max(to_gs, 1.0)) / deg;
        // Positive above the 3 degree path: 3.35 degrees gives 59.5. Past the antenna max() still
        // yields an angle, but gs_received is 0.
        gs = std::clamp((angle - 3.0) / 0.7 * 119, -127.0, 127.0);
        relative = wrap360(bearing_deg(-dn, -de) - s.heading_deg);
    }
    v.sim_set(var("mv_nav1_cdi"), std::clamp(cdi, -127.0, 127.0));
    v.sim_set(var("mv_nav1_gs_dev"), gs);
    v.sim_set(var("mv_nav1_signal"), signal);
    v.sim_set(var("mv_nav1_gs_received"), gs_received);
    v.sim_set_int(var("mv_nav1_tofrom"), signal > 0 ? tofrom : 0);
    v.sim_set_int(var("mv_nav1_flags"), flags);
    v.sim_set(var("mv_dme1_distance_nm"), dme);
    v.sim_set(var("mv_vor1_bearing"), relative);
}

} // namespace

void FlightModel::place(Host& host, double north_nm, double east_nm, double feet, double heading_deg, double ias_kt) {
    // Clears leftover roll rate, vertical speed and the ground flag. The speed has to be set
    // before the pitch, which depends on it.
    state = FlightState{};
    state.north_nm = north_nm, state.east_nm = east_nm, state.altitude_ft = feet;
    state.heading_deg = wrap360(heading_deg), state.ias_kt = ias_kt;
    state.pitch_deg = angle_of_attack(state, read_inputs(host.vars()).flaps);
    publish(host);
}

// The order matters: the heading turns on the bank just updated, and the airspeed on the new path
// angle. tas is the value at the start of the step; ground_velocity() recomputes it from the new
// speed and altitude.
void FlightModel::step(Host& host, double dt) {
    const Inputs in = read_inputs(host.vars());
    FlightState& s = state;
    const double tas = true_airspeed(s);

    // Lateral: the host's holds bank the aircraft themselves; otherwise the
    // aileron rolls it, against a slight overbanking tendency that asks for a
    // little opposite aileron to hold a bank.
    const bool lateral_hold = in.master && (in.wing_leveler || in.heading_hold || in.nav_hold);
    if (lateral_hold && !s.on_ground) {
        // Zero bank serves the wing leveler alone; NAV hold wins over heading hold. At 1.5 degrees
        // of bank per degree of error, the 25 degree limit is reached at about 17.
        double bank_cmd = 0;
        if (in.heading_hold || in.nav_hold) {
            const double target = in.nav_hold ? nav_hold_heading(*this) : ap.heading_deg;
            bank_cmd = std::clamp(1.5 * wrap180(target - s.heading_deg), -25.0, 25.0);
        }
        s.roll_rate = std::clamp(bank_cmd - s.bank_deg, -5.0, 5.0);
    } else {
        // Positive aileron rolls left. At 20 degrees of right bank the second term adds 0.9 deg/s,
        // which about 369 units of aileron cancel.
        const double wanted = -40 * in.aileron / full_aileron + 0.045 * s.bank_deg;
        s.roll_rate += (wanted - s.roll_rate) * std::min(1.0, dt / 0.5);
    }
    s.bank_deg = std::clamp(s.bank_deg + s.roll_rate * dt, -60.0, 60.0);
    if (s.on_ground) s.bank_deg = 0;
    s.heading_deg = wrap360(s.heading_deg + 1092 * std::tan(s.bank_deg * deg) / std::max(tas, 60.0) * dt);

    // Vertical: the altitude hold flies the commanded vertical speed toward its
    // target; without it the elevator moves the nose and the path follows.
    const double alpha = angle_of_attack(s, in.flaps);
    if (in.master && in.alt_hold && !s.on_ground) {
        const double want = host_vertical_speed_target(*this);
        // Follows the target with a 1.5 s lag but changes by at most 800 fpm per second, a limit
        // that acts on errors above 1200 fpm when steps are shorter than the lag.
        s.vs_fpm += std::clamp((want - s.vs_fpm) * std::min(1.0, dt / 1.5), -800 * dt, 800 * dt);
        const double gamma = std::asin(std::clamp(s.vs_fpm / (tas * fpm_per_kt), -0.5, 0.5)) / deg;
        s.pitch_deg += (gamma + alpha - s.pitch_deg) * std::min(1.0, dt / 1.0);
    } else if (!s.on_ground) {
        // Positive elevator lowers the nose, at up to 3 deg/s. The path is pitch minus angle of
        // attack, so one degree of excess at 250 kt true climbs at about 440 fpm.
        s.pitch_deg = std::clamp(s.pitch_deg - 3 * in.elevator / full_aileron * dt, -20.0, 25.0);
        s.vs_fpm = tas * fpm_per_kt * std::sin((s.pitch_deg - alpha) * deg);
    }
    const double gamma = std::asin(std::clamp(s.vs_fpm / (tas * fpm_per_kt), -0.5, 0.5));

    // In kt/s: a clean aircraft at 250 kt loses 2.4, so level flight there needs throttle 0.48, as
    // full throttle gives 5. The sine term costs about 1 kt/s in a 3 degree climb.
    const double drag = 2.4 * std::pow(s.ias_kt / 250, 2) * (1 + in.flaps / 40 * 1.2 + in.gear * 0.6 + in.spoilers * 0.8);
    s.ias_kt = std::max(s.ias_kt + (5 * in.throttle - drag - 19.07 * std::sin(gamma)) * dt, s.on_ground ? 0.0 : 90.0);

    s.altitude_ft += s.vs_fpm / 60 * dt;
    // Nothing in step() clears on_ground once it is set; place() does, by resetting the state.
    if (s.altitude_ft <= terrain_ft) {
        s.altitude_ft = terrain_ft;
        s.vs_fpm = 0;
        s.on_ground = true;
    }
    const Ground g = ground_velocity(*this);
    s.north_nm += g.north_kt * dt / 3600;
    s.east_nm += g.east_kt * dt / 3600;
    publish(host);
}

void FlightModel::publish(Host& host) const {
    VariableStore& v = host.vars();
    const FlightState& s = state;
    const double tas = true_airspeed(s);
    v.sim_set(var("mv_heading_deg"), s.heading_deg);
    // These variables count left bank and nose down as positive, the reverse of FlightState: 20
    // degrees right goes out as -20 and as 340.
    v.sim_set(var("mv_bank_deg"), -s.bank_deg);
    v.sim_set(var("mv_bank_0_360"), wrap360(-s.bank_deg));
    v.sim_set(var("mv_pitch_deg"), -s.pitch_deg);
    v.sim_set(var("mv_indicated_airspeed"), s.ias_kt);
    // The floor of 0.5 keeps the square root real at extreme altitudes. At sea level 330.75 kt is
    // Mach 0.5, sent as 10240.
    v.sim_set(var("mv_mach_raw"), tas / (661.5 * std::sqrt(std::max(0.5, 1 - s.altitude_ft / 145000))) * 20480);
    v.sim_set(var("mv_vertical_speed_raw"), s.vs_fpm * 1.30048);
    v.sim_set(var("mv_altitude_ft"), s.altitude_ft);
    v.sim_set(var("mv_altitude_m"), s.altitude_ft / 3.281);
    v.sim_set(var("mv_radio_altitude_m"), (s.altitude_ft - terrain_ft) / 3.281);
    v.sim_set(var("mv_on_ground"), s.on_ground ? 1.0 : 0.0);
    v.sim_set(var("mv_magnetic_variation"), 0.0);
    v.sim_set(var("mv_slip_ball"), 0.0);
    // Body axes, feet per second: along the nose and out of the right wing.
    const Ground g = ground_velocity(*this);
    const double h = s.heading_deg * deg, kt_to_fps = 1.68781;
    v.sim_set(var("mv_velocity_longitudinal"), (g.north_kt * std::cos(h) + g.east_kt * std::sin(h)) * kt_to_fps);
    v.sim_set(var("mv_velocity_lateral"), (-g.north_kt * std::sin(h) + g.east_kt * std::cos(h)) * kt_to_fps);
    publish_nav(host, *this);
}

FlightModel& flight_model(Host& host) {
    auto& models = registry();
    auto it = models.find(&host);
    if (it != models.end()) return *it->second;
    // A host made without the hook still gets a model, kept for the program's life.
    static std::vector<std::unique_ptr<FlightModel>> orphans;
    // Holding each model by unique_ptr fixes its address while the vector grows, so references
    // returned earlier stay valid. No frame hook is installed here to step it.
    orphans.push_back(std::make_unique<FlightModel>());
    return *(models[&host] = orphans.back().get());
}

// The model lives as long as the host's frame hook; it runs after the gauges,
// on the frame's emulated time, only while switched on.
void attach_flight_model(Host& host) {
    // The hook below holds the lasting reference, so the model dies with it, and the deleter then
    // removes the registry entry that would otherwise dangle.
    auto model = std::shared_ptr<FlightModel>(new FlightModel, [key = &host](FlightModel* m) {
        registry().erase(key);
        delete m;
    });
    registry()[&host] = model.get();
    host.on_frame_end([model](Host& h) {
        if (model->enabled) model->step(h, h.ticks_per_frame() / ticks_per_second);
    });
}

} // namespace zt6k
