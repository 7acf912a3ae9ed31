// The stand-in host's own behaviour: what a test may assume of variables,
// key events, windows, named variables, frames and mouse dispatch.
#include "contract/key_events.h"
#include "tests/support/test_bed.h"

namespace {

using zt6k::KeyService;

// Calls the host's services as a module does, through the table of function pointers, and reads
// the effects back through the host's own C++ interface. The slot() helper turns a table entry
// into a callable function; the test bed supplies the host and shorthands such as install, frames,
// click and value. Several tests preload a value that the call under test must replace or leave
// alone, so that doing nothing cannot pass for the right answer.
class HostTest : public zt6k::testing::TestBed {
protected:
    template <class Fn>
    Fn slot(size_t s) {
        // The cast is unchecked: the signature given as Fn has to be the one that belongs to the
        // slot, or the call passes its arguments wrongly.
        return reinterpret_cast<Fn>(host.service_table()[s]);
    }
};

TEST_F(HostTest, key_events_are_logged_per_service_and_take_effect_at_once) {
    // The handler stores an unsigned value read back from the variable, so -1 can remain only if
    // it never ran.
    double seen_at_call = -1;
    host.on_key_event(key_ext_power_set, [&](zt6k::Host& h, uint32_t v) {
        h.vars().sim_set(978, v);
        seen_at_call = h.vars().get(978);
    });
    slot<host_sig::KeyEvent>(host_slot::trigger_key_event)(key_ext_power_set, 1);
    EXPECT_EQ(seen_at_call, 1.0);
    EXPECT_EQ(host.vars().get(978), 1.0);
    slot<host_sig::KeyEvent>(host_slot::send_key_event)(key_master_keep_on, 1);
    // The log keeps the service with each event: the same key counts under send and not under
    // trigger.
    EXPECT_EQ(host.count_key_events(key_ext_power_set, KeyService::trigger), 1u);
    EXPECT_EQ(host.count_key_events(key_master_keep_on, KeyService::send), 1u);
    EXPECT_EQ(host.count_key_events(key_master_keep_on, KeyService::trigger), 0u);
    // Unmodelled events are logged only.
    slot<host_sig::KeyEvent>(host_slot::trigger_key_event)(key_gyro_align, 0);
    EXPECT_EQ(host.key_events().size(), 3u);
}

TEST_F(HostTest, pinned_variables_resist_effects_but_not_the_test) {
    // The handler writes with sim_set, which a pin holds off, while the test's own set goes
    // through the pin.
    host.on_key_event(key_ext_power_set, [](zt6k::Host& h, uint32_t v) { h.vars().sim_set(978, v); });
    host.vars().pin(978, 0.0);
    slot<host_sig::KeyEvent>(host_slot::trigger_key_event)(key_ext_power_set, 1);
    EXPECT_EQ(host.vars().get(978), 0.0);
    host.vars().set(978, 1.0);
    EXPECT_EQ(host.vars().get(978), 1.0);
    host.vars().unpin(978);
    // The variable holds 1 at this point, so the event sends 0: only a changed value shows that
    // the pin is gone.
    slot<host_sig::KeyEvent>(host_slot::trigger_key_event)(key_ext_power_set, 0);
    EXPECT_EQ(host.vars().get(978), 0.0);
}

TEST_F(HostTest, unknown_variable_ids_leave_the_record_and_are_noted) {
    MODULE_VAR v{};
    v.id = 99999;
    // The 42 is there to tell a record left alone from one that was zeroed.
    v.value.d = 42.0;
    slot<host_sig::LookupVar>(host_slot::lookup_var)(&v);
    EXPECT_EQ(v.value.d, 42.0);
    ASSERT_EQ(host.vars().unknown_lookups().size(), 1u);
    EXPECT_EQ(host.vars().unknown_lookups()[0], 99999u);
}

TEST_F(HostTest, windows_follow_the_toggle_service_and_the_window_events) {
    auto toggle = slot<host_sig::PanelWindowToggle>(host_slot::panel_window_toggle);
    EXPECT_EQ(toggle(10040), 1);
    EXPECT_TRUE(host.window_open(10040));
    // This changes only what the toggle service answers. The window still flips, so the next call
    // returns 0 and closes it all the same.
    host.set_window_toggle_result(0);
    EXPECT_EQ(toggle(10040), 0);
    EXPECT_FALSE(host.window_open(10040));
    auto key = slot<host_sig::KeyEvent>(host_slot::trigger_key_event);
    // The event's parameter is the window's ident: 66507 opens it, 66508 closes it and 66506
    // toggles it.
    key(66507, 10510);
    EXPECT_TRUE(host.window_open(10510));
    key(66507, 10510);
    EXPECT_TRUE(host.window_open(10510)) << "open is not a toggle";
    key(66508, 10510);
    EXPECT_FALSE(host.window_open(10510));
    key(66506, 10090);
    EXPECT_TRUE(host.window_open(10090));
    key(66506, 10090);
    EXPECT_FALSE(host.window_open(10090));
}

TEST_F(HostTest, panel_mode_stands_gauges_on_closed_windows_still) {
    install("testgauge2k");
    // Window 10040 has not been opened yet, so in panel mode the first frame must pass the gauge
    // by.
    host.place_gauge("testgauge2k", 10040);
    set(907, 5.0);
    host.set_update_policy(zt6k::UpdatePolicy::panel);
    frames(1);
    EXPECT_FALSE(host.drawn("testgauge2k", 0).drawn);
    host.open_window(10040);
    frames(1);
    EXPECT_EQ(value("testgauge2k", 0), 5.0);
}

TEST_F(HostTest, with_two_hosts_alive_the_module_asks_the_host_that_drives_it) {
    install("testgauge2k");
    set(907, 5.0);
    {
        zt6k::Host other;
        ASSERT_TRUE(other.load_shared(ZT6K_MODULE_PATH)) << other.error();
        // Variable 907 is 5 in one host and 7 in the other, so the value drawn tells which of them
        // answered the module.
        other.vars().set(907, 7.0);
        frames(1);
        EXPECT_EQ(value("testgauge2k", 0), 5.0);
        other.install("testgauge2k");
        other.run_frame();
        EXPECT_EQ(other.value("testgauge2k", 0), 7.0);
        // Driving the first host again after the second shows that the answers follow each frame
        // and do not stay with the host that ran last.
        frames(1);
        EXPECT_EQ(value("testgauge2k", 0), 5.0);
        // The other host runs last and is then destroyed at the end of the block, so the next
        // frame must take over from a host that no longer exists.
        other.run_frame();
    }
    set(907, 6.0);
    frames(1);
    EXPECT_EQ(value("testgauge2k", 0), 6.0) << "the other host has gone; this one goes on";
}

TEST_F(HostTest, named_variables_and_calculator_answers) {
    host.define_named("TRIM_CORR", 0.25);
    auto check = slot<host_sig::CheckNamedVariable>(host_slot::check_named_variable);
    auto get = slot<host_sig::GetNamedVariableValue>(host_slot::get_named_variable_value);
    auto put = slot<host_sig::SetNamedVariableValue>(host_slot::set_named_variable_value);
    int32_t id = check("TRIM_CORR");
    ASSERT_GE(id, 0);
    EXPECT_EQ(get(id), 0.25);
    put(id, 1.0);
    EXPECT_EQ(*host.named("TRIM_CORR"), 1.0);
    // One write through the service counts as one; the value given by define_named is not counted.
    EXPECT_EQ(host.named_sets("TRIM_CORR"), 1u);
    EXPECT_EQ(check("nobody_has_this"), -1);
    ASSERT_EQ(host.unknown_names().size(), 1u);
    // An id of -1, the answer for an unknown name, can be passed on: the write is dropped and the
    // read gives 0.
    put(-1, 3.0);
    EXPECT_EQ(get(-1), 0.0);

    host.set_calculator("(A:TOTAL WEIGHT,kilogram)", 41000.0);
    auto calc = slot<host_sig::ExecuteCalculatorCode>(host_slot::execute_calculator_code);
    double r = 0;
    calc("(A:TOTAL WEIGHT,kilogram)", &r, nullptr, nullptr);
    EXPECT_EQ(r, 41000.0);
    // The 7 shows that an unknown expression really writes 0 to the result.
    r = 7;
    calc("(A:UNKNOWN,bool)", &r, nullptr, nullptr);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(host.unknown_expressions().size(), 1u);
}

TEST_F(HostTest, the_clocks_run_at_18_ticks_per_second) {
    // Variable 1 counts ticks and 604 whole seconds: 17 ticks are still second 0, the 18th makes
    // 1, and two seconds more give 18 + 36 = 54 ticks and 3 seconds.
    frames(17);
    EXPECT_EQ(host.vars().get(1), 17.0);
    EXPECT_EQ(host.vars().get(604), 0.0);
    frames(1);
    EXPECT_EQ(host.vars().get(604), 1.0);
    host.run_seconds(2);
    EXPECT_EQ(host.vars().get(1), 54.0);
    EXPECT_EQ(host.vars().get(604), 3.0);
    host.set_ticks(10);
    EXPECT_EQ(host.vars().get(604), 0.0) << "a jump backwards moves the seconds with it";
}

TEST_F(HostTest, mouse_events_reach_only_areas_whose_flags_hold_their_bit) {
    EXPECT_FALSE(click("testgauge2k", 0).has_value()) << "not installed";
    install("testgauge2k");
    EXPECT_TRUE(click("testgauge2k", 0).has_value());
    EXPECT_FALSE(host.hover("testgauge2k", 0).has_value());
    EXPECT_FALSE(host.right_click("testgauge2k", 0).has_value());
    EXPECT_FALSE(click("testgauge2k", 1).has_value()) << "no second area";
    // A hold on a click-only area is one click: no repeats reach it.
    host.clear_key_events();
    host.hold("testgauge2k", 0, 5);
    EXPECT_EQ(host.key_events().size(), 1u);
}

TEST_F(HostTest, install_and_remove_single_gauges) {
    EXPECT_TRUE(install("testgauge2k"));
    EXPECT_FALSE(install("testgauge2k"));
    EXPECT_FALSE(install("no such gauge"));
    // The pointer is kept past the removal, to see that the host takes its text buffer away again.
    auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(host.element("testgauge2k", 0));
    EXPECT_NE(s->text, nullptr) << "the host supplies text buffers before the first draw";
    EXPECT_TRUE(host.remove("testgauge2k"));
    EXPECT_FALSE(host.installed("testgauge2k"));
    EXPECT_EQ(s->text, nullptr);
}

using HostDeathTest = HostTest;
// The alias gives the suite a name ending in DeathTest, and GoogleTest runs such suites ahead of
// the others.
TEST_F(HostDeathTest, an_unoffered_service_slot_traps_with_its_position) {
    auto fn = reinterpret_cast<void (*)()>(host.service_table()[0]);
    // The call is made in a child process, so the trap does not end the test run. The parentheses
    // are escaped because the expected message is a regular expression.
    EXPECT_DEATH(fn(), "service slot 0 \\(byte position 0x0\\)");
}

} // namespace
