// The central warning through the host: requests taken one at a time in
// priority order and released by their owners, nothing while the essential
// bus is dead, withdrawn requests never sounding; the marker lamps of the same
// gauge. The lights that own the requests and the bus flag belong to other
// systems, so these tests raise and release the latches and set the flag directly.
#include <ostream>
#include <string>
#include <vector>

#include "instruments/central_warning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "module/host_vars.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace {

namespace pf = platform_stand_in;

const std::string omi = "vormelik omi_zt6k";
const std::string master = "vormelik toggle_pan_tadg"; // loads the sounds

// Plays the module asked of a sound, once (flags 0) or looping (1).
size_t plays(const std::string& sound, uint32_t flags) {
    // The call log is read from its start, so the result is a running total. Tests compare it with
    // the total expected so far, or with a count taken before the step.
    size_t n = 0;
    for (const pf::Call& c : pf::calls())
        if (c.operation == "play" && c.subject == sound && c.argument == flags) ++n;
    return n;
}
// Looped plays of the gong are not counted here, so a test that must exclude them asks for flags 1
// separately.
size_t gongs() { return plays("GONGMONO", 0); }
bool playing(const std::string& sound) {
    // A sound without a buffer counts as silent instead of failing the test.
    const auto b = pf::buffer(sound);
    return b && b->playing;
}

// One code can stand for several latches, as code 4 does for the left and right fuel temperature.
// The pointers refer to the module's own global latches, so a test changes the real state through
// them.
struct Position {
    uint8_t code;
    std::vector<uint8_t*> latches;
};

// The sequencer's priority order, highest first.
const std::vector<Position> priority_order = {
    {2, {&warn_servo_latch}},
    {3, {&warn_elec_latch}},
    {4, {&warn_lh_fuel_temp_latch, &warn_rh_fuel_temp_latch}},
    {5, {&warn_lh_oil_press_latch}},
    {6, {&warn_rh_oil_press_latch}},
    {7, {&warn_fuel_level_latch}},
    {8, {&warn_ice_latch}},
    {9, {&warn_ap_disc_latch}},
    {10, {&warn_hyd_level_latch}},
    {11, {&warn_lh_fuel_press_latch}},
    {12, {&warn_rh_fuel_press_latch}},
    {13, {&warn_cabin_alt_latch}},
};

// A latch is 0 when idle, 1 while its request waits and 2 once the sequencer has taken it.
// warn_active_code holds the code being served, or 0 when the sequencer is free.
class CentralWarning : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(master));
        ASSERT_TRUE(install(omi));
        // The bus flag must be set for the tests to start from a working sequencer, since no
        // request is taken while it is 0.
        elec_dc_ess_powered = 1;
    }
    // What an owner does when its warning is over and dealt with.
    static void end_warning(uint8_t& latch, uint8_t code) {
        // Both calls are needed. Without the withdrawal the latch stays at 2 and a new occurrence
        // would not be taken; without the release the old code would go on blocking the requests
        // behind it.
        warn_withdraw(latch);
        warn_release_code(code);
    }
};

// Raising the requests in reverse order makes sure that the order in which they are taken comes
// from their priority and not from the order of arrival.
TEST_F(CentralWarning, requests_are_taken_one_at_a_time_in_priority_order) {
    // All raised in the same frame, lowest priority first.
    for (auto it = priority_order.rbegin(); it != priority_order.rend(); ++it)
        for (uint8_t* latch : it->latches) warn_request(*latch);

    // Each pass serves one position. In the first, code 2 is taken and its latch goes to 2 while
    // the others stay at 1; after it ends, the next frame must take code 3.
    for (size_t i = 0; i < priority_order.size(); ++i) {
        const Position& taken = priority_order[i];
        SCOPED_TRACE(testing::Message() << "code " << int(taken.code));
        frames(1);
        ASSERT_EQ(warn_active_code, taken.code);
        for (uint8_t* latch : taken.latches) EXPECT_EQ(*latch, 2);
        for (size_t j = i + 1; j < priority_order.size(); ++j)
            for (uint8_t* latch : priority_order[j].latches) EXPECT_EQ(*latch, 1) << "still waiting";
        frames(5);
        EXPECT_EQ(warn_active_code, taken.code) << "held until its owner releases it";
        // For code 4 this runs twice. The second release finds no active code of its own and
        // changes nothing, because no frame has run in between to take the next request.
        for (uint8_t* latch : taken.latches) end_warning(*latch, taken.code);
    }
    // With the last warning ended no latch is left at 1, so the extra frames must not bring a code
    // back.
    frames(3);
    EXPECT_EQ(warn_active_code, 0);
    for (size_t n = 0; n < priority_order.size(); ++n) ASSERT_EQ(*priority_order[n].latches[0], 0);
}

