/*
 * Expands the system list into one registration call per system, made in list order.
 */
#include "host/effects/effects.h"

namespace zt6k {

void install_key_effects(Host& host) {
#define ZT6K_REGISTER_EFFECTS(system) register_##system##_effects(host);
    ZT6K_HOST_EFFECTS(ZT6K_REGISTER_EFFECTS)
#undef ZT6K_REGISTER_EFFECTS
}

} // namespace zt6k
