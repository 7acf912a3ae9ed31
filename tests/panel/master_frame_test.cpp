// The master frame of `vormelik toggle_pan_tadg`: its own picture, the three
// host states it holds through send_key_event, the external power kept with
// the ground-power bus, and the consequences of hydraulic loss (spoilers,
// rudder, automatic parking brake, flight controls) on the ground and in the
// air. The hydraulic pressures are set directly: they belong to the
// hydraulic circuits, which these tests do not run.
#include <utility>
#include <vector>

#include "panel/master_frame.h"
#include "panel/panel_toggles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "module/host_vars.h"
#include "contract/key_events.h"
#include "tests/support/test_bed.h"

namespace {

using zt6k::KeyService;
using zt6k::testing::TestBed;

// The gauge under test. Its service callback runs on each host frame, so a test changes module or
// host state first and then runs a frame to see the effect.
const std::string master = "vormelik toggle_pan_tadg";

using Sent = std::vector<std::pair<uint32_t, uint32_t>>;

// Yellow has one reading per pump because losing the flight controls needs both pumps down. The
// tests fill this struct by position, so the field order is part of every brace list below.
struct Pressures {
    uint16_t green, blue, red, yellow1, yellow2;
};
// 3000 is above each limit probed here (1750 for green and blue, 950 for red, 1900 for a yellow
// pump), so no loss branch acts until a test lowers a circuit.
constexpr Pressures all_normal{3000, 3000, 3000, 3000, 3000};

// Each test starts on the ground with normal pressures, quiet host states and one frame already
// run, so the events it reads come from its own change. The pressures are module globals written
// directly; the other inputs are host variables.
class MasterFrame : public TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        quiet_host_states();
        set(mv_on_ground.id, 1.0);
        // Set before the first frame: a frame with green at 1750 or less and red below 950 would
        // leave brake_auto_park_state at 1, and clearing the events afterwards would not undo
        // that.
        pressures(all_normal);
        ASSERT_TRUE(install(master));
        frames(1);
        // Tests that read host.key_events() without calling frame(), such as the one on other
        // service ids, rely on the list being empty here.
        host.clear_key_events();
    }
    // Host states as the master frame wants them, so it sends nothing unasked.
    void quiet_host_states() {
        set(mv_audio_a.id, 1.0);
        set(mv_master_keep_on_limit.id, 1.0);
        set(mv_master_keep_on.id, 1.0);
        set(mv_master_keep_off.id, 0.0);
        set(mv_ext_power_on.id, 0.0);
    }
    void pressures(const Pressures& p) {
        hyd_green_press = p.green;
        hyd_blue_press = p.blue;
        hyd_red_press = p.red;
        hyd_yellow_pump1_press = p.yellow1;
        hyd_yellow_pump2_press = p.yellow2;
    }
    // The events of the next frame.
    Sent frame() {
        // Cleared before the frame and not after it, so the result covers exactly one frame while
        // host.key_events() still holds the full records for a check of their service.
        host.clear_key_events();
        frames(1);
        Sent out;
        // Id and value are kept in sending order and the service is dropped, so comparing two Sent
        // lists also checks order and count.
        for (const auto& e : host.key_events()) out.emplace_back(e.id, e.value);
        return out;
    }
    Sent only(uint32_t id, uint32_t value) { return {{id, value}}; }
};

TEST_F(MasterFrame, its_picture_shows_only_while_click_areas_are_displayed) {
    EXPECT_FALSE(shown(master, 0));
    panel_show_click_areas = 1;
    frames(1);
    EXPECT_TRUE(shown(master, 0));
    // 2 is nonzero and still hides the picture: the gauge wants exactly 1, so the flag must not be
    // treated as a plain boolean.
    panel_show_click_areas = 2;
    frames(1);
    EXPECT_FALSE(shown(master, 0));
}

