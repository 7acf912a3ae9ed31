/*
 * Reads a module's gauge table into plain records and renders them as a text report. take_census
 * follows each gauge's element chain and mouse-rectangle list, recording broken structure as flags
 * instead of stopping, so one bad gauge does not hide the rest. format_census works from those
 * records alone and never touches the gauge headers. The records copy names and tooltips into
 * their own strings.
 */
#include "host/census.h"

#include <cstdio>
#include <map>

namespace zt6k {

const char* element_kind_name(uint32_t type) {
    switch (type) {
    case ELEMENT_STATIC_IMAGE: return "static";
    case ELEMENT_NEEDLE: return "needle";
    case ELEMENT_STRING: return "string";
    case ELEMENT_SLIDER: return "slider";
    case ELEMENT_ICON: return "icon";
    case ELEMENT_MOVING_IMAGE: return "moving";
    case ELEMENT_SPRITE: return "sprite";
    default: return "?";
    }
}

namespace {

// The element type decides which record the header is cast to, so it must be tested before the
// cast. Kinds without a case, static images and icons among them, report false.
bool element_callbacks_present(const ELEMENT_HEADER* e) {
    switch (e->element_type) {
    case ELEMENT_NEEDLE: return reinterpret_cast<const ELEMENT_NEEDLE_REC*>(e)->callback != nullptr;
    case ELEMENT_STRING: return reinterpret_cast<const ELEMENT_STRING_REC*>(e)->callback != nullptr;
    case ELEMENT_SLIDER: {
        auto* s = reinterpret_cast<const ELEMENT_SLIDER_REC*>(e);
        return s->callback_x && s->callback_y;
    }
    case ELEMENT_MOVING_IMAGE: {
        auto* m = reinterpret_cast<const ELEMENT_MOVING_IMAGE_REC*>(e);
        return m->callback_x && m->callback_y;
    }
    case ELEMENT_SPRITE: {
        auto* s = reinterpret_cast<const ELEMENT_SPRITE_REC*>(e);
        return s->callback_x && s->callback_y && s->callback_rotation;
    }
    default: return false;
    }
}

} // namespace

std::vector<GaugeCensus> take_census(const GAUGESLINKAGE& linkage) {
    std::vector<GaugeCensus> out;
    const GAUGEHDR* first = linkage.gauge_table[0];
    // Ends at the first empty slot or at the table's capacity, so a gauge placed after a gap is
    // not counted.
    for (size_t pos = 0; pos < LINKAGE_GAUGE_SLOTS && linkage.gauge_table[pos]; ++pos) {
        GAUGEHDR* g = linkage.gauge_table[pos];
        GaugeCensus c{};
        c.position = pos;
        c.name = g->gauge_name ? g->gauge_name : "";
        c.width_mm = g->size_x_mm;
        c.header_version = g->gauge_header_version;
        c.has_callback = g->gauge_callback != nullptr;
        // All seven routines must be present, but just the query and kill routines are compared
        // with the first gauge's; the other five may differ.
        c.standard_routines = g->query_routine && g->install_routine && g->initialize_routine && g->update_routine &&
                              g->generate_routine && g->draw_routine && g->kill_routine && first &&
                              g->query_routine == first->query_routine && g->kill_routine == first->kill_routine;

        std::vector<ELEMENT_HEADER*> chain;
        // The list must hold exactly one root element followed by a null.
        bool chain_ok = g->elements_list && g->elements_list[0] && !g->elements_list[1];
        // The cap of 4096 ends the walk on a chain that loops back on itself. Its last visited
        // element still has a successor, so the check after the loop marks it malformed.
        for (ELEMENT_HEADER* e = chain_ok ? g->elements_list[0] : nullptr; e && chain.size() < 4096;
             e = e->next_element ? e->next_element[0] : nullptr) {
            chain.push_back(e);
            chain_ok = chain_ok && e->gauge_header == g && (!e->next_element || !e->next_element[1]);
        }
        c.chain_well_formed = chain_ok && !chain.empty() && chain.back()->next_element == nullptr &&
                              chain.front()->element_type == ELEMENT_STATIC_IMAGE;
        // Stored in reverse of the walk, so the root static image comes last: a chain of static,
        // needle, string is recorded as string, needle, static.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            c.elements.push_back({(*it)->element_type, (*it)->resource_id, (*it)->image_flags,
                                  element_callbacks_present(*it)});

        // Without a leading parent rectangle the rest is not read, and the help id, tooltip and
        // areas stay zero or empty.
        bool rects_ok = g->mouse_rect && g->mouse_rect[0].rect_type == MOUSE_RECT_PARENT;
        if (rects_ok) {
            c.help_id = g->mouse_rect[0].help_id;
            size_t i = 1;
            if (g->mouse_rect[i].rect_type == MOUSE_RECT_TOOLTIP) {
                c.tooltip = g->mouse_rect[i].function.tooltip ? g->mouse_rect[i].function.tooltip : "";
                ++i;
            }
            // Stops at the first entry that is not a child. That entry must be the end of the
            // parent, and the entry after it is read only if it is.
            for (; g->mouse_rect[i].rect_type == MOUSE_RECT_CHILD; ++i) {
                const MOUSERECT& r = g->mouse_rect[i];
                c.areas.push_back({r.x, r.y, r.width, r.height, r.cursor, r.mouse_flags, r.function.callback != nullptr});
            }
            rects_ok = g->mouse_rect[i].rect_type == MOUSE_RECT_END_PARENT &&
                       g->mouse_rect[i + 1].rect_type == MOUSE_RECT_EOL;
        }
        c.rect_list_well_formed = rects_ok;
        out.push_back(std::move(c));
    }
    return out;
}

std::string format_census(const std::vector<GaugeCensus>& census) {
    std::string s;
    char line[512];
    std::map<std::string, size_t> totals;
    size_t areas = 0, tooltips = 0;
    for (const GaugeCensus& c : census) {
        std::map<std::string, int> kinds;
        for (const ElementCensus& e : c.elements) {
            ++kinds[element_kind_name(e.type)];
            ++totals[element_kind_name(e.type)];
        }
        std::string k;
        for (auto& [name, n] : kinds) k += std::to_string(n) + " " + name + " ";
        areas += c.areas.size();
        tooltips += !c.tooltip.empty();
        // The temporary strings behind the c_str() calls live until this statement ends, which is
        // long enough for snprintf. The substr drops the trailing space left by the loop above.
        std::snprintf(line, sizeof line, "%3zu  %-38s %5u mm  %2zu elements (%s) %2zu areas%s%s%s\n", c.position,
                      c.name.c_str(), c.width_mm, c.elements.size(), k.empty() ? "" : k.substr(0, k.size() - 1).c_str(),
                      c.areas.size(), c.tooltip.empty() ? "" : ("  \"" + c.tooltip + "\"").c_str(),
                      c.has_callback ? "" : "  (no gauge callback)",
                      c.rect_list_well_formed && c.chain_well_formed ? "" : "  MALFORMED");
        s += line;
    }
    std::snprintf(line, sizeof line, "%zu gauges, %zu child areas, %zu tooltips;", census.size(), areas, tooltips);
    s += line;
    // The map is ordered by name, so the totals come out alphabetically whatever the gauge order.
    for (auto& [name, n] : totals) s += " " + std::to_string(n) + " " + name;
    s += "\n";
    return s;
}

} // namespace zt6k
