// The autopilot-disconnect warning: a lamp and a gong request when the
// autopilot drops out. It lives on the GPS panel toggle, whose gauge callback
// runs it every frame after the toggle's own picture step; the lamp is that
// gauge's element 1.
#pragma once

#include "contract/gauge_contract.h"

void ap_disconnect_warning_update(GAUGEHDR* gauge);
