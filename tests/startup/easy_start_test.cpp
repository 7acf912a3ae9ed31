// EASY START end to end with every gauge installed, under both update
// policies, with a crude engine stand-in (N2 winds up while the starter turns
// it, and keeps going once it has lit at 20 %): the chooser, the start-up
// sequence and the failures panel's automatic start bring both engines to
// running, and the failures window closes only once the start has ended.
#include <algorithm>
#include <string>

#include "host/host.h"
#include "startup/failures.h"
#include "startup/startup_sequence.h"
#include "tests/startup/startup_bed.h"

namespace {

using namespace startup_bed;

struct EngineVars {
    uint32_t starter, n1, n2;
};
constexpr EngineVars engine_vars[] = {
    {var("mv_eng1_starter"), var("mv_eng1_n1_pct"), var("mv_eng1_n2_pct")},
    {var("mv_eng2_starter"), var("mv_eng2_n1_pct"), var("mv_eng2_n2_pct")},
};

class EasyStart : public zt6k::testing::TestBed, public ::testing::WithParamInterface<zt6k::UpdatePolicy> {
protected:
    void SetUp() override {
        TestBed::SetUp();
        host.on_key_event(key_eng1_starter_toggle, toggle(engine_vars[0].starter));
        host.on_key_event(key_eng2_starter_toggle, toggle(engine_vars[1].starter));
        host.on_frame_end([](zt6k::Host& h) {
            for (const EngineVars& e : engine_vars) {
                double n2 = h.vars().get(e.n2);
                if (h.vars().get(e.starter) == 1.0 || n2 >= 20.0) n2 = std::min(n2 + 0.5, 60.0);
                h.vars().sim_set(e.n2, n2);
                h.vars().sim_set(e.n1, n2 >= 20.0 ? n2 * 0.5 : 0.0);
            }
        });
        host.define_named("airport_extpwr_connected", 0);
        set(var("mv_on_ground"), 1.0);
        host.install_all();
        // The start runs in the failures panel: on its own window only, a host
        // that updates open windows alone would stop it with that window.
        host.place_gauge(failures, panel_win_failures);
        host.set_update_policy(GetParam());
    }
    static zt6k::Host::Effect toggle(uint32_t id) {
        return [id](zt6k::Host& h, uint32_t) { h.vars().sim_set(id, h.vars().get(id) == 1.0 ? 0.0 : 1.0); };
    }
};

TEST_P(EasyStart, ends_with_both_engines_running_and_the_failures_window_closed) {
    frames(2);
    click(chooser, 1);
    int frame = 0;
    while (start_easy_state != 0 || panel_startup_frame != 11) {
        frames(1);
        ASSERT_LT(++frame, 18 * 120) << "within two minutes";
    }
    EXPECT_GE(host.vars().get(var("mv_eng1_n1_pct")), 20.0);
    EXPECT_GE(host.vars().get(var("mv_eng2_n1_pct")), 20.0);
    frames(1);
    EXPECT_FALSE(host.window_open(panel_win_failures));
    EXPECT_EQ(panel_failures_close_held, 0);
}

INSTANTIATE_TEST_SUITE_P(UpdatePolicies, EasyStart,
                         ::testing::Values(zt6k::UpdatePolicy::every_installed, zt6k::UpdatePolicy::panel),
                         [](const auto& info) {
                             return std::string(info.param == zt6k::UpdatePolicy::panel ? "panel" : "every_installed");
                         });

} // namespace
