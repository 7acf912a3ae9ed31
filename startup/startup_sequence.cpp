// The start-up sequence's frame step. Nothing to do yet: the start
// configuration and its chooser are not built.
#include "startup/startup_sequence.h"

void startup_sequence_step(GAUGEHDR*) {}
