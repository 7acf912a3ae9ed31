// Shared state of the start and failures panel, vormelik failures_zt6k.
#pragma once

#include <cstdint>

// Row bytes, in the panel's order: 0 off, 2 selected (ON pressed, waiting for
// VALID), 1 active.
inline uint8_t start_easy_state = 0;         // EASY START
inline uint8_t start_cold_state = 0;         // COLD START
inline uint8_t fail_eng1_arm = 0;            // ENGINE 1 failure
inline uint8_t fail_eng1_fire_arm = 0;       // ENGINE 1 fire
inline uint8_t fail_eng2_arm = 0;            // ENGINE 2 failure
inline uint8_t start_engines_auto_state = 0; // engines autostart
inline uint8_t fail_gen1_arm = 0;            // generator 1 failure
inline uint8_t fail_gen2_arm = 0;            // generator 2 failure
inline uint8_t start_elec_auto_state = 0;    // elec auto.
inline uint8_t fail_hyd_green_arm = 0;       // green circuit failure
inline uint8_t start_hydair_auto_state = 0;  // hydr./air auto.
inline uint8_t fail_events1_arm = 0;         // TYPICAL FAILURES EVENTS 1
inline uint8_t fail_events2_arm = 0;         // TYPICAL FAILURES EVENTS 2
inline uint8_t fail_random_arm = 0;          // RANDOM FAILURES
inline uint8_t fail_cancel_all_arm = 0;      // CANCEL ALL FAILURES

// Failure states the scheduler writes for the systems that suffer them.
inline uint8_t fail_gen1_state = 0;
inline uint8_t fail_gen2_state = 0;
inline uint8_t fail_hyd_green_circuit = 0;
inline uint8_t fail_hyd_green_leak = 0;

// Settings of the timed rows, stepped by their minus and plus buttons (0..255).
inline uint8_t fail_eng1_delay_min = 0;
inline uint8_t fail_eng1_speed_kt = 0;
inline uint8_t fail_eng1_fire_delay_min = 0;
inline uint8_t fail_eng1_fire_speed_kt = 0;
inline uint8_t fail_eng2_delay_min = 0;
inline uint8_t fail_eng2_speed_kt = 0;
inline uint8_t fail_gen1_delay_min = 0;
inline uint8_t fail_gen2_delay_min = 0;
inline uint8_t fail_hyd_green_delay_min = 0;

// What a delay field shows: the setting, or the minutes left once the row is active.
inline uint8_t fail_eng1_shown_min = 0;
inline uint8_t fail_eng1_fire_shown_min = 0;
inline uint8_t fail_eng2_shown_min = 0;
inline uint8_t fail_gen1_shown_min = 0;
inline uint8_t fail_gen2_shown_min = 0;
inline uint8_t fail_hyd_green_shown_min = 0;

// Whole seconds of the clock when VALID made the row active. Kept as wide as
// the clock: a 16-bit stamp wraps after 18 hours and makes every row due at once.
inline uint32_t fail_eng1_start_s = 0;
inline uint32_t fail_eng1_fire_start_s = 0;
inline uint32_t fail_eng2_start_s = 0;
inline uint32_t fail_gen1_start_s = 0;
inline uint32_t fail_gen2_start_s = 0;
inline uint32_t fail_hyd_green_start_s = 0;

// Scheduler.
inline uint8_t fail_row_sum = 0;          // the fifteen rows added, every frame
inline uint8_t fail_row_sum_seen = 0;     // the sum at the last VALID, lowered with it
inline uint8_t fail_pending_state = 0;    // 2 while something waits for VALID (VALID lit)
inline uint8_t fail_random_counter = 0;   // 1..9 round and round while RANDOM FAILURES is active
inline uint8_t fail_random_pick = 0;      // the failure RANDOM FAILURES picked; kept when it goes off
inline uint8_t fail_random_phase = 0;     // 0 or 1, alternates with each pick
inline int32_t fail_random_mark_s = 1080; // clock second of the next pick
inline uint8_t fail_events2_fire_done = 0; // EVENTS 2 has lit the engine-1 fire row
// 1 while engine 2 is failed because this panel failed it; the panel gives it
// back once its cause is gone, and leaves a failure of anyone else's alone.
inline uint8_t fail_eng2_failed_by_panel = 0;
