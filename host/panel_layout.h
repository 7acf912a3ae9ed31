// The default panel layout: on which window the aircraft's panel configuration
// places each gauge of the module, by gauge name. Window 0 is the main panel,
// always open; every other window is known by its host ident. The layout only
// matters in panel mode, where gauges on closed windows stand still.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/panel_windows.h"

namespace zt6k {

class Host;

struct GaugePlacement {
    const char* gauge;
    uint32_t window;
};

// Every gauge of the module's gauge list, each once.
std::span<const GaugePlacement> default_panel_layout();
// The window of `gauge` in the default layout; the main panel for a name it does not hold.
uint32_t default_window_of(std::string_view gauge);
// Places every gauge on its window. The Host does this when it is created;
// place_gauge() moves a gauge afterwards.
void apply_default_layout(Host& host);

} // namespace zt6k
