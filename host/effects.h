// The effect model of the stand-in host: how key events move host variables,
// as the simulator would. Events not listed in effects.cpp are logged only.
#pragma once

namespace zt6k {

class Host;

// Registers every modelled effect on `host`; the Host constructor calls it.
void install_key_effects(Host& host);

} // namespace zt6k
