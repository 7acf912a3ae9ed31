// The host's simulation variables: a typed store by id, as the simulator
// would supply them to lookup_var.
//
// The module looks variables up many times a frame, so the catalogue's
// variables sit in one flat array reached through a table indexed by id,
// both made once: a lookup is two loads. Any other id a test or scenario
// writes is supplied from then on, kept apart by id.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "contract/gauge_contract.h"
#include "contract/host_var_ids.h"

namespace zt6k {

class VariableStore {
public:
    VariableStore();

    // Doubles and booleans.
    void set(uint32_t id, double value);
    // Integer-coded variables (frequencies, codes, flags): the low 32 bits.
    void set_int(uint32_t id, int32_t value);
    // A pinned variable keeps its value against key-event effects and the
    // flight model; only set()/set_int() from the test or scenario move it.
    void pin(uint32_t id, double value);
    void pin_int(uint32_t id, int32_t value);
    void unpin(uint32_t id);
    bool pinned(uint32_t id) const;

    // Writes made by the simulated aircraft (effects, flight model): ignored on pinned ids.
    void sim_set(uint32_t id, double value);
    void sim_set_int(uint32_t id, int32_t value);

    double get(uint32_t id) const;
    int32_t get_int(uint32_t id) const;
    bool integer_coded(uint32_t id) const;
    bool supplied(uint32_t id) const;

    // What lookup_var does: the record receives the current value. Integer ids
    // carry noise in the high 32 bits, so a reader that takes them as a double
    // sees nonsense. Unsupplied ids leave the record as it is.
    bool refresh(MODULE_VAR& record);

    const std::vector<uint32_t>& unknown_lookups() const { return unknown_; }

private:
    struct Entry {
        bool integer = false;
        bool pinned = false;
        double d = 0.0;
        int32_t i = 0;
    };
    const Entry* find(uint32_t id) const;
    Entry* find(uint32_t id);
    Entry& entry(uint32_t id); // made on the first write of an id outside the catalogue

    // Records keep a pointer to their entry (host_link): neither container
    // moves an entry once it exists.
    std::vector<Entry> catalogue_;          // made once, never resized
    std::vector<uint16_t> catalogue_slot_; // by id: index into catalogue_ plus one; 0 for other ids
    std::map<uint32_t, Entry> others_;
    std::vector<uint32_t> unknown_;
};

// The high-half pattern written next to integer-coded values.
uint32_t integer_noise(uint32_t id);

// A host variable's id by its catalogue name, checked when compiled.
consteval uint32_t var(std::string_view name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    throw "not in the host-variable catalogue";
}

} // namespace zt6k
