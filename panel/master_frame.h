// The master frame logic, run by the gauge callback of `vormelik toggle_pan_tadg`:
// the sound engine's life (pre-install, pre-kill) and the module-wide per-frame
// work that belongs to no single panel.
#pragma once

#include <cstdint>

#include "contract/gauge_contract.h"

void master_gauge_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t extra);
