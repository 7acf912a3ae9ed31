// Idents of the host's panel windows, as the aircraft's panel configuration
// numbers them. Gauges switch windows with these idents, either through the
// host's panel_window_toggle service or as the value of the window key events.
// The TADG and battery panel and the hydraulic and servos panel each span a pair
// of windows, which the toggles switch together.
#pragma once

#include <cstdint>

inline constexpr uint32_t panel_win_gear_ind = 10030;      // gear indicator panel
inline constexpr uint32_t panel_win_clock = 10040;         // clock
inline constexpr uint32_t panel_win_autopilot = 10045;     // autopilot panel alone
inline constexpr uint32_t panel_win_pedestal = 10050;      // pedestal panel
inline constexpr uint32_t panel_win_adf2_com2 = 10055;     // second radio window (ADF 2 and COM 2)
inline constexpr uint32_t panel_win_upper2 = 10060;        // Upper2 panel
inline constexpr uint32_t panel_win_upper3 = 10070;        // Upper3 panel
inline constexpr uint32_t panel_win_gps = 10080;           // GPS panel
inline constexpr uint32_t panel_win_tadg_batt_1 = 10090;   // TADG and battery switch panel, first window
inline constexpr uint32_t panel_win_electrical = 10100;    // electrical panel
inline constexpr uint32_t panel_win_hyd_servos_1 = 10110;  // hydraulic and servos panel, first window
inline constexpr uint32_t panel_win_hyd_servos_2 = 10120;  // hydraulic and servos panel, second window
inline constexpr uint32_t panel_win_failures = 10140;      // start and failures panel
inline constexpr uint32_t panel_win_tadg_batt_2 = 10150;   // TADG and battery switch panel, second window
inline constexpr uint32_t panel_win_fuel = 10160;          // fuel panel
inline constexpr uint32_t panel_win_overview = 10510;      // cockpit overview
inline constexpr uint32_t panel_win_start_config = 10520;  // start-configuration chooser
