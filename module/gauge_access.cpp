/*
 * Gauge callbacks reach their elements here by declaration index, through the builder's index when
 * the list has one and otherwise along the chain, and time their delays against the host's tick
 * counter.
 */
#include "module/gauge_access.h"

#include "module/gauge_builder.h"
#include "module/host_services.h"
#include "module/host_vars.h"

namespace {

// The records of every declared gauge carry an index around their element
// list; a list found without one (a header the module did not build) is walked.
const gauge::ElementIndex* index_of(ELEMENT_HEADER** list) {
    // Steps back from the list, which is the index's root member, to the start of the index
    // holding it.
    const auto* at = reinterpret_cast<const char*>(list) - offsetof(gauge::ElementIndex, root);
    const auto* index = reinterpret_cast<const gauge::ElementIndex*>(at);
    return index->self == index ? index : nullptr;
}

ELEMENT_HEADER* element_by_chain(ELEMENT_HEADER* root, unsigned index) {
    unsigned count = 0;
    for (ELEMENT_HEADER* e = root; e; e = e->next_element ? e->next_element[0] : nullptr) ++count;
    if (index >= count) return nullptr;
    ELEMENT_HEADER* e = root;
    // The chain starts at the last declared element, so with five elements index 1 lies three
    // steps from the root.
    for (unsigned steps = count - 1 - index; steps > 0; --steps) e = e->next_element[0];
    return e;
}

} // namespace

ELEMENT_HEADER* element_at(GAUGEHDR* gauge, unsigned index) {
    if (!gauge || !gauge->elements_list) return nullptr;
    if (const gauge::ElementIndex* i = index_of(gauge->elements_list))
        return index < i->count ? &i->first[index].header : nullptr;
    return element_by_chain(gauge->elements_list[0], index);
}

// A `which` outside 0 to count - 1, such as -1, hides the whole range.
void element_show_one_of(GAUGEHDR* gauge, unsigned first, unsigned count, int which) {
    for (unsigned i = 0; i < count; ++i)
        element_set_visible(gauge, first + i, static_cast<int>(i) == which);
}

double tick_now() {
    host::lookup(mv_tick_count);
    return mv_value(mv_tick_count);
}

double seconds_now() {
    host::lookup(mv_clock_seconds);
    return mv_value(mv_clock_seconds);
}

void tick_timer_arm(int32_t& deadline, uint8_t& armed, double ticks) {
    // Repeated calls leave a running deadline alone; the caller clears `armed` to allow another.
    if (armed) return;
    deadline = to_i32(tick_now() + ticks);
    armed = 1;
}

// Ignores the armed byte, so callers check that themselves.
bool tick_timer_due(int32_t deadline) { return static_cast<double>(deadline) <= tick_now(); }
