// Named variables: a name the host does not know comes back as id -1, and
// the module never hands that id back to the host; it reads 0.0 and writes
// nothing. Every gauge that reads or publishes a named variable runs here
// with no name defined, behind a host whose get and set services note the
// ids they are given.
#include <vector>

#include "tests/systems/power_hydraulics/cockpit_bed.h"

namespace {

std::vector<int32_t> ids_given;

double noting_get(int32_t id) {
    ids_given.push_back(id);
    return 0.0;
}
void noting_set(int32_t id, double) { ids_given.push_back(id); }

class NamedVariables : public cockpit_bed::CockpitBed {
protected:
    void SetUp() override {
        CockpitBed::SetUp();
        ids_given.clear();
        auto** table = const_cast<void**>(host.service_table());
        table[host_slot::get_named_variable_value] = reinterpret_cast<void*>(&noting_get);
        table[host_slot::set_named_variable_value] = reinterpret_cast<void*>(&noting_set);
    }
};

TEST_F(NamedVariables, an_unknown_name_is_never_read_or_written_by_its_id) {
    for (const char* g : {"vormelik elec_bus_bat_zt6k", "vormelik DoorOpen_zt6k", "vormelik ParkBind_zt6k",
                          "vormelik spoilh_zt6k", "vormelik surf_elev_zt6k"})
        ASSERT_TRUE(install(g)) << g;
    dc_supply(true);
    pressures(2500, 2500);
    on_ground(true);
    set(mv_parking_brake.id, 32767);
    elec_gnd_pwr_available = 1;
    click("vormelik DoorOpen_zt6k", 0);
    click("vormelik ParkBind_zt6k", 0);
    frames(5);
    on_ground(false); // armed in the air, then the touchdown deploys the spoilers
    set(mv_radio_altitude_m.id, 1.0);
    click("vormelik spoilh_zt6k", 1);
    frames(2);
    on_ground(true);
    frames(2);
    set(mv_radio_altitude_m.id, 6.0); // and releases the variable climbing away
    frames(2);
    EXPECT_TRUE(ids_given.empty()) << ids_given.size() << " calls, the first with id " << ids_given.front();
    EXPECT_FALSE(host.unknown_names().empty()) << "the names were asked for";
}

} // namespace
