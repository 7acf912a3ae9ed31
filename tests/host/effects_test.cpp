// The host's effect model for the events of the master frame logic: which
// host variable each event moves and to what, pinned variables left alone,
// and the automatic parking-brake event logged without an effect.
#include <gtest/gtest.h>

#include "host/host.h"
#include "module/host_vars.h"
#include "contract/key_events.h"

namespace {

using zt6k::Host;
using zt6k::KeyService;

// Finds a variable's id by name. An unknown name fails the test without stopping it and gives 0,
// so the remaining rows still run.
uint32_t var(const char* name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (std::string(name) == v.name) return v.id;
    ADD_FAILURE() << name;
    return 0;
}

TEST(KeyEffects, each_event_moves_its_host_variables) {
    struct Case {
        uint32_t event;
        uint32_t value;
        // Every listed variable is given this value first. It differs from each expected result,
        // so an event without effect cannot pass unnoticed.
        double start;
        std::vector<std::pair<const char*, double>> after;
    };
    // Event values are unsigned, so negative positions are passed as wrapped numbers: -8000
    // travels as 4294959296 and must arrive in the variable as -8000 again.
    const Case cases[] = {
        {key_ext_power_set, 1, 0.0, {{"mv_ext_power_on", 1.0}}},
        {key_ext_power_set, 0, 1.0, {{"mv_ext_power_on", 0.0}}},
        {key_master_keep_on, 1, 0.0, {{"mv_master_keep_on", 1.0}}},
        {key_master_keep_off, 0, 1.0, {{"mv_master_keep_off", 0.0}}},
        {key_audio_a_set, 1, 0.0, {{"mv_audio_a", 1.0}}},
        {key_audio_a_set, 0, 1.0, {{"mv_audio_a", 0.0}}},
        {key_spoilers_set, 7000, 12000, {{"mv_spoiler_lh_pos", 7000}, {"mv_spoiler_rh_pos", 7000}}},
        {key_spoilers_extend, 0, 3000, {{"mv_spoiler_lh_pos", 16383}, {"mv_spoiler_rh_pos", 16383}}},
        {key_spoilers_retract, 0, 3000, {{"mv_spoiler_lh_pos", 0}, {"mv_spoiler_rh_pos", 0}}},
        {key_aileron_centre, 0, -4000, {{"mv_aileron_pos", 0}}},
        {key_rudder_centre, 0, 2500, {{"mv_rudder_pos", 0}}},
        {key_rudder_set, uint32_t(-8000), 0, {{"mv_rudder_pos", -8000}}},
        {key_elevator_set, 0, 900, {{"mv_elevator_pos", 0}}},
        {key_elevator_set, uint32_t(-300), 0, {{"mv_elevator_pos", -300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " value " << int32_t(c.value));
        // Each row gets a new host, so neither the variables nor the log carry over from the row
        // before.
        Host host;
        for (const auto& [name, _] : c.after) host.vars().set(var(name), c.start);
        host.service_key_event(KeyService::trigger, c.event, c.value);
        for (const auto& [name, expected] : c.after) EXPECT_EQ(host.vars().get(var(name)), expected) << name;

        // A pinned variable keeps its value; the event is still logged.
        Host pinned;
        for (const auto& [name, _] : c.after) pinned.vars().pin(var(name), c.start);
        // The first host received the event by trigger and this one by send, so both services are
        // exercised. The count below asks for send alone.
        pinned.service_key_event(KeyService::send, c.event, c.value);
        for (const auto& [name, _] : c.after) EXPECT_EQ(pinned.vars().get(var(name)), c.start) << name;
        EXPECT_EQ(pinned.count_key_events(c.event, KeyService::send), 1u);
    }
}

TEST(KeyEffects, the_automatic_parking_brake_event_is_logged_only) {
    Host host;
    // Every variable gets an unlikely value, so that a write to any of them shows up below, even
    // one that sets it to 0 or 1.
    for (const HostVarInfo& v : host_var_catalogue) host.vars().set(v.id, 1234);
    host.vars().set(var("mv_parking_brake"), 0);
    host.service_key_event(KeyService::trigger, key_parking_brake_auto, 0);
    // Both 0 and 1 are sent, since an effect might follow just one of them; the brake must stay at
    // 0 after the pair.
    host.service_key_event(KeyService::trigger, key_parking_brake_auto, 1);
    EXPECT_EQ(host.count_key_events(key_parking_brake_auto), 2u);
    EXPECT_EQ(host.vars().get(var("mv_parking_brake")), 0.0);
    for (const HostVarInfo& v : host_var_catalogue) {
        // The brake was started at 0 instead of 1234 and has been checked above.
        if (v.id == var("mv_parking_brake")) continue;
        EXPECT_EQ(host.vars().get(v.id), 1234) << v.name;
    }
}

} // namespace
