// The start-up and failures gauges as a test sees them: names, areas of the
// failures panel by row, and a white-box fixture on the engines' test bed
// (starter, fuel and engine-failure events modelled as the simulator would).
#pragma once

#include <string>

#include "host/host.h"

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "startup/failures.h"
#include "startup/startup_sequence.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace startup_bed {

using engines_bed::var;

inline const std::string chooser = "vormelik panload";
inline const std::string failures = "vormelik failures_zt6k";
inline const std::string extinct2 = "vormelik eng2_extinct_zt6k";
inline const std::string fire_lh = "vormelik warn_lhengfire_zt6k";

// Panel rows by their number on the panel (1 EASY START ... 15 CANCEL ALL).
enum Row : int { easy = 1, cold, eng1, eng1_fire, eng2, engines_auto, gen1, gen2, elec_auto, green,
                 hydair_auto, events1, events2, random_failures, cancel_all };

// Failures-panel areas: the minus and plus pairs of the nine settings, the ON
// and OFF pairs of the failure rows, then of the start rows, VALID and EXIT.
enum Setting : unsigned { eng1_delay, eng1_speed, fire_delay, fire_speed, eng2_delay, eng2_speed, gen1_delay,
                          gen2_delay, green_delay };
constexpr unsigned minus(Setting s) { return 2 * s; }
constexpr unsigned plus(Setting s) { return 2 * s + 1; }
constexpr unsigned row_button(Row r) {
    constexpr Row failure_rows[] = {eng1, eng1_fire, eng2, gen1, gen2, green, events1, events2, random_failures, cancel_all};
    constexpr Row start_rows[] = {easy, cold, engines_auto, elec_auto, hydair_auto};
    for (unsigned i = 0; i < 10; ++i)
        if (failure_rows[i] == r) return 18 + 2 * i;
    for (unsigned i = 0; i < 5; ++i)
        if (start_rows[i] == r) return 38 + 2 * i;
    return 0;
}
constexpr unsigned on(Row r) { return row_button(r); }
constexpr unsigned off(Row r) { return row_button(r) + 1; }
constexpr unsigned valid_area = 48;
constexpr unsigned exit_area = 49;
constexpr unsigned valid_picture = 33;

class StartupBed : public engines_bed::EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
    }
    // ON then VALID, as a pilot arms a row.
    void arm(Row r) {
        click(failures, on(r));
        frames(1);
        click(failures, valid_area);
    }
    void at_second(double s) { host.set_ticks(s * 18.0); }
};

// The aircraft at the gate, as the start-up sequence finds it on loading:
// on the ground, ground power at hand, full tanks (the engines need fuel to
// light), every gauge installed, under the update policy of the test's
// parameter. The start runs in the failures panel: placed on its own window
// only, a host that updates open windows alone stops it with that window.
class AtTheGate : public zt6k::testing::TestBed {
protected:
    virtual zt6k::UpdatePolicy policy() const = 0;
    void SetUp() override {
        TestBed::SetUp();
        host.define_named("airport_extpwr_connected", 0);
        set(var("mv_on_ground"), 1.0);
        set(var("mv_fuel_lb_per_gal"), 6.7);
        for (uint32_t capacity : {var("mv_fuel_lh1_capacity"), var("mv_fuel_rh1_capacity"),
                                  var("mv_fuel_lh2_capacity"), var("mv_fuel_rh2_capacity")})
            set(capacity, 1200.0);
        for (uint32_t level : {var("mv_fuel_lh1_level_raw"), var("mv_fuel_rh1_level_raw"),
                               var("mv_fuel_lh2_level_raw"), var("mv_fuel_rh2_level_raw")})
            set(level, 8388608.0);
        host.install_all();
        host.place_gauge(failures, panel_win_failures);
        host.set_update_policy(policy());
    }
    double get(uint32_t id) const { return host.vars().get(id); }
};

template <class Fixture = AtTheGate>
class AtTheGateUnder : public Fixture, public ::testing::WithParamInterface<zt6k::UpdatePolicy> {
protected:
    zt6k::UpdatePolicy policy() const override { return this->GetParam(); }
};

inline std::string policy_name(const ::testing::TestParamInfo<zt6k::UpdatePolicy>& info) {
    return info.param == zt6k::UpdatePolicy::panel ? "panel" : "every_installed";
}

} // namespace startup_bed
