// Key-event effects of the panel windows: toggle, open and close by ident,
// as the simulator's own window manager answers them.
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

void register_panel_windows_effects(Host& host) {
    host.on_key_event(event_window_toggle, [](Host& h, uint32_t ident) {
        if (h.window_open(ident))
            h.close_window(ident);
        else
            h.open_window(ident);
    });
    host.on_key_event(event_window_open, [](Host& h, uint32_t ident) { h.open_window(ident); });
    host.on_key_event(event_window_close, [](Host& h, uint32_t ident) { h.close_window(ident); });
}

} // namespace zt6k