// Keep-off is pulled to 0, audio A to 1, and keep-on to 1 only while its limit is 0.9 or less.
// Each case restores the quiet states and then disturbs one of them, so a single event at most may
// follow.
TEST_F(MasterFrame, holds_three_host_states_through_send_key_event) {
    struct Case {
        const char* what;
        uint32_t var;
        double value;
        Sent expected;
    };
    const Case cases[] = {
        {"keep-off on is forced off", mv_master_keep_off.id, 1.0, only(key_master_keep_off, 0)},
        {"keep-off just above 0 is left", mv_master_keep_off.id, 0.5, {}},
        {"audio A off is forced on", mv_audio_a.id, 0.0, only(key_audio_a_set, 1)},
        {"audio A not exactly off is left", mv_audio_a.id, 0.25, {}},
        {"keep-on off below the limit is forced on", mv_master_keep_on_limit.id, 0.9, only(key_master_keep_on, 1)},
        {"keep-on off above the limit is left", mv_master_keep_on_limit.id, 0.91, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quiet_host_states();
        set(c.var, c.value);
        // The quiet states have keep-on at 1, and then nothing is sent at any limit. It has to be
        // off for the 0.9 and 0.91 cases to differ.
        if (c.var == mv_master_keep_on_limit.id) set(mv_master_keep_on.id, 0.0);
        EXPECT_EQ(frame(), c.expected);
        for (const auto& e : host.key_events()) EXPECT_EQ(e.service, KeyService::send);
    }
    // Keep-on already on is left whatever the limit.
    quiet_host_states();
    set(mv_master_keep_on_limit.id, 0.0);
    // The limit of 0.0 would ask for the event, but keep-on is still 1 from the quiet states, so
    // the list stays empty.
    EXPECT_EQ(frame(), Sent{});
}

TEST_F(MasterFrame, audio_a_pinned_off_is_forced_on_every_frame) {
    // A pinned variable keeps its value whatever the event does, which stands for a host that does
    // not follow. The frame keeps no memory of having sent the event, so it sends it again each
    // time.
    host.vars().pin(mv_audio_a.id, 0.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), only(key_audio_a_set, 1));
    // With the host following, it is sent once.
    host.vars().unpin(mv_audio_a.id);
    // The variable is still 0 just after unpinning, so one more event goes out; that one takes
    // effect and the following frame is silent.
    EXPECT_EQ(frame(), only(key_audio_a_set, 1));
    EXPECT_EQ(frame(), Sent{});
}

