// The header of every gauge, in Linkage order. A gauge file defines its own
// header; Linkage lists them all.
#pragma once

#include "contract/gauge_contract.h"

extern GAUGEHDR testgauge2k_gauge;
extern GAUGEHDR toggle_pan_tadg_gauge;
extern GAUGEHDR toggle_pan_clock_gauge;
extern GAUGEHDR toggle_pan_gps_gauge;
extern GAUGEHDR toggle_pan_ap_gauge;
extern GAUGEHDR toggle_pan_gear_gauge;
extern GAUGEHDR toggle_pan_elec_gauge;
extern GAUGEHDR toggle_pan_elec2_gauge;
extern GAUGEHDR toggle_pan_up2_gauge;
extern GAUGEHDR toggle_pan_up22_gauge;
extern GAUGEHDR toggle_pan_up3_gauge;
extern GAUGEHDR toggle_pan_up32_gauge;
extern GAUGEHDR toggle_pan_ped_gauge;
extern GAUGEHDR toggle_pan_ped2_gauge;
extern GAUGEHDR toggle_pan_fuel_gauge;
extern GAUGEHDR toggle_pan_fuel2_gauge;
extern GAUGEHDR toggle_pan_fail_gauge;
extern GAUGEHDR elec_mas_sw_zt6k_gauge;
extern GAUGEHDR elec_bus_bat_zt6k_gauge;
extern GAUGEHDR elec_bus_gen_zt6k_gauge;
extern GAUGEHDR elec_ac_sw_zt6k_gauge;
extern GAUGEHDR elec_break_reset_zt6k_gauge;
extern GAUGEHDR elec_breaker_zt6k_gauge;
extern GAUGEHDR elec_dcvolt_sel_zt6k_gauge;
extern GAUGEHDR elec_amp_batnorm_zt6k_gauge;
extern GAUGEHDR elec_amp_batstby_zt6k_gauge;
extern GAUGEHDR elec_amp_gen1_zt6k_gauge;
extern GAUGEHDR elec_amp_gen2_zt6k_gauge;
extern GAUGEHDR elec_volt_dc_zt6k_gauge;
extern GAUGEHDR elec_volt_ac_zt6k_gauge;
extern GAUGEHDR elec_alt_lh_zt6k_gauge;
extern GAUGEHDR elec_alt_rh_zt6k_gauge;
extern GAUGEHDR elec_ac_gndpwr_zt6k_gauge;
extern GAUGEHDR elec_tr_sw_lh_zt6k_gauge;
extern GAUGEHDR elec_tr_sw_rh_zt6k_gauge;
extern GAUGEHDR elec_bus_tr_zt6k_gauge;
extern GAUGEHDR elec_bus_alt_zt6k_gauge;
extern GAUGEHDR elec_ac_altvoltsel_zt6k_gauge;
extern GAUGEHDR elec_volt_alt_zt6k_gauge;
extern GAUGEHDR elec_ampvolt_line1_zt6k_gauge;
extern GAUGEHDR elec_ampvolt_line2_zt6k_gauge;
extern GAUGEHDR elec_conv_zt6k_gauge;
extern GAUGEHDR hydrau_level_zt6k_gauge;
extern GAUGEHDR hydrau_greenpress_zt6k_gauge;
extern GAUGEHDR hydrau_bluepress_zt6k_gauge;
extern GAUGEHDR hydrau_redpress_zt6k_gauge;
extern GAUGEHDR hydrau_yellowpress_zt6k_gauge;
extern GAUGEHDR hydrau_warnlights_zt6k_gauge;
extern GAUGEHDR commut_batt_zt6k_gauge;
extern GAUGEHDR tadg_sw_zt6k_gauge;
extern GAUGEHDR omi_zt6k_gauge;
extern GAUGEHDR panel_display_gauge;
extern GAUGEHDR panel_overview_gauge;
