// The electrical gauges as a test sees them: gauge names, the elements that
// show each bus or source, the click areas, and a fixture with every
// electrical gauge installed on the ground, the named variable defined.
#pragma once

#include <string>
#include <string_view>

#include "module/host_vars.h"
#include "contract/key_events.h"
#include "tests/support/test_bed.h"

namespace electrical_bed {

consteval uint32_t var(std::string_view name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    throw "not in the host-variable catalogue";
}

inline const std::string master = "vormelik elec_mas_sw_zt6k";
inline const std::string battery_bus = "vormelik elec_bus_bat_zt6k";
inline const std::string generator_bus = "vormelik elec_bus_gen_zt6k";
inline const std::string ac_switch = "vormelik elec_ac_sw_zt6k";
inline const std::string reset_panel = "vormelik elec_break_reset_zt6k";
inline const std::string breaker = "vormelik elec_breaker_zt6k";
inline const std::string dc_selector = "vormelik elec_dcvolt_sel_zt6k";
inline const std::string amp_bat_norm = "vormelik elec_amp_batnorm_zt6k";
inline const std::string amp_bat_stby = "vormelik elec_amp_batstby_zt6k";
inline const std::string amp_gen1 = "vormelik elec_amp_gen1_zt6k";
inline const std::string amp_gen2 = "vormelik elec_amp_gen2_zt6k";
inline const std::string volt_dc = "vormelik elec_volt_dc_zt6k";
inline const std::string volt_ac = "vormelik elec_volt_ac_zt6k";
inline const std::string alt_lh = "vormelik elec_alt_lh_zt6k";
inline const std::string alt_rh = "vormelik elec_alt_rh_zt6k";
inline const std::string ac_ground = "vormelik elec_ac_gndpwr_zt6k";
inline const std::string tr_lh = "vormelik elec_tr_sw_lh_zt6k";
inline const std::string tr_rh = "vormelik elec_tr_sw_rh_zt6k";
inline const std::string tr_bus = "vormelik elec_bus_tr_zt6k";
inline const std::string alt_bus = "vormelik elec_bus_alt_zt6k";
inline const std::string alt_selector = "vormelik elec_ac_altvoltsel_zt6k";
inline const std::string volt_alt = "vormelik elec_volt_alt_zt6k";
inline const std::string line1 = "vormelik elec_ampvolt_line1_zt6k";
inline const std::string line2 = "vormelik elec_ampvolt_line2_zt6k";
inline const std::string converters = "vormelik elec_conv_zt6k";
inline const std::string commutator = "vormelik commut_batt_zt6k";
inline const std::string tadg = "vormelik tadg_sw_zt6k";
inline const std::string sound_master = "vormelik toggle_pan_tadg"; // creates the sound device

inline const std::string electrical_gauges[] = {
    master, battery_bus, generator_bus, ac_switch, reset_panel, breaker,   dc_selector, amp_bat_norm, amp_bat_stby,
    amp_gen1, amp_gen2, volt_dc, volt_ac, alt_lh, alt_rh, ac_ground, tr_lh, tr_rh, tr_bus, alt_bus, alt_selector,
    volt_alt, line1, line2, converters, commutator, tadg,
};

inline const std::string extpwr = "airport_extpwr_connected";

// Elements.
namespace el {
// master switch: pictures by position (0 OFF, 1 DC.GND POWER, 2 PLANE BATT), the ground-power lamp
constexpr unsigned master_picture_off = 0, ground_power_lamp = 3;
// battery-bus mimic
constexpr unsigned bat_pic_norm = 0, bat_pic_alt = 1, link_norm_stby = 2, link_generator_end = 3,
                   norm_battery = 4, stby_battery_1 = 5, stby_battery_2 = 6, pp22 = 7, pp21 = 8;
// commutator pictures by position; TADG switch
constexpr unsigned commut_centre = 0, tadg_off_picture = 0, tadg_on_picture = 1, tadg_off_lamp = 2;
// generator-bus mimic
constexpr unsigned ground_power = 0, rh_generator = 1, lh_generator = 2, pp31 = 3, pp32 = 4, pp34 = 5;
// AC-side mimic
constexpr unsigned pp41 = 0, pp42 = 1, pp11_essential = 2, tr_line_first = 3;
// TR and alternator mimic
constexpr unsigned alt1_feed = 0, alt2_feed = 1, tr1_output = 2, tr2_output = 3, ac_ground_feed = 4,
                   crossfeed_from_alt2 = 5, crossfeed_from_alt1 = 6;
// reset panel
constexpr unsigned reset_left = 0, reset_centre = 1, reset_right = 2, gen1_tripped = 3, gen2_tripped = 4;
// breaker: four pictures per generator (guard closed, guard open, switch ON, switch OFF), then the lights
constexpr unsigned breaker_picture(int gen, int which) { return 4 * gen + which; }
constexpr unsigned gen1_overheat = 8, gen2_overheat = 9;
// alternator panels
constexpr unsigned alt_on = 0, alt_off = 1, alt_overheat = 2, alt_tripped = 3;
// TR switches
constexpr unsigned tr_guard_closed = 0;
// meters: the needle first; the TR line meters: voltage, then current
constexpr unsigned needle = 0, line_volts = 0, line_amps = 1;
// converters: six pictures per selector (day 0, 1, 2, night 0, 1, 2), the night frame, two fault lights
constexpr unsigned converter_picture(int selector, bool night, int position) {
    return 6 * selector + (night ? 3 : 0) + position;
}
constexpr unsigned night_frame = 18, conv1_fault = 19, conv2_fault = 20;
} // namespace el

// Click areas.
namespace area {
constexpr unsigned plane_batt = 0, off = 1, dc_gnd_power = 2, reset_button = 3;
constexpr unsigned bat_norm = 0, bat_alt = 1;
constexpr unsigned commut_stby = 0, commut_centre = 1, commut_start = 2;
constexpr unsigned tadg_off = 0, tadg_on = 1;
constexpr unsigned ground_socket = 0;
constexpr unsigned ac_syst1 = 0, ac_syst2 = 1, ac_knob_down = 2, ac_knob_up = 3;
constexpr unsigned reset_gen1 = 0, reset_gen2 = 1, reset_gen1_test = 2, reset_gen2_test = 3;
constexpr unsigned breaker_upper(int gen) { return 2 * gen; }
constexpr unsigned breaker_lower(int gen) { return 2 * gen + 1; }
constexpr unsigned overheat_test(int gen) { return 4 + gen; }
constexpr unsigned dc_knob_down = 0, dc_knob_up = 1;
constexpr unsigned alt_switch_on = 0, alt_switch_off = 1, alt_overheat_test = 2, alt_tripped_test = 3;
constexpr unsigned ac_gnd_pwr = 0, ac_gnd_off = 1, plane_alt = 2;
constexpr unsigned tr_upper = 0, tr_lower = 1;
constexpr unsigned alt_sel_lh = 0, alt_sel_rh = 1;
// converters: column (0 converter 1, 1 converter 2, 2 emergency), top sets 1, middle 0, bottom 2
constexpr unsigned converter(int column, int position) { return 3 * column + (position == 1 ? 0 : position == 0 ? 1 : 2); }
} // namespace area

class ElectricalBed : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        host.define_named(extpwr, 0.0);
        set(var("mv_on_ground"), 1.0);
        for (const std::string& g : electrical_gauges) ASSERT_TRUE(install(g)) << g;
    }

    void engines(double n2_1, double n2_2) {
        set(var("mv_eng1_n2_pct"), n2_1);
        set(var("mv_eng2_n2_pct"), n2_2);
    }
    // Ground power requested at the socket and let onto the bus by the master switch.
    void ground_power_on() {
        click(generator_bus, area::ground_socket);
        click(master, area::dc_gnd_power);
    }
    // One frame is a second: the battery's clock counts whole seconds.
    void second_per_frame() { host.set_ticks_per_frame(18.0); }
    double needle(const std::string& meter, unsigned which = el::needle) const { return value(meter, which); }
    // A guarded switch from its four pictures from `first` on (guard closed, guard open, switch ON,
    // switch OFF): 0 closed alone, 1 open guard with the switch ON, 2 open guard with the switch OFF;
    // -1 for any other set of pictures.
    int guarded(const std::string& g, unsigned first) const {
        const bool closed = shown(g, first), open = shown(g, first + 1), on = shown(g, first + 2),
                   off = shown(g, first + 3);
        if (closed && !open && !on && !off) return 0;
        if (!closed && open && on != off) return on ? 1 : 2;
        return -1;
    }

    bool norm_batt_bus() const { return shown(battery_bus, el::norm_battery); } // with the master at PLANE BATT
    bool stby_batt_bus() const { return shown(battery_bus, el::pp21); }
    bool dc_ess() const { return shown(alt_bus, el::pp11_essential); }
    bool dc_gen_bus() const { return shown(battery_bus, el::link_generator_end); }
};

} // namespace electrical_bed
