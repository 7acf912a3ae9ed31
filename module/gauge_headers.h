// The header of every gauge, in Linkage order. A gauge file defines its own
// header; Linkage lists them all.
#pragma once

#include "gauge_contract.h"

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
extern GAUGEHDR panel_display_gauge;
extern GAUGEHDR panel_overview_gauge;
