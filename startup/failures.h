// Shared state of start and failures panel.
#pragma once

#include <cstdint>

// State that the start and failures panel owns and other gauges read, with its values at load.
inline uint8_t fail_eng1_arm = 0;
inline uint8_t fail_eng1_fire_arm = 0;
inline uint8_t fail_eng2_arm = 0;
inline uint8_t fail_gen1_arm = 0;
inline uint8_t fail_gen1_state = 0;
inline uint8_t fail_gen2_arm = 0;
inline uint8_t fail_gen2_state = 0;
inline uint8_t fail_hyd_green_arm = 0;
inline uint8_t fail_hyd_green_circuit = 0;
inline uint8_t fail_hyd_green_leak = 0;
inline uint8_t fail_random_arm = 0;
inline uint8_t fail_random_pick = 0;
inline uint8_t start_cold_state = 0;
inline uint8_t start_easy_state = 0;
inline uint8_t start_elec_auto_state = 0;
inline uint8_t start_engines_auto_state = 0;
inline uint8_t start_hydair_auto_state = 0;
