// The two records the host reads when it loads the module, and the seven
// standard routines every gauge header names.
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"

#define ZT6K_EXPORT __attribute__((visibility("default")))

namespace {
void module_init() {}
void module_deinit() {}
} // namespace

extern "C" {

// Entry 1 receives the host's panel service table when the host loads us.
ZT6K_EXPORT IMPORT_TABLE ImportTable = {{{0x0F, nullptr}, {0, nullptr}}};

ZT6K_EXPORT GAUGESLINKAGE Linkage = {
    0x13,
    module_init,
    module_deinit,
    0,
    0,
    0x900,
    {
        &testgauge2k_gauge,
        &toggle_pan_tadg_gauge,
        &toggle_pan_clock_gauge,
        &toggle_pan_gps_gauge,
        &toggle_pan_ap_gauge,
        &toggle_pan_gear_gauge,
        &toggle_pan_elec_gauge,
        &toggle_pan_elec2_gauge,
        &toggle_pan_up2_gauge,
        &toggle_pan_up22_gauge,
        &toggle_pan_up3_gauge,
        &toggle_pan_up32_gauge,
        &toggle_pan_ped_gauge,
        &toggle_pan_ped2_gauge,
        &toggle_pan_fuel_gauge,
        &toggle_pan_fuel2_gauge,
        &toggle_pan_fail_gauge,
        &elec_mas_sw_zt6k_gauge,
        &elec_bus_bat_zt6k_gauge,
        &elec_bus_gen_zt6k_gauge,
        &elec_ac_sw_zt6k_gauge,
        &elec_break_reset_zt6k_gauge,
        &elec_breaker_zt6k_gauge,
        &elec_dcvolt_sel_zt6k_gauge,
        &elec_amp_batnorm_zt6k_gauge,
        &elec_amp_batstby_zt6k_gauge,
        &elec_amp_gen1_zt6k_gauge,
        &elec_amp_gen2_zt6k_gauge,
        &elec_volt_dc_zt6k_gauge,
        &elec_volt_ac_zt6k_gauge,
        &elec_alt_lh_zt6k_gauge,
        &elec_alt_rh_zt6k_gauge,
        &elec_ac_gndpwr_zt6k_gauge,
        &elec_tr_sw_lh_zt6k_gauge,
        &elec_tr_sw_rh_zt6k_gauge,
        &elec_bus_tr_zt6k_gauge,
        &elec_bus_alt_zt6k_gauge,
        &elec_ac_altvoltsel_zt6k_gauge,
        &elec_volt_alt_zt6k_gauge,
        &elec_ampvolt_line1_zt6k_gauge,
        &elec_ampvolt_line2_zt6k_gauge,
        &elec_conv_zt6k_gauge,
        &hydrau_level_zt6k_gauge,
        &hydrau_greenpress_zt6k_gauge,
        &hydrau_bluepress_zt6k_gauge,
        &hydrau_redpress_zt6k_gauge,
        &hydrau_yellowpress_zt6k_gauge,
        &hydrau_warnlights_zt6k_gauge,
        &commut_batt_zt6k_gauge,
        &tadg_sw_zt6k_gauge,
        &omi_zt6k_gauge,
        &panel_display_gauge,
        &panel_overview_gauge,
    },
};

} // extern "C"

namespace gauge {
namespace {
// The routines forward the first element of the first gauge in Linkage.
ELEMENT_HEADER* first_element() {
    GAUGEHDR* first = Linkage.gauge_table[0];
    return first && first->elements_list ? first->elements_list[0] : nullptr;
}
} // namespace

void standard_query() { host::element_list_service(host_slot::element_list_query, first_element()); }
void standard_install(uintptr_t arg) {
    host::element_list_service_arg(host_slot::element_list_install, first_element(), arg);
}
void standard_initialize() { host::element_list_service(host_slot::element_list_initialize, first_element()); }
void standard_update() { host::element_list_service(host_slot::element_list_update, first_element()); }
void standard_generate(uintptr_t arg) {
    host::element_list_service_arg(host_slot::element_list_generate, first_element(), arg);
}
void standard_draw() { host::element_list_service(host_slot::element_list_plot, first_element()); }
void standard_kill() { host::element_list_service(host_slot::element_list_kill, first_element()); }
} // namespace gauge
