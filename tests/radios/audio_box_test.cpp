// The audio box: the four switches and their interlock, the six host states
// kept in step with them and their supplies, the tug of war over switch A
// with the master frame, and the master volume knob.
#include <string>
#include <vector>

#include "contract/key_events.h"
#include "module/host_vars.h"
#include "module/sound.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "tests/radios/radio_bed.h"

namespace {

using namespace radio_bed;

constexpr unsigned knob_pointer = 0;
constexpr unsigned first_lower_left = 10, second_lower_left = 11;
constexpr unsigned a_up_picture = 1, b_up_picture = 3, c_up_picture = 5, d_up_picture = 7;
constexpr unsigned a_up = 0, a_down = 1, d_up = 2, d_down = 3, c_up = 4, c_down = 5, b_up = 6, b_down = 7,
                   volume_down = 8, volume_up = 9;

class AudioBox : public RadioBed {
protected:
    void SetUp() override {
        RadioBed::SetUp();
        ASSERT_TRUE(install(audio));
    }
    // Host states that agree with the switches at load (A and D up, B and C
    // down), with PP.41 live so that A's state holds.
    void host_in_step() {
        elec_pp41_powered = 1;
        set(mv_audio_d_only.id, 1.0);
        set(mv_audio_d_off.id, 0.0);
        set(mv_audio_d_and_c.id, 0.0);
        set(mv_audio_b.id, 0.0);
        set(mv_audio_b_aux.id, 0.0);
        set(mv_audio_a.id, 1.0);
    }
    // The events of the next frame.
    Sent frame() {
        sent();
        frames(1);
        return sent();
    }
    // Up picture shown and down picture hidden, or the reverse.
    bool shows_up(unsigned up_picture) {
        EXPECT_NE(shown(audio, up_picture), shown(audio, up_picture + 1));
        return shown(audio, up_picture);
    }
};

TEST_F(AudioBox, first_frame_brings_the_host_states_in_step_with_the_switches_at_load) {
    set(mv_audio_d_only.id, 0.0);
    set(mv_audio_d_and_c.id, 1.0);
    set(mv_audio_b.id, 1.0);
    set(mv_audio_b_aux.id, 1.0);
    set(mv_audio_a.id, 0.0);
    elec_pp41_powered = 1;
    // Effects off: each state stays as set, so the frame shows every decision.
    for (uint32_t id : {key_audio_b_off, key_audio_b_aux_off, key_audio_d_and_c_toggle, key_audio_d_only_on,
                        key_audio_a_set})
        host.clear_key_effect(id);
    EXPECT_EQ(frame(), (Sent{{key_audio_b_off, 0},
                             {key_audio_b_aux_off, 0},
                             {key_audio_d_and_c_toggle, 0},
                             {key_audio_d_only_on, 0},
                             {key_audio_a_set, 1}}));
    EXPECT_TRUE(shows_up(a_up_picture));
    EXPECT_FALSE(shows_up(b_up_picture));
    EXPECT_FALSE(shows_up(c_up_picture));
    EXPECT_TRUE(shows_up(d_up_picture));
}

TEST_F(AudioBox, lower_left_pictures_stand_the_same_at_load_and_after_every_frame) {
    for (int frame_count : {0, 1, 5}) {
        frames(frame_count);
        EXPECT_FALSE(shown(audio, first_lower_left)) << "after " << frame_count << " more frames";
        EXPECT_TRUE(shown(audio, second_lower_left)) << "after " << frame_count << " more frames";
    }
}

TEST_F(AudioBox, in_step_the_box_sends_nothing) {
    host_in_step();
    EXPECT_TRUE(frame().empty());
}

TEST_F(AudioBox, c_and_d_never_both_go_down) {
    with_sounds();
    host_in_step();
    click(audio, d_down); // C is down: refused
    EXPECT_EQ(clicks(), 0u);
    frames(1);
    EXPECT_TRUE(shows_up(d_up_picture));

    click(audio, c_up);
    click(audio, d_down);
    EXPECT_EQ(clicks(), 2u);
    click(audio, c_down); // D is down now: refused
    click(audio, d_down); // already there
    EXPECT_EQ(clicks(), 0u);
    frames(1);
    EXPECT_FALSE(shows_up(d_up_picture));
    EXPECT_TRUE(shows_up(c_up_picture));
}

TEST_F(AudioBox, d_and_c_select_three_ways) {
    host_in_step();
    host.clear_key_effect(key_audio_d_and_c_toggle);
    host.clear_key_effect(key_audio_d_only_on);
    host.clear_key_effect(key_audio_d_off_on);
    click(audio, c_up);
    EXPECT_EQ(frame(), (Sent{{key_audio_d_and_c_toggle, 0}}));
    set(mv_audio_d_and_c.id, 1.0);
    EXPECT_TRUE(frame().empty());

    click(audio, c_down);
    set(mv_audio_d_only.id, 0.0);
    EXPECT_EQ(frame(), (Sent{{key_audio_d_and_c_toggle, 0}, {key_audio_d_only_on, 0}}));

    click(audio, c_up);
    click(audio, d_down);
    set(mv_audio_d_and_c.id, 0.0);
    EXPECT_EQ(frame(), (Sent{{key_audio_d_off_on, 0}}));
    set(mv_audio_d_off.id, 1.0);
    EXPECT_TRUE(frame().empty());
}

TEST_F(AudioBox, b_and_a_go_on_only_with_their_supply) {
    struct Case {
        unsigned area;
        uint8_t dc, pp41;
        double b, b_aux, a; // host states before the frame
        Sent expected;
    };
    const Case cases[] = {
        {b_up, 1, 1, 0.0, 0.0, 1.0, {{key_audio_b_on, 0}}},
        {b_up, 0, 1, 1.0, 0.0, 1.0, {{key_audio_b_off, 0}}},
        {b_up, 0, 1, 0.0, 0.0, 1.0, {}},
        {b_down, 1, 1, 1.0, 1.0, 1.0, {{key_audio_b_off, 0}, {key_audio_b_aux_off, 0}}},
        {a_up, 1, 0, 0.0, 0.0, 1.0, {{key_audio_a_set, 0}}},
        {a_up, 1, 0, 0.0, 0.0, 0.0, {}},
        {a_down, 1, 1, 0.0, 0.0, 1.0, {{key_audio_a_set, 0}}},
        {a_up, 1, 1, 0.0, 0.0, 0.0, {{key_audio_a_set, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " dc " << int(c.dc) << " pp41 " << int(c.pp41));
        host_in_step();
        click(audio, c.area);
        elec_dc_powered = c.dc;
        elec_pp41_powered = c.pp41;
        set(mv_audio_b.id, c.b);
        set(mv_audio_b_aux.id, c.b_aux);
        set(mv_audio_a.id, c.a);
        EXPECT_EQ(frame(), c.expected);
    }
}

// The master frame turns switch A's host state on whenever it reads off, the
// box turns it off whenever it reads on and A is down: every frame each pulls
// it its own way. This host applies an event at once, so within a frame the
// state goes on (master frame first) and off again (the box).
TEST_F(AudioBox, switch_a_down_and_the_master_frame_pull_the_host_state_each_frame) {
    ASSERT_TRUE(install(sound_master));
    host_in_step();
    click(audio, a_down);
    frames(1);
    for (int i = 0; i < 3; ++i) {
        host.clear_key_events();
        frames(1);
        std::vector<std::pair<zt6k::KeyService, uint32_t>> pulls;
        for (const zt6k::KeyEventRecord& r : host.key_events(key_audio_a_set)) pulls.emplace_back(r.service, r.value);
        EXPECT_EQ(pulls, (std::vector<std::pair<zt6k::KeyService, uint32_t>>{{zt6k::KeyService::send, 1},
                                                                            {zt6k::KeyService::trigger, 0}}));
        EXPECT_EQ(host.vars().get(mv_audio_a.id), 0.0);
    }
    // With A up again the two agree and the pulling stops.
    click(audio, a_up);
    frames(2);
    host.clear_key_events();
    frames(1);
    EXPECT_EQ(host.key_events(key_audio_a_set).size(), 0u);
}

TEST_F(AudioBox, volume_knob_moves_the_whole_table_a_decibel_a_step_and_stops_at_ten) {
    with_sounds();
    const std::vector<int16_t> at_load(std::begin(snd_volume_table), std::end(snd_volume_table));
    for (int i = 0; i < 11; ++i) click(audio, volume_up); // the eleventh is at the stop
    frames(1);
    EXPECT_EQ(value(audio, knob_pointer), 10.0);
    EXPECT_EQ(snd_volume_table[0], -1000); // CLICK
    EXPECT_EQ(snd_volume_table[4], 200);   // KLAXONCONT, applied as full volume
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(snd_volume_table[i], at_load[i] + 1000) << i;
    EXPECT_EQ(pf::buffer("CLICK")->volume, -1000);
    EXPECT_EQ(pf::buffer("KLAXONCONT")->volume, 0);
    // Sounds outside the table do not follow the knob.
    EXPECT_EQ(pf::buffer("ALTRE")->volume, snd_altre_volume);
    EXPECT_EQ(clicks(), 0u);

    host.hold(audio, volume_down, 25); // held past the other stop
    frames(1);
    EXPECT_EQ(value(audio, knob_pointer), -10.0);
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(snd_volume_table[i], at_load[i] - 1000) << i;
    EXPECT_EQ(pf::buffer("CLICK")->volume, -3000);

    for (int i = 0; i < 10; ++i) click(audio, volume_up);
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(snd_volume_table[i], at_load[i]) << i;
    EXPECT_EQ(pf::buffer("KLAXONCONT")->volume, -800);
}

TEST_F(AudioBox, volume_steps_without_a_sound_device_only_move_the_table) {
    click(audio, volume_down);
    frames(1);
    EXPECT_EQ(value(audio, knob_pointer), -1.0);
    EXPECT_EQ(snd_volume_table[0], -2100);
}

} // namespace
