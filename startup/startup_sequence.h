// The start-up sequence: opens the panel windows, lets the pilot choose the
// start configuration and sets every system to it. It runs in the callback of
// vormelik eng2_extinct_zt6k, after the engine-2 fire reset, once a frame.
#pragma once

#include "contract/gauge_contract.h"

void startup_sequence_step(GAUGEHDR* gauge);
