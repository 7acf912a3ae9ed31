// Shared state of panel-window toggles.
#pragma once

#include <cstdint>

// State that the panel-window toggles owns and other gauges read, with its values at load.
inline uint8_t panel_atc_on = 0;
inline uint8_t panel_show_click_areas = 0;

// The ATC window on or off, from the overview's ATC button and the compass
// face alike: sends the host the opposite of what `panel_atc_on` holds and
// flips it.
void switch_atc();
