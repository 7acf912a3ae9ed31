/*
 * Clones the gauges of an existing linkage into storage of its own and swaps each callback that is
 * set for an empty one. Both constructors copy the module fields and then hand over one gauge at a
 * time; each is relinked to its own copies, entered in the linkage and has its callbacks listed
 * for the bare loop. Names are kept as pointers, so their strings must outlive the table.
 */
#include "tests/bench/empty_gauge_table.h"

#include <algorithm>
#include <cstring>

namespace zt6k::bench {

namespace {

void empty_gauge_callback(GAUGEHDR*, uint32_t, uintptr_t) {}
double empty_element_callback(ELEMENT_HEADER*) { return 0.0; }

std::vector<const ELEMENT_HEADER*> declaration_order(const GAUGEHDR& g) {
    std::vector<const ELEMENT_HEADER*> chain;
    if (!g.elements_list) return chain;
    // The chain starts at the last declared element and leads back to the first: C, B, A is
    // reversed to A, B, C. A gauge without a list gives an empty result.
    for (const ELEMENT_HEADER* e = g.elements_list[0]; e; e = e->next_element ? e->next_element[0] : nullptr)
        chain.push_back(e);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Records differ in size by kind, so the copy must take only the bytes the source record really
// has.
size_t record_size(uint32_t type) {
    switch (type) {
    case ELEMENT_NEEDLE: return sizeof(ELEMENT_NEEDLE_REC);
    case ELEMENT_STRING: return sizeof(ELEMENT_STRING_REC);
    case ELEMENT_SLIDER: return sizeof(ELEMENT_SLIDER_REC);
    case ELEMENT_ICON: return sizeof(ELEMENT_ICON_REC);
    case ELEMENT_MOVING_IMAGE: return sizeof(ELEMENT_MOVING_IMAGE_REC);
    case ELEMENT_SPRITE: return sizeof(ELEMENT_SPRITE_REC);
    default: return sizeof(ELEMENT_STATIC_IMAGE_REC);
    }
}

size_t gauges_in(const GAUGESLINKAGE& linkage) {
    size_t n = 0;
    while (n < LINKAGE_GAUGE_SLOTS && linkage.gauge_table[n]) ++n;
    return n;
}

} // namespace

// The callback slots of one element record, whatever its kind.
std::vector<ElementCallback*> EmptyGaugeTable::callback_slots(AnyElement& e) {
    // Returns addresses so that the caller can overwrite the slots; a slot may hold null.
    switch (e.header.element_type) {
    case ELEMENT_NEEDLE: return {&e.needle.callback};
    case ELEMENT_STRING: return {&e.string.callback};
    case ELEMENT_SLIDER: return {&e.slider.callback_x, &e.slider.callback_y};
    case ELEMENT_ICON: return {&e.icon.callback};
    case ELEMENT_MOVING_IMAGE: return {&e.moving_image.callback_x, &e.moving_image.callback_y};
    case ELEMENT_SPRITE: return {&e.sprite.callback_x, &e.sprite.callback_y, &e.sprite.callback_rotation};
    default: return {};
    }
}

EmptyGaugeTable::EmptyGaugeTable(const GAUGESLINKAGE& real) {
    copy_module_fields(real);
    for (size_t k = 0; k < gauges_in(real); ++k) add_gauge(*real.gauge_table[k], real.gauge_table[k]->gauge_name);
}

EmptyGaugeTable::EmptyGaugeTable(const GAUGESLINKAGE& shapes, std::span<const char* const> names) {
    copy_module_fields(shapes);
    // One slot stays free for the null that ends the table; names beyond that are dropped.
    const size_t count = std::min(names.size(), LINKAGE_GAUGE_SLOTS - 1);
    const size_t shape_count = gauges_in(shapes);
    // With 3 shapes and 5 names the shapes used are 0, 1, 2, 0, 1. An empty source adds nothing,
    // which also avoids a modulo by zero.
    for (size_t k = 0; k < count && shape_count; ++k) add_gauge(*shapes.gauge_table[k % shape_count], names[k]);
}

void EmptyGaugeTable::copy_module_fields(const GAUGESLINKAGE& real) {
    linkage_.module_id = real.module_id;
    linkage_.module_init = real.module_init;
    linkage_.module_deinit = real.module_deinit;
    linkage_.flags = real.flags;
    linkage_.module_priority = real.module_priority;
    linkage_.module_version = real.module_version;
}

void EmptyGaugeTable::add_gauge(const GAUGEHDR& shape, const char* name) {
    // Held by pointer, so the header's address stays valid when the gauge list grows.
    auto g = std::make_unique<Gauge>();
    g->header = shape;
    g->header.gauge_name = name;
    g->header.gauge_callback = shape.gauge_callback ? &empty_gauge_callback : nullptr;
    const std::vector<const ELEMENT_HEADER*> order = declaration_order(shape);
    // Sized once before any address is taken, since a later resize could move the elements and
    // break the links.
    g->elements.resize(order.size());
    g->links.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        std::memcpy(static_cast<void*>(&g->elements[i]), order[i], record_size(order[i]->element_type));
        ELEMENT_HEADER& h = g->elements[i].header;
        // The copied bytes still point into the source gauge, so the owner and both links are
        // replaced.
        h.gauge_header = &g->header;
        h.previous_element = nullptr;
        h.next_element = nullptr;
        if (i > 0) {
            g->links[i] = {&g->elements[i - 1].header, nullptr};
            h.next_element = g->links[i].data();
        }
        // A set text pointer marks an installed gauge's host buffer, which the clone must not
        // share.
        if (h.element_type == ELEMENT_STRING) g->elements[i].string.text = nullptr;
        // Null slots stay null, which keeps the callback count equal to the source's.
        for (ElementCallback* slot : callback_slots(g->elements[i]))
            if (*slot) {
                *slot = &empty_element_callback;
                element_calls_.emplace_back(&h, *slot);
            }
    }
    if (!g->elements.empty()) {
        g->root = {&g->elements.back().header, nullptr};
        g->header.elements_list = g->root.data();
    } else {
        g->header.elements_list = nullptr;
    }
    if (g->header.gauge_callback) gauge_calls_.emplace_back(&g->header, g->header.gauge_callback);
    // The gauge is pushed last, so the current size is its index; the null after it keeps the
    // table terminated at each step.
    linkage_.gauge_table[gauges_.size()] = &g->header;
    linkage_.gauge_table[gauges_.size() + 1] = nullptr;
    gauges_.push_back(std::move(g));
}

void EmptyGaugeTable::call_every_callback() const {
    for (const auto& [gauge, callback] : gauge_calls_) callback(gauge, PANEL_SERVICE_PRE_UPDATE, 0);
    for (const auto& [element, callback] : element_calls_) callback(element);
}

} // namespace zt6k::bench
