// The default panel layout: on which window the aircraft's panel configuration
// places each gauge of the module, by gauge name. Window 0 is the main panel,
// always open; every other window is known by its host ident. The layout only
// matters in panel mode, where gauges on no open window stand still.
//
// One line a gauge: its own window and whether its callback runs a system
// step. A gauge that does sits on the main panel as well, as a real
// installation places a system gauge there, so closing a window hides a panel
// but never stops a system. A family adds its gauges by adding their lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/panel_windows.h"

namespace zt6k {

class Host;

struct GaugePlacement {
    const char* gauge;
    uint32_t window;               // its own window
    bool runs_system_step = false; // and so sits on the main panel too
};

// Every gauge of the module's gauge list, each once.
std::span<const GaugePlacement> default_panel_layout();
// The own window of `gauge` in the default layout; the main panel for a name it does not hold.
uint32_t default_window_of(std::string_view gauge);
// Places every gauge on its windows. The Host does this when it is created;
// place_gauge() moves a gauge afterwards.
void apply_default_layout(Host& host);

} // namespace zt6k
