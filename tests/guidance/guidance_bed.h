// The guidance gauges as a test sees them: the autopilot's supplies and
// hydraulics set directly (the electrical and hydraulic systems are not
// installed, so they keep what the test sets), the readiness button pressed
// in, and the guidance gauges installed.
#pragma once

#include <string>

#include "contract/key_events.h"
#include "guidance/autopilot.h"
#include "guidance/autopilot_panels.h"
#include "guidance/fd_selectors.h"
#include "guidance/flight_director.h"
#include "host/models/flight.h"
#include "host/variables.h"
#include "instruments/central_warning.h"
#include "instruments/hsi.h"
#include "instruments/radio_altimeter.h"
#include "panel/master_frame.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "tests/support/test_bed.h"

namespace guidance_bed {

using zt6k::var;

inline const std::string ap = "vormelik ap_zt6k";
inline const std::string apseul = "vormelik apseul_zt6k";
inline const std::string aprdy = "vormelik aprdy_zt6k";
inline const std::string gps_toggle = "vormelik toggle_pan_gps";
inline const std::string fdadi = "vormelik fdadi_zt6k";
inline const std::string fdadimini = "vormelik fdadimini_zt6k";
inline const std::string fdsw = "vormelik fdsw_zt6k";
inline const std::string fdswide = "vormelik fdswide_zt6k";
inline const std::string fdtrim = "vormelik fdtrim_zt6k";
inline const std::string setalt = "vormelik setalt_zt6k";
inline const std::string altalert = "vormelik altalert_zt6k";

// Autopilot panel: areas and lights.
enum ApArea : unsigned {
    wheel_down, wheel_up, turn_left, knob_centre, turn_right, ap_button, hdg_button, nav_button, app_button,
    descent_button, alt_b_button, alt_a_button,
};
enum ApLight : unsigned { app_light, alt_a_light, ap_light, hdg_light, nav_light, descent_light, alt_b_light,
                          turn_knob, wheel_up_pic, wheel_rest_pic, wheel_down_pic };

class PoweredGuidance : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        elec_pp42_powered = elec_ac_bus_a_powered = elec_ac_bus_b_powered = elec_tadg_powered = 1;
        elec_dc_ess_powered = elec_dc_gen_bus_powered = elec_ac_ess1_powered = 1;
        hyd_green_press = hyd_blue_press = 3000;
        ralt_valid = 1;
        ap_ready_sw = 1;
        set(var("mv_on_ground"), 0);
        for (const std::string& g : {gps_toggle, aprdy, ap, fdadi}) ASSERT_TRUE(install(g));
        frames(1);
    }
    void engage() {
        click(ap, ap_button);
        frames(1);
    }
    int32_t last(uint32_t id) const {
        const auto log = host.key_events(id);
        return log.empty() ? INT32_MIN : static_cast<int32_t>(log.back().value);
    }
    // Host vertical speed in its own units from ft/min.
    void vertical_speed(double fpm) { set(var("mv_vertical_speed_raw"), fpm * 1.30048); }
    void pitch_up(double deg) { set(var("mv_pitch_deg"), -deg); }
    // Right bank positive, as the autopilot counts it.
    void bank_right(double deg) {
        set(var("mv_bank_deg"), -deg);
        set(var("mv_bank_0_360"), deg > 0 ? 360 - deg : -deg);
    }
};

} // namespace guidance_bed
