/*
 * Keeps one gauge's state from installation to release: install() collects the elements and lends
 * the string elements their buffers, draw() samples every element once per call, and release()
 * takes it all down. The elements and drawn vectors run in parallel, so one index names both an
 * element and its record. Elements are held by plain pointer and not freed here; only the text
 * buffers are owned.
 */
#include "host/installed_gauge.h"

#include <cstring>

#include "host/variables.h"

namespace zt6k {

// A null gauge or list gives an empty result. The 4096 limit ends the walk if the chain loops back
// on itself.
std::vector<ELEMENT_HEADER*> declaration_order(GAUGEHDR* g) {
    std::vector<ELEMENT_HEADER*> chain;
    if (!g || !g->elements_list) return chain;
    for (ELEMENT_HEADER* e = g->elements_list[0]; e && chain.size() < 4096;
         e = e->next_element ? e->next_element[0] : nullptr)
        chain.push_back(e);
    // A chain C, B, A is returned as A, B, C, so index 0 is the first declared element.
    return {chain.rbegin(), chain.rend()};
}

void InstalledGauge::install(GAUGEHDR* g, PanelWindows::WindowNumbers on) {
    header = g;
    elements = declaration_order(g);
    drawn.assign(elements.size(), DrawnElement{});
    text_buffers.clear();
    windows = std::move(on);
    for (ELEMENT_HEADER* e : elements) {
        if (e->element_type != ELEMENT_STRING) continue;
        auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
        // The host supplies the text buffer: room for the longest text plus its terminator.
        const size_t size = static_cast<size_t>(s->max_chars) + 1;
        // make_unique zero-fills the buffer, so the text reads as empty until something writes to
        // it.
        text_buffers.push_back(std::make_unique<char[]>(size));
        s->text = text_buffers.back().get();
    }
}

void InstalledGauge::release() {
    // The strings let go of their buffers before the assignment below frees them.
    for (ELEMENT_HEADER* e : elements)
        if (e->element_type == ELEMENT_STRING) reinterpret_cast<ELEMENT_STRING_REC*>(e)->text = nullptr;
    *this = InstalledGauge{};
}

void InstalledGauge::draw(VariableStore& vars) {
    for (size_t i = 0; i < elements.size(); ++i) {
        ELEMENT_HEADER* e = elements[i];
        DrawnElement& d = drawn[i];
        d.type = e->element_type;
        d.drawn = true;
        auto call = [e](ElementCallback cb) { return cb ? cb(e) : 0.0; };
        auto look_up = [&vars](MODULE_VAR& v) {
            if (v.id) vars.refresh(v);
        };
        switch (e->element_type) {
        case ELEMENT_NEEDLE: {
            auto* n = reinterpret_cast<ELEMENT_NEEDLE_REC*>(e);
            look_up(n->source);
            // Without a callback, the needle's source value is recorded as it stands.
            d.values[0] = n->callback ? n->callback(e) : n->source.value.d;
            break;
        }
        case ELEMENT_STRING: {
            auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
            for (MODULE_VAR& v : s->source) look_up(v);
            // Runs after the sources are refreshed and before the text is copied, so the record
            // holds what this call wrote. The copy reads at most max_chars + 1 bytes, even without
            // a terminator.
            d.values[0] = call(s->callback);
            // assign() keeps the string's buffer from the last frame.
            if (s->text)
                d.text.assign(s->text, strnlen(s->text, s->max_chars + 1));
            else
                d.text.clear();
            break;
        }
        case ELEMENT_SLIDER: {
            auto* s = reinterpret_cast<ELEMENT_SLIDER_REC*>(e);
            d.values[0] = call(s->callback_x);
            d.values[1] = call(s->callback_y);
            break;
        }
        case ELEMENT_ICON: {
            auto* s = reinterpret_cast<ELEMENT_ICON_REC*>(e);
            d.values[0] = call(s->callback);
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            auto* m = reinterpret_cast<ELEMENT_MOVING_IMAGE_REC*>(e);
            look_up(m->source_x);
            look_up(m->source_y);
            d.values[0] = call(m->callback_x);
            d.values[1] = call(m->callback_y);
            break;
        }
        case ELEMENT_SPRITE: {
            auto* s = reinterpret_cast<ELEMENT_SPRITE_REC*>(e);
            look_up(s->source_x);
            look_up(s->source_y);
            look_up(s->source_rotation);
            d.values[0] = call(s->callback_x);
            d.values[1] = call(s->callback_y);
            d.values[2] = call(s->callback_rotation);
            break;
        }
        default:
            break;
        }
        // Read after the callbacks, so a change they make to the hide bit counts in this same
        // pass.
        d.visible = (e->image_flags & IMAGE_HIDDEN) == 0;
    }
}

} // namespace zt6k
