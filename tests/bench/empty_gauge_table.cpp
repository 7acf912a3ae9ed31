#include "tests/bench/empty_gauge_table.h"

#include <algorithm>
#include <cstring>

namespace zt6k::bench {

namespace {

void empty_gauge_callback(GAUGEHDR*, uint32_t, uintptr_t) {}
double empty_element_callback(ELEMENT_HEADER*) { return 0.0; }

std::vector<ELEMENT_HEADER*> declaration_order(const GAUGEHDR& g) {
    std::vector<ELEMENT_HEADER*> chain;
    if (!g.elements_list) return chain;
    for (ELEMENT_HEADER* e = g.elements_list[0]; e; e = e->next_element ? e->next_element[0] : nullptr)
        chain.push_back(e);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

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

// The callback slots of one element record, whatever its kind.
std::vector<ElementCallback*> callback_slots(gauge::AnyElement& e) {
    switch (e.header.element_type) {
    case ELEMENT_NEEDLE: return {&e.needle.callback};
    case ELEMENT_STRING: return {&e.string.callback};
    case ELEMENT_SLIDER: return {&e.slider.callback_x, &e.slider.callback_y};
    case ELEMENT_ICON: return {&e.icon.callback};
    case ELEMENT_MOVING_IMAGE: return {&e.moving_image.callback_x, &e.moving_image.callback_y};
    case ELEMENT_SPRITE:
        return {&e.sprite.callback_x, &e.sprite.callback_y, &e.sprite.callback_rotation};
    default: return {};
    }
}

gauge::AnyElement copy_record(const ELEMENT_HEADER* real) {
    gauge::AnyElement e{};
    std::memcpy(static_cast<void*>(&e), real, record_size(real->element_type));
    return e;
}

} // namespace

EmptyGaugeTable::EmptyGaugeTable(const GAUGESLINKAGE& real) {
    linkage_.module_id = real.module_id;
    linkage_.module_init = real.module_init;
    linkage_.module_deinit = real.module_deinit;
    linkage_.flags = real.flags;
    linkage_.module_priority = real.module_priority;
    linkage_.module_version = real.module_version;
    for (size_t k = 0; k < LINKAGE_GAUGE_SLOTS && real.gauge_table[k]; ++k) {
        const GAUGEHDR& source = *real.gauge_table[k];
        auto g = std::make_unique<Gauge>();
        g->header = source;
        g->header.gauge_callback = source.gauge_callback ? &empty_gauge_callback : nullptr;
        const std::vector<ELEMENT_HEADER*> order = declaration_order(source);
        g->elements.reserve(order.size());
        g->links.resize(order.size());
        for (const ELEMENT_HEADER* e : order) g->elements.push_back(copy_record(e));
        for (size_t i = 0; i < g->elements.size(); ++i) {
            ELEMENT_HEADER& h = g->elements[i].header;
            h.gauge_header = &g->header;
            h.previous_element = nullptr;
            h.next_element = nullptr;
            if (i > 0) {
                g->links[i] = {&g->elements[i - 1].header, nullptr};
                h.next_element = g->links[i].data();
            }
            if (h.element_type == ELEMENT_STRING) g->elements[i].string.text = nullptr;
            for (ElementCallback* slot : callback_slots(g->elements[i]))
                if (*slot) *slot = &empty_element_callback;
        }
        if (!g->elements.empty()) {
            g->root = {&g->elements.back().header, nullptr};
            g->header.elements_list = g->root.data();
        } else {
            g->header.elements_list = nullptr;
        }
        linkage_.gauge_table[k] = &g->header;
        gauges_.push_back(std::move(g));
    }
}

size_t frame_callback_count(const GAUGESLINKAGE& linkage) {
    size_t n = 0;
    for (size_t k = 0; k < LINKAGE_GAUGE_SLOTS && linkage.gauge_table[k]; ++k) {
        const GAUGEHDR& g = *linkage.gauge_table[k];
        if (g.gauge_callback) ++n;
        for (const ELEMENT_HEADER* e : declaration_order(g)) {
            gauge::AnyElement copy = copy_record(e);
            for (ElementCallback* slot : callback_slots(copy)) n += *slot != nullptr;
        }
    }
    return n;
}

} // namespace zt6k::bench
