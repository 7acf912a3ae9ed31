// The effect model of the stand-in host: how key events move host variables,
// as the simulator would. Events not listed in effects.cpp are logged only.
#pragma once

#include <cstdint>
#include <string_view>

#include "contract/host_var_ids.h"

namespace zt6k {

class Host;

// A host variable's id by its catalogue name, checked when compiled.
consteval uint32_t var(std::string_view name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    throw "not in the host-variable catalogue";
}

// Registers every modelled effect on `host`; the Host constructor calls it.
void install_key_effects(Host& host);

// The effects of each system, installed by install_key_effects.
void register_electrical_effects(Host& host);
void register_radios_effects(Host& host);

} // namespace zt6k
