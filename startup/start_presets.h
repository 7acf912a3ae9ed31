// The start presets of the failures panel: EASY START, COLD START, engines
// autostart, elec auto. and hydr./air auto., with the automatic engine start
// that EASY START and engines autostart share.
#pragma once

// Runs, in this order, the block of every preset row that is active. Called
// by the failures panel each frame, after its pictures and row sum and before
// its failure blocks.
void start_presets_step();