// A side that did not ask stays at 0 when the other is taken. In the case 1/2 the right side was
// taken before and the left is new: the code is taken again and both latches end at 2.
TEST_F(CentralWarning, either_fuel_temperature_request_takes_code_4_and_both_are_taken_together) {
    struct Case {
        uint8_t lh, rh;
    };
    for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{1, 2}}) {
        SCOPED_TRACE(testing::Message() << int(c.lh) << "/" << int(c.rh));
        // The latches are written directly because one case needs a side that is already at 2.
        warn_lh_fuel_temp_latch = c.lh;
        warn_rh_fuel_temp_latch = c.rh;
        frames(1);
        EXPECT_EQ(warn_active_code, warn_code_fuel_temp);
        EXPECT_EQ(warn_lh_fuel_temp_latch, c.lh ? 2 : 0);
        EXPECT_EQ(warn_rh_fuel_temp_latch, c.rh ? 2 : 0);
        end_warning(warn_lh_fuel_temp_latch, warn_code_fuel_temp);
        // The code was freed together with the left latch, so the right one needs a withdrawal
        // only.
        warn_withdraw(warn_rh_fuel_temp_latch);
    }
}

// Requesting a latch that is already at 2 leaves it there, so an owner may repeat its request in
// every frame without starting the warning again.
TEST_F(CentralWarning, a_warning_that_persists_is_taken_once_and_again_only_after_it_ended) {
    for (int i = 0; i < 20; ++i) {
        warn_request(warn_ice_latch);
        frames(1);
        ASSERT_EQ(warn_ice_latch, 2);
        ASSERT_EQ(warn_active_code, warn_code_ice);
    }
    // Without an acknowledge the ice warning blocks every other request, even a higher one.
    warn_request(warn_servo_latch);
    // Priority decides who is taken next, not who may interrupt: servo comes first in the order
    // and still waits at 1 for all 30 frames.
    frames(30);
    EXPECT_EQ(warn_servo_latch, 1);
    EXPECT_EQ(warn_active_code, warn_code_ice);

    end_warning(warn_ice_latch, warn_code_ice);
    frames(1);
    EXPECT_EQ(warn_active_code, warn_code_servo);
    end_warning(warn_servo_latch, warn_code_servo);

    warn_request(warn_ice_latch);
    frames(1);
    EXPECT_EQ(warn_active_code, warn_code_ice) << "a new occurrence is taken again";
    EXPECT_EQ(warn_ice_latch, 2);
}

// The release acts at once, without a frame. A release with another system's code is ignored, so
// one owner cannot end the warning of another.
TEST_F(CentralWarning, releasing_a_code_frees_the_sequencer_only_for_its_own_code) {
    warn_request(warn_hyd_level_latch);
    frames(1);
    ASSERT_EQ(warn_active_code, warn_code_hyd_level);
    warn_release_code(warn_code_ice);
    EXPECT_EQ(warn_active_code, warn_code_hyd_level);
    warn_release_code(warn_code_hyd_level);
    EXPECT_EQ(warn_active_code, 0);
    // Acknowledged while its cause lasts: released but still sounded, so no new gong.
    frames(5);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_EQ(warn_hyd_level_latch, 2);
}

// A dead bus stops the taking of requests but does not clear them. Both latches stay at 1, and
// elec goes first when power returns because its code 3 comes before 13.
TEST_F(CentralWarning, requests_wait_while_the_essential_bus_is_dead_and_are_taken_when_it_returns) {
    elec_dc_ess_powered = 0;
    warn_request(warn_elec_latch);
    warn_request(warn_cabin_alt_latch);
    frames(20);
    EXPECT_EQ(warn_elec_latch, 1);
    EXPECT_EQ(warn_active_code, 0);

    elec_dc_ess_powered = 1;
    frames(1);
    EXPECT_EQ(warn_active_code, warn_code_elec);
    EXPECT_EQ(warn_elec_latch, 2);

    // Losing the bus again keeps the code and the latches as they are.
    elec_dc_ess_powered = 0;
    // Ending a warning works without power as it does not pass through the sequencer's frame. The
    // cabin altitude request is then next in line, but must go on waiting.
    end_warning(warn_elec_latch, warn_code_elec);
    frames(5);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_EQ(warn_cabin_alt_latch, 1);
}

