/*
 * Keeps each host variable as one typed entry, integer or double, and hands its current value to
 * the module's records. The constructor lays out the catalogue's entries and their types; find()
 * looks there first, then in the map, which entry() extends with a double-typed entry on the first
 * write of another id. Scenario writes go through set and pin, while the simulation's go through
 * sim_set and sim_set_int, which check the pin first. refresh() is the way out to the module, and
 * it also notes ids nobody supplied.
 */
#include "host/variables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "contract/host_var_ids.h"

namespace zt6k {

namespace {
// A double sent to an integer-coded variable: truncated, NaN as 0, saturated at the limits.
int32_t to_int(double v) {
    // NaN alone differs from itself. This and the range tests must precede the cast, which is
    // undefined for such values.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}
} // namespace

uint32_t integer_noise(uint32_t id) { return 0x5A3C0000u ^ (id * 2654435761u >> 16); }

VariableStore::VariableStore() {
    uint32_t largest = 0;
    for (const HostVarInfo& v : host_var_catalogue) largest = std::max(largest, v.id);
    catalogue_slot_.assign(size_t(largest) + 1, 0);
    catalogue_.reserve(std::size(host_var_catalogue));
    for (const HostVarInfo& v : host_var_catalogue) {
        uint16_t& slot = catalogue_slot_[v.id];
        // An id listed twice in the catalogue shares one entry, and its last row decides the type.
        if (!slot) {
            catalogue_.emplace_back();
            slot = static_cast<uint16_t>(catalogue_.size());
        }
        catalogue_[slot - 1].integer = v.integer_coded;
    }
}

const VariableStore::Entry* VariableStore::find(uint32_t id) const {
    if (id < catalogue_slot_.size() && catalogue_slot_[id]) return &catalogue_[catalogue_slot_[id] - 1];
    auto it = others_.find(id);
    return it == others_.end() ? nullptr : &it->second;
}

VariableStore::Entry* VariableStore::find(uint32_t id) {
    return const_cast<Entry*>(static_cast<const VariableStore&>(*this).find(id));
}

VariableStore::Entry& VariableStore::entry(uint32_t id) {
    if (Entry* e = find(id)) return *e;
    return others_[id];
}

void VariableStore::set(uint32_t id, double value) {
    Entry& e = entry(id);
    if (e.integer)
        e.i = to_int(value);
    else
        e.d = value;
}

void VariableStore::set_int(uint32_t id, int32_t value) {
    Entry& e = entry(id);
    if (e.integer)
        e.i = value;
    else
        e.d = value;
}

void VariableStore::pin(uint32_t id, double value) {
    set(id, value);
    entry(id).pinned = true;
}

void VariableStore::pin_int(uint32_t id, int32_t value) {
    set_int(id, value);
    entry(id).pinned = true;
}

// For an id not yet known this makes an entry, so the id counts as supplied, with value 0, from
// then on.
void VariableStore::unpin(uint32_t id) { entry(id).pinned = false; }

bool VariableStore::pinned(uint32_t id) const {
    const Entry* e = find(id);
    return e && e->pinned;
}

void VariableStore::sim_set(uint32_t id, double value) {
    if (!pinned(id)) set(id, value);
}

void VariableStore::sim_set_int(uint32_t id, int32_t value) {
    if (!pinned(id)) set_int(id, value);
}

double VariableStore::get(uint32_t id) const {
    const Entry* e = find(id);
    if (!e) return 0.0;
    return e->integer ? e->i : e->d;
}

int32_t VariableStore::get_int(uint32_t id) const {
    const Entry* e = find(id);
    if (!e) return 0;
    return e->integer ? e->i : to_int(e->d);
}

bool VariableStore::integer_coded(uint32_t id) const {
    const Entry* e = find(id);
    return e && e->integer;
}

bool VariableStore::supplied(uint32_t id) const { return find(id) != nullptr; }

bool VariableStore::refresh(MODULE_VAR& record) {
    Entry* found = find(record.id);
    if (!found) {
        if (std::find(unknown_.begin(), unknown_.end(), record.id) == unknown_.end()) unknown_.push_back(record.id);
        return false;
    }
    Entry& e = *found;
    record.previous = record.value;
    record.host_link = &e;
    if (e.integer) {
        record.host_type = 1;
        // The value passes through uint32_t so that a negative one is not sign-extended over the
        // noise: -1 fills the low half with FFFFFFFF and leaves the high half alone.
        record.value.bits = (static_cast<uint64_t>(integer_noise(record.id)) << 32) | static_cast<uint32_t>(e.i);
    } else {
        record.host_type = 2;
        record.value.d = e.d;
    }
    return true;
}

} // namespace zt6k
