// EASY START end to end with every gauge installed, under both update
// policies, on the host's engine model: the chooser, the start-up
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

using EasyStart = AtTheGateUnder<>;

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
                         ::testing::Values(zt6k::UpdatePolicy::every_installed, zt6k::UpdatePolicy::panel), policy_name);

} // namespace