// The latches belong to the module and not to the gauge, so a request keeps its 1 while no gauge
// is there to take it.
TEST_F(CentralWarning, a_request_raised_before_the_gauge_is_installed_is_taken_on_its_first_frame) {
    ASSERT_TRUE(host.remove(omi));
    warn_request(warn_ap_disc_latch);
    frames(10);
    EXPECT_EQ(warn_ap_disc_latch, 1);
    ASSERT_TRUE(install(omi));
    frames(1);
    EXPECT_EQ(warn_active_code, warn_code_ap_disc);
}

// A request still waiting when its warning ends goes back to idle with it, so
// the gong never sounds later for a warning that is over.
TEST_F(CentralWarning, a_request_withdrawn_while_waiting_is_never_taken) {
    // The ice warning is taken first to keep the sequencer busy; otherwise the oil pressure
    // request would be taken in its first frame and could not be withdrawn while waiting.
    warn_request(warn_ice_latch);
    frames(1);
    ASSERT_EQ(warn_active_code, warn_code_ice);
    warn_request(warn_lh_oil_press_latch);
    frames(10);
    ASSERT_EQ(warn_lh_oil_press_latch, 1);
    warn_withdraw(warn_lh_oil_press_latch); // oil pressure back before its turn

    end_warning(warn_ice_latch, warn_code_ice);
    frames(10);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_EQ(warn_lh_oil_press_latch, 0);
}

// These latches hold the same 1 as a waiting request, yet the sequencer must neither show a code
// for them nor move them to 2.
TEST_F(CentralWarning, latches_outside_the_order_are_never_taken) {
    warn_anti_ice_lamp_latch = 1;
    warn_spare14_latch = 1;
    warn_spare15_latch = 1;
    frames(10);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_EQ(warn_anti_ice_lamp_latch, 1);
    EXPECT_EQ(warn_spare14_latch, 1);
}

// The bell latch rings at 1 and is silenced at 2. The loss of power clears a 1 to 0 but keeps a 2,
// and since the request itself is gone, returning power has nothing to ring.
TEST_F(CentralWarning, fire_bell_latch_drops_when_the_essential_bus_is_lost_while_it_rings) {
    warn_fire_bell_latch = 1;
    frames(10);
    EXPECT_EQ(warn_fire_bell_latch, 1) << "rings while the bus is live";
    warn_fire_bell_latch = 2;
    frames(1);
    elec_dc_ess_powered = 0;
    frames(1);
    EXPECT_EQ(warn_fire_bell_latch, 2) << "only a ringing bell is dropped";
    warn_fire_bell_latch = 1;
    frames(1);
    EXPECT_EQ(warn_fire_bell_latch, 0);
    elec_dc_ess_powered = 1;
    frames(5);
    EXPECT_EQ(warn_fire_bell_latch, 0) << "power back does not raise it again";
}

class CentralWarningWithoutGong : public CentralWarning {
protected:
    void SetUp() override {
        // The failure has to be arranged before the base SetUp, which installs the gauge that
        // loads the sounds; afterwards the gong's buffer would already exist.
        pf::fail_buffer_creation("GONGMONO");
        CentralWarning::SetUp();
    }
};

TEST_F(CentralWarningWithoutGong, a_missing_gong_still_takes_the_request) {
    // Makes sure the gong really is missing, as the test would prove nothing with a loaded one.
    ASSERT_FALSE(pf::buffer("GONGMONO").has_value());
    warn_request(warn_fuel_level_latch);
    frames(1);
    EXPECT_EQ(warn_active_code, warn_code_fuel_level);
    EXPECT_EQ(warn_fuel_level_latch, 2);
}

// ---------------------------------------------------------------- sounds

class CentralWarningSounds : public CentralWarning {
protected:
    void SetUp() override {
        CentralWarning::SetUp();
        // The skip comes after the base SetUp because the buffers exist only once the sound gauge
        // is installed. Skipping here also keeps the test body from running.
        if (!pf::buffer("GONGMONO")) GTEST_SKIP() << "the sound set did not load: no sound device";
    }
};