TEST_F(MasterFrame, external_power_follows_the_ground_power_bus) {
    struct Case {
        uint8_t on_bus;
        double host_state;
        Sent expected;
    };
    // Only a bus value of exactly 1 counts as powered: with bus 2 and the host at 1.0 the event
    // carries 0. A host state of 0.5 with the bus off is left alone, so the off event is not sent
    // for every nonzero state.
    const Case cases[] = {
        {1, 0.0, only(key_ext_power_set, 1)},
        {0, 1.0, only(key_ext_power_set, 0)},
        {2, 1.0, only(key_ext_power_set, 0)},
        {1, 1.0, {}},
        {0, 0.0, {}},
        {0, 0.5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bus " << int(c.on_bus) << " host " << c.host_state);
        elec_gnd_pwr_on_bus = c.on_bus;
        set(mv_ext_power_on.id, c.host_state);
        EXPECT_EQ(frame(), c.expected);
        // External power goes through the trigger service, unlike the three held states above,
        // which use send.
        for (const auto& e : host.key_events()) EXPECT_EQ(e.service, KeyService::trigger);
    }
    // The host follows the event, so the next frame is quiet.
    elec_gnd_pwr_on_bus = 1;
    set(mv_ext_power_on.id, 0.0);
    frame();
    EXPECT_EQ(host.vars().get(mv_ext_power_on.id), 1.0);
    EXPECT_EQ(frame(), Sent{});
}

TEST_F(MasterFrame, spoilers_go_to_fixed_positions_without_green_pressure) {
    struct Case {
        uint16_t green;
        double spoiler, ias;
        Sent expected;
    };
    // With green at 1750 or less: above 60 kt a position over 4000 goes to 7000; at 60 kt or below
    // a position over 6000 and under 16382 is extended; a position from 1 to 2999 is retracted at
    // any speed tried. So 4001 at 61 kt gives the set event with 7000, while 3000 at 61 kt gives
    // none. Green at 1751 turns all of this off.
    const Case cases[] = {
        {1750, 4001, 61, only(key_spoilers_set, 7000)},
        {1750, 3000, 61, {}}, // deployed, but not above 4000
        {1750, 6001, 60, only(key_spoilers_extend, 0)},
        {1750, 6000, 60, {}},
        {1750, 16381, 10, only(key_spoilers_extend, 0)},
        {1750, 16382, 10, {}},
        {1750, 2999, 200, only(key_spoilers_retract, 0)},
        {1750, 1, 0, only(key_spoilers_retract, 0)},
        {1750, 0.5, 0, {}},
        {0, 4001, 61, only(key_spoilers_set, 7000)},
        {1751, 4001, 61, {}},
        {1751, 2999, 61, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "green " << c.green << " spoiler " << c.spoiler << " ias " << c.ias);
        pressures({c.green, 3000, 3000, 3000, 3000});
        // Pinned so that the host's answer to a spoiler event cannot move the position away from
        // the case's value. Only green is lowered, which keeps the brake and lost-control branches
        // out of the list.
        host.vars().pin(mv_spoiler_lh_pos.id, c.spoiler);
        set(mv_indicated_airspeed.id, c.ias);
        EXPECT_EQ(frame(), c.expected);
    }
}

TEST_F(MasterFrame, rudder_is_centred_on_the_ground_between_10_and_60_kt_without_red_pressure) {
    struct Case {
        double on_ground, ias, rudder;
        uint16_t red;
        bool centred;
    };
    // Both speed limits are inclusive, and the rudder may be off to either side. Each uncentred
    // case breaks one condition: speed 9.99 or 60.01, rudder already 0, red at 950, or not on the
    // ground.
    const Case cases[] = {
        {1.0, 10, 500, 949, true},   {1.0, 60, -500, 0, true},   {1.0, 9.99, 500, 949, false},
        {1.0, 60.01, 500, 949, false}, {1.0, 30, 0, 949, false},  {1.0, 30, 500, 950, false},
        {0.0, 30, 500, 949, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.on_ground << " ias " << c.ias << " rudder " << c.rudder
                                        << " red " << c.red);
        // Green is at 1750 in every case, so the table says nothing about the rudder when green is
        // normal.
        pressures({1750, 3000, c.red, 3000, 3000});
        set(mv_on_ground.id, c.on_ground);
        set(mv_indicated_airspeed.id, c.ias);
        set(mv_rudder_pos.id, c.rudder);
        host.clear_key_events();
        frames(1);
        // Counted by id, because low red pressure can also send the automatic parking brake event
        // in the same frame.
        EXPECT_EQ(host.count_key_events(key_rudder_centre), c.centred ? 1u : 0u);
    }
}

// The event carries 0 for applying, for the pedal step and for releasing alike, so only
// brake_auto_park_state tells them apart: 0 is not applied, 1 applied, 2 applied with the pedal
// pressed since.
TEST_F(MasterFrame, automatic_parking_brake_follows_red_pressure_and_the_left_pedal) {
    // Green has to be down as well: at 1751 it clears the automatic brake even with red lost.
    pressures({1750, 3000, 3000, 3000, 3000});
    EXPECT_EQ(frame(), Sent{});

    // Red lost with the parking brake off: applied once.
    hyd_red_press = 949;
    EXPECT_EQ(frame(), only(key_parking_brake_auto, 0));
    EXPECT_EQ(brake_auto_park_state, 1);
    EXPECT_EQ(frame(), Sent{});

    // The left pedal pressed past 5000: once more, and the state records it.
    set(mv_brake_lh.id, 5000);
    EXPECT_EQ(frame(), Sent{});
    set(mv_brake_lh.id, 5001);
    EXPECT_EQ(frame(), only(key_parking_brake_auto, 0));
    EXPECT_EQ(brake_auto_park_state, 2);
    EXPECT_EQ(frame(), Sent{});

    // Red back: released.
    hyd_red_press = 950;
    EXPECT_EQ(frame(), only(key_parking_brake_auto, 0));
    EXPECT_EQ(brake_auto_park_state, 0);
    EXPECT_EQ(frame(), Sent{});
}

TEST_F(MasterFrame, automatic_parking_brake_is_not_applied_over_a_set_parking_brake) {
    pressures({1750, 3000, 900, 3000, 3000});
    set(mv_parking_brake.id, 32767);
    // Red at 900 would apply the brake, but the host already reports it set, so no event goes out
    // and the state stays 0.
    EXPECT_EQ(frame(), Sent{});
    EXPECT_EQ(brake_auto_park_state, 0);
}

TEST_F(MasterFrame, green_pressure_back_clears_the_automatic_parking_brake) {
    pressures({1750, 3000, 900, 3000, 3000});
    frame();
    ASSERT_EQ(brake_auto_park_state, 1);
    // 1751 is the first value above the green limit. Red stays at 900, so the release is due to
    // green alone.
    hyd_green_press = 1751;
    EXPECT_EQ(frame(), only(key_parking_brake_auto, 0));
    EXPECT_EQ(brake_auto_park_state, 0);
    EXPECT_EQ(frame(), Sent{});
}

TEST_F(MasterFrame, parking_brake_set_with_green_pressure_is_signalled_every_frame_until_the_pedal_is_pressed) {
    set(mv_parking_brake.id, 32767);
    set(mv_brake_lh.id, 4999);
    // No state is recorded on this path, so nothing stops the repeat. Only the pedal does: 4999
    // still signals and 5000 is quiet, whereas the pedal step of the automatic brake needs 5001.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame(), only(key_parking_brake_auto, 0));
        EXPECT_EQ(brake_auto_park_state, 0);
    }
    // The host parking brake is not moved by the event.
    EXPECT_EQ(host.vars().get(mv_parking_brake.id), 32767);
    set(mv_brake_lh.id, 5000);
    EXPECT_EQ(frame(), Sent{});
}

