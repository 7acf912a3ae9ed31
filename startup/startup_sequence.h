// The start-up sequence: opens the panel windows, lets the pilot choose the
// start configuration and sets every system to it. It runs in the callback of
// vormelik eng2_extinct_zt6k, after the engine-2 fire reset, once a frame.
#pragma once

#include <cstdint>

#include "contract/gauge_contract.h"

// Start configuration chosen in the chooser vormelik panload: 0 none yet,
// 1 COLD START, 2 EASY START.
inline uint8_t panel_start_choice = 0;
// Chooser button under the mouse: 0 none, 1 COLD START, 2 EASY START.
inline uint8_t panel_start_highlight = 0;
// 0 waiting for a choice, 2 to 9 applying the chosen state, 10 closing the
// windows, 11 done for good.
inline uint8_t panel_startup_frame = 0;
// 1 while the closing of the failures window waits for EASY START's automatic
// start to end: the start runs in that window's gauge.
inline uint8_t panel_failures_close_held = 0;

void startup_sequence_step(GAUGEHDR* gauge);