// The gong count follows the taking of requests, not their raising: servo gives 1, the waiting ice
// warning gives 2, and elec gives 3 once the bus is back.
TEST_F(CentralWarningSounds, each_request_taken_sounds_the_gong_once) {
    warn_request(warn_ice_latch);
    warn_request(warn_servo_latch);
    frames(1);
    EXPECT_EQ(gongs(), 1u) << "two requests in one frame: one gong";
    for (int i = 0; i < 20; ++i) {
        warn_request(warn_servo_latch);
        frames(1);
    }
    EXPECT_EQ(gongs(), 1u) << "a warning that persists sounds once";
    end_warning(warn_servo_latch, warn_code_servo);
    frames(1);
    EXPECT_EQ(gongs(), 2u) << "the waiting ice warning, in a later frame";

    // Ice still holds the sequencer here, so the oil pressure request stays untaken until it is
    // withdrawn.
    warn_request(warn_lh_oil_press_latch);
    frames(3);
    warn_withdraw(warn_lh_oil_press_latch);
    end_warning(warn_ice_latch, warn_code_ice);
    frames(5);
    EXPECT_EQ(gongs(), 2u) << "no gong for a warning that ended while it waited";

    elec_dc_ess_powered = 0;
    warn_request(warn_elec_latch);
    frames(5);
    EXPECT_EQ(gongs(), 2u) << "nothing while the essential bus is dead";
    elec_dc_ess_powered = 1;
    frames(1);
    EXPECT_EQ(gongs(), 3u);
    EXPECT_EQ(plays("GONGMONO", 1), 0u) << "never looping";
}

TEST_F(CentralWarningSounds, fire_bell_loops_while_raised_and_stops_when_silenced_or_unpowered) {
    warn_fire_bell_latch = 1;
    frames(10);
    EXPECT_TRUE(playing("SONNERIE"));
    // The number of starts would rise if the bell were begun afresh in a later frame, which a
    // check that it is playing could not show.
    EXPECT_EQ(pf::buffer("SONNERIE")->starts, 1u) << "a ringing loop goes on, it is not restarted";
    EXPECT_EQ(plays("SONNERIE", 0), 0u) << "always looping";
    warn_fire_bell_latch = 2;
    frames(1);
    EXPECT_FALSE(playing("SONNERIE")) << "silenced";

    warn_fire_bell_latch = 1;
    frames(1);
    ASSERT_TRUE(playing("SONNERIE"));
    // The bell is brought back to 1 first, so that this stop comes from the lost bus and not from
    // the silencing above.
    elec_dc_ess_powered = 0;
    frames(1);
    EXPECT_FALSE(playing("SONNERIE"));
    elec_dc_ess_powered = 1;
    frames(5);
    EXPECT_FALSE(playing("SONNERIE")) << "the dropped latch does not ring again";
}

class AirConditioningSounds : public CentralWarningSounds {
protected:
    // Only the left side is used, which is enough for air to flow; the right side has its own
    // cases below.
    void air(bool flowing) {
        bleed_lh_valve = flowing ? 255 : 0;
        bleed_lh_avail = flowing ? 1 : 0;
    }
};

// The entry sound plays in frame 1, frames 2 to 29 stay without the hum, and frame 30 starts it.
// The hum is asked for once and then loops by itself through the next 100 frames.
TEST_F(AirConditioningSounds, entry_sound_then_the_hum_after_29_ticks_and_the_exit_sound_when_the_air_stops) {
    air(true);
    frames(1);
    EXPECT_EQ(plays("AIRCONDENT", 0), 1u);
    frames(28);
    EXPECT_EQ(plays("AIRCOND", 1), 0u);
    frames(1);
    EXPECT_EQ(plays("AIRCOND", 1), 1u);
    EXPECT_TRUE(playing("AIRCOND"));
    frames(100);
    EXPECT_EQ(plays("AIRCOND", 1), 1u);
    EXPECT_EQ(plays("AIRCONDENT", 0), 1u);

    air(false);
    frames(1);
    EXPECT_FALSE(playing("AIRCOND"));
    EXPECT_EQ(plays("AIRCONDSORT", 0), 1u);
    frames(10);
    EXPECT_EQ(plays("AIRCONDSORT", 0), 1u);

    air(true);
    frames(1);
    EXPECT_EQ(plays("AIRCONDENT", 0), 2u) << "a new start";
}

