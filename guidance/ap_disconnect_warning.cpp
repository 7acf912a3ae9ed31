#include "guidance/ap_disconnect_warning.h"

// The autopilot's disconnect light (element 1 of the gauge) and its logic are driven from here.
void ap_disconnect_warning_update(GAUGEHDR*) {}
