#include "host/models/engines.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/host.h"

namespace zt6k {

namespace {

using namespace engine_model;

// How the host's engines behave: a start on the ground takes about half a
// minute, as on a real twin-jet: the starter alone turns N2 to light-off in
// about nine seconds, the engine then accelerates on its start schedule to
// idle, and a running engine follows its throttle within a few seconds.
constexpr double starter_ceiling_n2_pct = 30.0;  // what the starter alone reaches
constexpr double starter_rate_per_s = 0.12;      // of the gap to that ceiling
constexpr double start_accel_pct_per_s = 1.6;    // burning, below idle
constexpr double starter_assist_pct_per_s = 0.6; // with the starter still engaged
constexpr double max_n2_pct = 100.0;             // at full throttle
constexpr double spool_time_s = 2.5;
constexpr double spool_up_limit_pct_per_s = 8.0;
constexpr double spool_down_limit_pct_per_s = 10.0;
constexpr double run_down_per_s = 0.08;      // of N2, plus the constant below
constexpr double run_down_pct_per_s = 0.3;
constexpr double ambient_c = 15.0;
constexpr double idle_fuel_flow_lbh = 900.0;
constexpr double full_fuel_flow_lbh = 6000.0;
constexpr double idle_oil_press = 3600.0; // host units; about 40 psi on the gauge
constexpr double full_oil_press = 8000.0;
constexpr double default_lb_per_gal = 6.7;
constexpr double level_full = 8388608.0;

struct Vars {
    uint32_t starter, failed, fuel_lever, fuel_valve, tank_sel, fraction;
    uint32_t n1, n2, egt_r, fuel_flow, oil_press, oil_temp_r;
    const char* epr_name;
    const char* n1_name;
    const char* n2_name;
};
constexpr Vars engine_vars[2] = {
    {var("mv_eng1_starter"), var("mv_eng1_failed"), var("mv_eng1_fuel_lever"), var("mv_eng1_fuel_valve"),
     var("mv_eng1_tank_sel"), var("mv_throttle1_fraction"), var("mv_eng1_n1_pct"), var("mv_eng1_n2_pct"),
     var("mv_eng1_egt_r"), var("mv_eng1_fuel_flow"), var("mv_eng1_oil_press"), var("mv_eng1_oil_temp_r"),
     "Turbine_EPR_1", "Turbine_N1_1", "Turbine_N2_1"},
    {var("mv_eng2_starter"), var("mv_eng2_failed"), var("mv_eng2_fuel_lever"), var("mv_eng2_fuel_valve"),
     var("mv_eng2_tank_sel"), var("mv_throttle2_fraction"), var("mv_eng2_n1_pct"), var("mv_eng2_n2_pct"),
     var("mv_eng2_egt_r"), var("mv_eng2_fuel_flow"), var("mv_eng2_oil_press"), var("mv_eng2_oil_temp_r"),
     "Turbine_EPR_2", "Turbine_N1_2", "Turbine_N2_2"},
};

// The tanks by the host's selector codes: 2 left, 3 right, 4 left auxiliary, 5 right auxiliary.
struct Tank {
    uint32_t level_raw, capacity_gal;
};
const Tank* tank_for(int32_t selector) {
    static constexpr Tank tanks[] = {
        {var("mv_fuel_lh1_level_raw"), var("mv_fuel_lh1_capacity")},
        {var("mv_fuel_rh1_level_raw"), var("mv_fuel_rh1_capacity")},
        {var("mv_fuel_lh2_level_raw"), var("mv_fuel_lh2_capacity")},
        {var("mv_fuel_rh2_level_raw"), var("mv_fuel_rh2_capacity")},
    };
    return selector >= 2 && selector <= 5 ? &tanks[selector - 2] : nullptr;
}

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
double to_c(double rankine) { return (rankine - 491.67) / 1.8; }
// A temperature the host shows, when it is one an engine can have; an unset
// variable (0, far below absolute zero in Celsius terms) gives the outside air.
double engine_temperature_c(double rankine) {
    const double c = to_c(rankine);
    return std::isfinite(c) && c >= -60.0 && c <= 1200.0 ? c : ambient_c;
}
double to_rankine(double c) { return c * 1.8 + 491.67; }
void follow(double& x, double target, double time_s, double dt) { x += (target - x) * std::min(1.0, dt / time_s); }

struct Engine {
    bool ours = false;
    bool burning = false;
    double n2 = 0.0;
    double egt_c = ambient_c;
    double oil_c = ambient_c;
};

struct Model {
    bool on = true;
    Engine engines[2];
};

std::map<const Host*, Model>& models() {
    static std::map<const Host*, Model> m;
    return m;
}

const Tank* feeding_tank(const VariableStore& v, const Vars& e) {
    const Tank* t = tank_for(v.get_int(e.tank_sel));
    if (!t) return nullptr;
    const double level = finite_or(v.get(t->level_raw), 0.0), capacity = finite_or(v.get(t->capacity_gal), 0.0);
    return level > 0.0 && capacity > 0.0 ? t : nullptr;
}

double fuel_flow_lbh(const Engine& e) {
    if (!e.burning) return 0.0;
    if (e.n2 < idle_n2_pct) return idle_fuel_flow_lbh * e.n2 / idle_n2_pct;
    return idle_fuel_flow_lbh + (full_fuel_flow_lbh - idle_fuel_flow_lbh) *
                                    std::pow((e.n2 - idle_n2_pct) / (max_n2_pct - idle_n2_pct), 1.5);
}

void drain(VariableStore& v, const Tank& t, double burnt_lb) {
    const double lb_per_gal = finite_or(v.get(var("mv_fuel_lb_per_gal")), 0.0);
    const double capacity_lb = v.get(t.capacity_gal) * (lb_per_gal > 0.0 ? lb_per_gal : default_lb_per_gal);
    v.sim_set(t.level_raw, std::max(0.0, v.get(t.level_raw) - burnt_lb / capacity_lb * level_full));
    const double total = v.get(var("mv_fuel_total_weight"));
    if (std::isfinite(total)) v.sim_set(var("mv_fuel_total_weight"), std::max(0.0, total - burnt_lb));
}

void step(Host& h, Engine& e, const Vars& ev, double dt) {
    VariableStore& v = h.vars();
    const bool starter = v.get(ev.starter) == 1.0;
    if (!e.ours) {
        if (!starter) return;
        // Taken over as the host shows it: a windmilling engine relights from where it turns.
        e = Engine{true, false, std::clamp(finite_or(v.get(ev.n2), 0.0), 0.0, 110.0),
                   engine_temperature_c(v.get(ev.egt_r)), engine_temperature_c(v.get(ev.oil_temp_r))};
    }
    const Tank* tank = feeding_tank(v, ev);
    const bool fuel = tank && finite_or(v.get(ev.fuel_lever), 0.0) >= 0.5 && v.get(ev.fuel_valve) == 1.0 &&
                      v.get(ev.failed) != 1.0;
    if (!fuel)
        e.burning = false;
    else if (e.n2 >= light_off_n2_pct)
        e.burning = true;

    double rate;
    if (e.burning && e.n2 < idle_n2_pct) {
        rate = start_accel_pct_per_s + (starter ? starter_assist_pct_per_s : 0.0);
    } else if (e.burning) {
        const double throttle = std::clamp(std::fabs(finite_or(v.get(ev.fraction), 0.0)), 0.0, 1.0);
        const double target = idle_n2_pct + (max_n2_pct - idle_n2_pct) * throttle;
        rate = std::clamp((target - e.n2) / spool_time_s, -spool_down_limit_pct_per_s, spool_up_limit_pct_per_s);
    } else if (starter) {
        rate = (starter_ceiling_n2_pct - e.n2) * starter_rate_per_s;
    } else {
        rate = -(run_down_per_s * e.n2 + run_down_pct_per_s);
    }
    e.n2 = std::clamp(e.n2 + rate * dt, 0.0, 110.0);

    const double n1 = 100.0 * std::pow(std::clamp((e.n2 - 15.0) / 85.0, 0.0, 1.2), 1.6);
    const double epr = 1.0 + 1.05 * (n1 / 100.0) * (n1 / 100.0);
    const double flow = fuel_flow_lbh(e);
    follow(e.egt_c, e.burning ? 300.0 + 4.0 * (e.n2 - light_off_n2_pct) : ambient_c, e.burning ? 3.0 : 25.0, dt);
    follow(e.oil_c, e.burning ? 75.0 + 0.4 * (e.n2 - idle_n2_pct) : ambient_c, e.burning ? 90.0 : 300.0, dt);
    const double oil_press = e.n2 <= idle_n2_pct
                                 ? idle_oil_press * e.n2 / idle_n2_pct
                                 : idle_oil_press + (full_oil_press - idle_oil_press) * (e.n2 - idle_n2_pct) /
                                                        (max_n2_pct - idle_n2_pct);

    v.sim_set(ev.n2, e.n2);
    v.sim_set(ev.n1, n1);
    v.sim_set(ev.egt_r, to_rankine(e.egt_c));
    v.sim_set(ev.fuel_flow, flow);
    v.sim_set(ev.oil_press, oil_press);
    v.sim_set(ev.oil_temp_r, to_rankine(e.oil_c));
    h.define_named(ev.epr_name, epr);
    h.define_named(ev.n1_name, n1 / 100.0);
    h.define_named(ev.n2_name, e.n2 / 100.0);
    if (flow > 0.0 && tank) drain(v, *tank, flow * dt / 3600.0);

    // At a standstill the engine is handed back.
    if (e.n2 == 0.0 && !e.burning && !starter) e.ours = false;
}

} // namespace

void attach_engine_model(Host& host) {
    models()[&host] = Model{};
    host.on_frame_end([](Host& h) {
        auto it = models().find(&h);
        if (it == models().end() || !it->second.on) return;
        const double dt = std::clamp(finite_or(h.ticks_per_frame() / ticks_per_second, 0.0), 0.0, 1.0);
        for (int k = 0; k < 2; ++k) step(h, it->second.engines[k], engine_vars[k], dt);
    });
}

void set_engine_model(Host& host, bool on) {
    Model& m = models()[&host];
    m.on = on;
    if (!on)
        for (Engine& e : m.engines) e.ours = false;
}

bool engine_model_on(const Host& host) {
    auto it = models().find(&host);
    return it != models().end() && it->second.on;
}

} // namespace zt6k