// The interruption does not cancel the start: its deadline passes during the 60 frames without
// air. When the air returns, the hum begins in the first frame, and the entry sound is not
// repeated.
TEST_F(AirConditioningSounds, an_interrupted_start_hums_once_its_deadline_has_passed_without_a_second_entry) {
    air(true);
    frames(1);
    air(false);
    frames(60);
    EXPECT_EQ(plays("AIRCONDSORT", 0), 0u) << "no exit sound before the hum has started";
    EXPECT_EQ(plays("AIRCOND", 1), 0u);
    air(true);
    frames(1);
    EXPECT_EQ(plays("AIRCOND", 1), 1u);
    EXPECT_EQ(plays("AIRCONDENT", 0), 1u);
}

// The valve must be at exactly 255 and the availability at exactly 1, on the same side. So 254 on
// both sides gives no flow, and neither does an availability of 2.
TEST_F(AirConditioningSounds, air_flows_from_either_side_with_its_valve_fully_open_and_its_bleed_available) {
    struct Case {
        uint8_t lh_valve, lh_avail, rh_valve, rh_avail;
        bool flows;
    };
    for (const Case& c : {Case{255, 1, 0, 0, true}, Case{0, 0, 255, 1, true}, Case{254, 1, 254, 1, false},
                          Case{255, 0, 255, 0, false}, Case{255, 2, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.lh_valve) << "/" << int(c.lh_avail) << " "
                                        << int(c.rh_valve) << "/" << int(c.rh_avail));
        // Plays from earlier cases stay in the log, so each case is measured against the count at
        // its own start.
        const size_t before = plays("AIRCONDENT", 0);
        bleed_lh_valve = c.lh_valve;
        bleed_lh_avail = c.lh_avail;
        bleed_rh_valve = c.rh_valve;
        bleed_rh_avail = c.rh_avail;
        // Forty frames outlast the 29 ticks before the hum. A shorter run would leave a start
        // unfinished, and the next flowing case would then get no entry sound.
        frames(40);
        EXPECT_EQ(plays("AIRCONDENT", 0), before + (c.flows ? 1 : 0));
        EXPECT_EQ(playing("AIRCOND"), c.flows);
        bleed_lh_valve = bleed_rh_valve = 0;
        frames(1);
    }
}

// ---------------------------------------------------------------- marker lamps

struct MarkerCase {
    uint8_t pp41;
    // A double, because the host variable can hold values between the beacon numbers; 2.5 must
    // light no lamp.
    double marker;
    int lamp; // declaration index of the one lamp shown, or -1
};
// GoogleTest finds this function through the type's namespace and uses it to print the parameter
// in a readable form when a case fails.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "pp41 " << int(c.pp41) << " marker " << c.marker << " lamp " << c.lamp;
}

class MarkerLamps : public CentralWarning, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerLamps, show_the_received_beacon_while_their_bus_is_live) {
    const MarkerCase& c = GetParam();
    // Start from another lamp lit, so a wrong case cannot pass by staying dark.
    elec_pp41_powered = 1;
    set(mv_marker_beacon.id, c.marker == 3.0 ? 1.0 : 3.0);
    // This frame really lights the other lamp. For marker 1 the inner lamp is lit first by a 3, so
    // the case passes only if that lamp goes out and the outer one comes on.
    frames(1);
    elec_pp41_powered = c.pp41;
    set(mv_marker_beacon.id, c.marker);
    frames(1);
    // A lamp of -1 matches no index, so all three lamps must then be dark.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(shown(omi, i), static_cast<int>(i) == c.lamp) << "lamp " << i;
    EXPECT_TRUE(shown(omi, 3)) << "the background is always shown";
}

// Lamps in declaration order: inner (0), middle (1), outer (2).
INSTANTIATE_TEST_SUITE_P(Beacons, MarkerLamps,
                         ::testing::Values(MarkerCase{1, 1.0, 2}, MarkerCase{1, 2.0, 1}, MarkerCase{1, 3.0, 0},
                                           MarkerCase{1, 2.5, -1}, MarkerCase{1, 0.0, -1}, MarkerCase{1, 4.0, -1},
                                           MarkerCase{0, 1.0, -1}, MarkerCase{0, 3.0, -1}));

} // namespace
