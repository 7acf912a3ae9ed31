// What the electrical gauges sound like: the power-up, hum and power-down
// sounds of the network, and CLICK only when a switch really moves. The sound
// device exists once the master gauge has been installed.
#include <string>

#include "tests/systems/power_hydraulics/electrical_bed.h"
#include "tests/systems/power_hydraulics/sound_calls.h"

namespace {

using namespace electrical_bed;
using namespace sound_calls;

class Sounds : public ElectricalBed {
protected:
    void SetUp() override {
        ElectricalBed::SetUp();
        ASSERT_TRUE(install(sound_master));
        // Without loaded buffers every count would be zero and the tests would fail for a reason
        // outside the code they check, so they are skipped.
        if (!pf::buffer("ELECENT")) GTEST_SKIP() << "the sound set did not load: no sound device";
        frames(2);
        // Drops whatever was recorded during installation and the two frames, so the counts in the
        // tests start at zero.
        pf::clear_calls();
    }
};

TEST_F(Sounds, power_up_sound_at_once_hum_98_ticks_later_and_power_down_when_every_source_has_gone) {
    ground_power_on();
    frames(1); // the master gauge itself puts ground power on the bus
    EXPECT_EQ(plays("ELECENT", once), 1u);
    // Frame 1 played the power-up sound; 97 more are still one short of the wait, and the next one
    // starts the hum.
    frames(97);
    EXPECT_EQ(plays("ELECMID", looping), 0u);
    frames(1);
    EXPECT_EQ(plays("ELECMID", looping), 1u) << "98 ticks after the power-up sound";
    EXPECT_TRUE(playing("ELECMID"));
    frames(50);
    EXPECT_EQ(plays("ELECENT", once), 1u) << "once per power-up";
    EXPECT_EQ(plays("ELECMID", looping), 1u);

    click(master, area::off);
    frames(1);
    EXPECT_EQ(stops("ELECMID"), 1u);
    EXPECT_EQ(plays("ELECSORT", once), 1u);
    EXPECT_FALSE(playing("ELECMID"));
    frames(20);
    EXPECT_EQ(plays("ELECSORT", once), 1u) << "nothing more while power stays away";

    // The ground socket is still connected, so moving the master back is enough. The record was
    // never cleared, which is why the total is now 2.
    click(master, area::dc_gnd_power);
    frames(1);
    EXPECT_EQ(plays("ELECENT", once), 2u) << "a new power-up";
}

TEST_F(Sounds, power_returning_before_the_hum_starts_it_later_without_a_second_power_up) {
    click(ac_ground, area::plane_alt);
    engines(0.0, 60.0); // generator 2 and alternator 2
    frames(10);
    ASSERT_EQ(plays("ELECENT", once), 1u);
    // Power goes after 10 frames and stays away for 10, both well inside the 98 ticks before the
    // hum.
    engines(0.0, 0.0);
    frames(10);
    EXPECT_EQ(plays("ELECSORT", once), 0u) << "no hum yet, so no power-down sound";
    engines(0.0, 60.0);
    // A hundred frames cover the full wait even if it began again when power returned, so the hum
    // must have started by now.
    frames(100);
    EXPECT_EQ(plays("ELECENT", once), 1u);
    EXPECT_EQ(plays("ELECMID", looping), 1u);
}

TEST_F(Sounds, switches_click_only_when_they_move_and_the_silent_controls_stay_silent) {
    struct Click {
        const std::string& gauge;
        unsigned area;
        size_t clicks;    // CLICK sounds of this click
        size_t guards;    // CACHEMETAL sounds of this click
    };
    // The order matters, since each click finds the switch where earlier rows left it: the second
    // `off` on the master is silent only because the first one moved it. The TADG guard closes
    // together with the move to ON, whereas the breaker and TR guards take a click of their own.
    const Click sequence[] = {
        {master, area::plane_batt, 0, 0}, // already there
        {master, area::off, 1, 0},
        {master, area::off, 0, 0},
        {master, area::plane_batt, 1, 0},
        {master, area::reset_button, 0, 0},
        {battery_bus, area::bat_alt, 1, 0},
        {battery_bus, area::bat_norm, 1, 0},
        {commutator, area::commut_centre, 0, 0},
        {commutator, area::commut_stby, 0, 0},
        {tadg, area::tadg_off, 1, 0},
        {tadg, area::tadg_on, 1, 1}, // the guard closes over it
        {tadg, area::tadg_on, 0, 0},
        {generator_bus, area::ground_socket, 0, 0},
        {ac_switch, area::ac_syst2, 1, 0},
        {ac_switch, area::ac_knob_down, 0, 0},
        {dc_selector, area::dc_knob_up, 0, 0},
        {reset_panel, area::reset_gen1, 0, 0},
        {reset_panel, area::reset_gen1_test, 0, 0},
        {breaker, area::breaker_lower(0), 0, 0},  // the guard opens
        {breaker, area::breaker_lower(0), 1, 0},  // OFF
        {breaker, area::breaker_upper(0), 1, 0},  // ON
        {breaker, area::breaker_upper(0), 0, 1},  // the guard closes
        {breaker, area::overheat_test(1), 0, 0},
        {alt_lh, area::alt_switch_off, 1, 0},
        {alt_lh, area::alt_switch_off, 0, 0},
        {alt_rh, area::alt_tripped_test, 0, 0},
        {ac_ground, area::plane_alt, 1, 0},
        {tr_rh, area::tr_lower, 0, 0},
        {tr_rh, area::tr_lower, 1, 0},
        {tr_rh, area::tr_upper, 1, 0},
        {tr_rh, area::tr_upper, 0, 1},
        {alt_selector, area::alt_sel_rh, 1, 0},
        {alt_selector, area::alt_sel_rh, 0, 0},
        {converters, area::converter(2, 2), 1, 0},
        {converters, area::converter(0, 1), 0, 0},
    };
    for (const Click& c : sequence) {
        SCOPED_TRACE(c.gauge + " area " + std::to_string(c.area));
        pf::clear_calls();
        click(c.gauge, c.area);
        // Counted before the next frame runs, so the sound must come from the click itself.
        EXPECT_EQ(plays("CLICK", once), c.clicks);
        EXPECT_EQ(plays("CACHEMETAL", once), c.guards);
        frames(1);
    }
}

class SoundsWithoutDevice : public ElectricalBed {};

TEST_F(SoundsWithoutDevice, a_missing_sound_device_is_silence_and_the_network_works_on) {
    // Must come before the installation, which is when the sound device is created.
    pf::fail_device_creation(true);
    ASSERT_TRUE(install(sound_master));
    ground_power_on();
    // Runs past the 98 ticks, so the start of the hum is also passed through without a device.
    frames(120);
    EXPECT_TRUE(shown(generator_bus, el::ground_power));
    click(master, area::off);
    frames(3);
    EXPECT_EQ(plays("ELECENT", once) + plays("CLICK", once), 0u);
    EXPECT_FALSE(dc_ess());
    // The setting is not part of the fixture, so it is put back for the tests that follow.
    pf::fail_device_creation(false);
}

} // namespace
