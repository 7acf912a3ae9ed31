// The ground services through the host: the forward door and the airport
// stairs published as named variables, only on the ground and only where they
// disagree, the stairs' picture that is the parking-brake lamp, and the
// ground-power plug.
#include <ostream>
#include <string>

#include "systems/power_hydraulics/ground_services.h"
#include "tests/systems/power_hydraulics/cockpit_bed.h"

namespace {

const std::string door = "vormelik DoorOpen_zt6k";
const std::string stairs = "vormelik ParkBind_zt6k";
const std::string plug = "vormelik GndPlugDoor_zt6k";

const std::string door_named = "forward_door_open";
const std::string stairs_named = "airport_stairs_available";

// Each of these gauges is driven here through one picture and one mouse area, both at index 0.
constexpr unsigned picture = 0, whole_gauge = 0;

class GroundServices : public cockpit_bed::CockpitBed {
protected:
    void SetUp() override {
        CockpitBed::SetUp();
        // Both variables must exist at 0.0 before the first frame, so that a later 1.0 can only
        // come from a gauge. Defining them does not count in named_sets, which is why later tests
        // can expect 0 sets.
        host.define_named(door_named, 0.0);
        host.define_named(stairs_named, 0.0);
        dc_supply(true);
        on_ground(true);
    }
};

TEST_F(GroundServices, door_opened_on_the_ground_is_published_and_closes_itself_above_60_kt) {
    ASSERT_TRUE(install(door));
    frames(1);
    EXPECT_FALSE(shown(door, picture));
    click(door, whole_gauge);
    frames(1);
    // Frame 1 reads 0.0 and then writes 1.0, so door_open_value and the picture trail the
    // published variable by one frame.
    EXPECT_EQ(host.named(door_named), 1.0);
    EXPECT_EQ(door_open_value, 0.0) << "the value read before the write";
    EXPECT_FALSE(shown(door, picture));
    frames(1);
    EXPECT_EQ(door_open_value, 1.0);
    EXPECT_TRUE(shown(door, picture));

    set(mv_indicated_airspeed.id, 61);
    frames(1);
    EXPECT_EQ(door_request, 0);
    EXPECT_EQ(host.named(door_named), 1.0) << "the variable follows on the next frame";
    frames(1);
    EXPECT_EQ(host.named(door_named), 0.0);
    // One write up and one down: the frames in which request and variable already agreed wrote
    // nothing.
    EXPECT_EQ(host.named_sets(door_named), 2u);
    frames(1);
    EXPECT_FALSE(shown(door, picture));
}

TEST_F(GroundServices, door_click_in_flight_changes_nothing) {
    ASSERT_TRUE(install(door));
    on_ground(false);
    click(door, whole_gauge);
    frames(3);
    EXPECT_EQ(door_request, 0);
    EXPECT_EQ(host.named_sets(door_named), 0u);
}

TEST_F(GroundServices, door_picture_also_shows_the_hosts_own_door_but_only_with_dc) {
    ASSERT_TRUE(install(door));
    set(mv_door_open.id, 0.5);
    frames(1);
    // Nothing was clicked, so the picture is lit by the host's door value alone.
    EXPECT_TRUE(shown(door, picture));
    dc_supply(false);
    frames(1);
    EXPECT_FALSE(shown(door, picture));
}

// Only exactly 0.0 is overwritten with 1.0: a neighbour's half-open door stays.
TEST_F(GroundServices, a_neighbours_value_is_left_alone_unless_it_disagrees_exactly) {
    ASSERT_TRUE(install(door));
    click(door, whole_gauge);
    // The foreign value arrives after the click but before a frame, so the gauge meets 0.5 while
    // its own request is to open.
    host.define_named(door_named, 0.5);
    frames(3);
    EXPECT_EQ(host.named(door_named), 0.5);
    EXPECT_EQ(host.named_sets(door_named), 0u);
    click(door, whole_gauge); // closed: 0.0 over anything above 0.0
    frames(1);
    EXPECT_EQ(host.named(door_named), 0.0);
}

struct StairsCase {
    const char* name;
    bool ground_power_available;
    double parking_brake;
    double radio_altitude_m;
    bool on_ground;
    bool published;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const StairsCase& c, std::ostream* os) { *os << c.name; }

class Stairs : public GroundServices, public ::testing::WithParamInterface<StairsCase> {};

// Every case starts from stairs already published with all conditions met, then applies its own
// conditions, so a 0.0 at the end is a real drop.
TEST_P(Stairs, requested_stairs_are_shown_only_with_ground_power_and_the_parking_brake) {
    const StairsCase& c = GetParam();
    ASSERT_TRUE(install(stairs));
    elec_gnd_pwr_available = 1;
    set(mv_parking_brake.id, 32767);
    click(stairs, whole_gauge); // on the ground
    frames(1);
    ASSERT_EQ(host.named(stairs_named), 1.0);

    elec_gnd_pwr_available = c.ground_power_available ? 1 : 0;
    set(mv_parking_brake.id, c.parking_brake);
    set(mv_radio_altitude_m.id, c.radio_altitude_m);
    on_ground(c.on_ground);
    frames(1);
    // One frame is enough for both: the request is cleared and the variable written in the same
    // frame, unlike the door, whose variable follows a frame later.
    EXPECT_EQ(host.named(stairs_named), c.published ? 1.0 : 0.0);
    EXPECT_EQ(stairs_request, c.published ? 1 : 0);
}

// The first case is the control. The last stays at 1.5 m because the stairs logic still runs below
// 2 m and can withdraw them there.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stairs,
    ::testing::Values(StairsCase{"kept_while_everything_allows", true, 32767, 0, true, true},
                      StairsCase{"dropped_when_the_engines_take_ground_power_away", false, 32767, 0, true, false},
                      StairsCase{"dropped_with_the_parking_brake_off", true, 0, 0, true, false},
                      StairsCase{"dropped_when_not_on_the_ground_below_2_m", true, 32767, 1.5, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundServices, stairs_without_ground_power_are_never_published) {
    ASSERT_TRUE(install(stairs));
    set(mv_parking_brake.id, 32767);
    click(stairs, whole_gauge);
    frames(2);
    EXPECT_EQ(stairs_request, 0);
    // Counting the writes, rather than reading the final value, also rules out a brief 1.0 that
    // was taken back.
    EXPECT_EQ(host.named_sets(stairs_named), 0u);
}

// Above 2 m of radio altitude in flight nothing of the stairs runs.
TEST_F(GroundServices, stairs_are_left_alone_in_flight) {
    ASSERT_TRUE(install(stairs));
    // The 1.0 is planted without any click, so it would stand out as a disagreement if the logic
    // ran.
    host.define_named(stairs_named, 1.0);
    on_ground(false);
    set(mv_radio_altitude_m.id, 300);
    frames(3);
    EXPECT_EQ(host.named(stairs_named), 1.0);
}

TEST_F(GroundServices, stairs_picture_is_the_parking_brake_lamp) {
    ASSERT_TRUE(install(stairs));
    set(mv_parking_brake.id, 1);
    frames(1);
    EXPECT_TRUE(shown(stairs, picture));
    set(mv_parking_brake.id, 0);
    frames(1);
    EXPECT_FALSE(shown(stairs, picture));
}

TEST_F(GroundServices, plug_toggles_the_request_and_shows_a_connected_unit) {
    ASSERT_TRUE(install(plug));
    click(plug, whole_gauge);
    // The click changes the request at once, without waiting for a frame.
    EXPECT_EQ(elec_gnd_pwr_request, 1);
    // Set by hand, because no gauge that would connect the unit is installed; the picture follows
    // this flag and not the request.
    elec_gnd_pwr_connected = 1;
    frames(1);
    EXPECT_TRUE(shown(plug, picture));
    click(plug, whole_gauge);
    EXPECT_EQ(elec_gnd_pwr_request, 0);
    // The unit is still flagged as connected, so the dark picture can only be due to the missing
    // DC.
    elec_dc_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(plug, picture));
}

} // namespace
