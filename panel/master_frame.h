// The master frame logic, run by the gauge callback of `vormelik toggle_pan_tadg`:
// the sound engine's life (pre-install, pre-kill) and the module-wide per-frame
// work that belongs to no single panel.
#pragma once

#include <cstdint>

#include "contract/gauge_contract.h"

// State that the master frame logic owns and other gauges read, with its values at load.
inline uint8_t brake_auto_park_state = 0;
inline uint8_t hyd_controls_lost = 0;

void master_gauge_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t extra);