TEST_F(MasterFrame, flight_controls_are_lost_only_with_green_blue_and_both_yellow_pumps_down) {
    struct Case {
        Pressures p;
        uint8_t lost;
    };
    // Green and blue count as down at 1750 or less, a yellow pump at 1899 or less. One circuit or
    // one pump above its limit is enough to keep the controls; red plays no part.
    const Case cases[] = {
        {{1750, 1750, 3000, 1899, 1899}, 1}, {{0, 0, 3000, 0, 0}, 1},           {{1751, 0, 3000, 0, 0}, 0},
        {{1750, 1751, 3000, 0, 0}, 0},       {{1750, 1750, 3000, 1900, 0}, 0}, {{1750, 1750, 3000, 0, 1900}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.green << " " << c.p.blue << " " << c.p.yellow1 << " " << c.p.yellow2);
        // Starts at the opposite of the expected value, so the frame must write the flag both
        // ways; leaving it untouched fails every case.
        hyd_controls_lost = 1 - c.lost;
        pressures(c.p);
        frames(1);
        EXPECT_EQ(hyd_controls_lost, c.lost);
    }
}

TEST_F(MasterFrame, lost_controls_on_the_ground_are_centred_only_where_they_are_off_centre) {
    pressures({1750, 1750, 3000, 0, 0});
    set(mv_indicated_airspeed.id, 0);
    set(mv_aileron_pos.id, 0.0);
    set(mv_elevator_pos.id, 800);
    // The aileron is at 0 and gets no event. Red at 3000 keeps the parking brake and the
    // red-pressure rudder branch out of the list.
    EXPECT_EQ(frame(), only(key_elevator_set, 0));
    EXPECT_EQ(hyd_controls_lost, 1);
    // The host has centred the elevator: nothing more to send.
    EXPECT_EQ(host.vars().get(mv_elevator_pos.id), 0.0);
    EXPECT_EQ(frame(), Sent{});
    set(mv_aileron_pos.id, -300);
    EXPECT_EQ(frame(), only(key_aileron_centre, 0));
}

TEST_F(MasterFrame, lost_controls_in_the_air_are_centred_every_frame) {
    pressures({1750, 1750, 3000, 0, 0});
    set(mv_on_ground.id, 0.0);
    set(mv_indicated_airspeed.id, 250);
    // In the air the positions are not consulted, so all three events repeat in this order. The
    // rudder goes by key_rudder_set here, not by the key_rudder_centre used on the ground.
    const Sent centring = {{key_aileron_centre, 0}, {key_rudder_set, 0}, {key_elevator_set, 0}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), centring);
    EXPECT_EQ(hyd_controls_lost, 1);
    // One circuit back is enough to end the loss and clear the flag in the same frame.
    hyd_blue_press = 3000;
    EXPECT_EQ(frame(), Sent{});
    EXPECT_EQ(hyd_controls_lost, 0);
}

TEST_F(MasterFrame, pressures_at_load_mean_controls_lost_in_the_air) {
    // Until the hydraulic circuits run, green, blue and yellow read 0 and red 2500.
    host.remove(master);
    // SetUp has already run a frame with normal pressures, so the gauge is removed and installed
    // again to meet these values on its first frame.
    hyd_green_press = 0;
    hyd_blue_press = 0;
    hyd_red_press = 2500;
    hyd_yellow_pump1_press = 0;
    hyd_yellow_pump2_press = 0;
    set(mv_on_ground.id, 0.0);
    install(master);
    const Sent centring = {{key_aileron_centre, 0}, {key_rudder_set, 0}, {key_elevator_set, 0}};
    EXPECT_EQ(frame(), centring);
    // Red at 2500 is well above 950, so the automatic brake stays off although green is 0.
    EXPECT_EQ(brake_auto_park_state, 0);
}

TEST_F(MasterFrame, other_service_ids_do_nothing) {
    hyd_green_press = 0;
    // The callback is called directly with each id and no frame is run, so any event or flag
    // change would come from these calls.
    for (uint32_t service : {0u, 1u, 3u, 7u, 13u}) host.call_gauge(master, service, 0);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_EQ(hyd_controls_lost, 0);
}

} // namespace
