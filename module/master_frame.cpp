// Placeholder until the master frame logic lands: the toggle picture follows
// the click-area display flag.
#include "master_frame.h"

#include "cockpit_state.h"
#include "gauge_access.h"

void master_gauge_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(element_at(gauge, 0), panel_show_click_areas == 1);
}
