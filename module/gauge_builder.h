// Constexpr builders for a gauge's static records.
//
// A gauge is declared once, with ZT6K_GAUGE: its elements and its mouse areas
// in declaration order, its gauge callback, its mouse handler and, where it has
// them, a tooltip and a help id. The builders produce the element records, the
// element chain (root = last declared element, each next-list pointing at the
// element declared before it), the back-pointers to the gauge header, the mouse
// rectangle list with one callback per area numbered by its place, and the
// header with the name and width the gauge list gives. The records are
// constant-initialised static data, complete as soon as the library is mapped.
//
//   ZT6K_GAUGE(testgauge2k, debug_callback, debug_click,
//              gauge::elements(gauge::string(...), ..., gauge::static_image(...)),
//              gauge::areas(gauge::area(0, 0, 36, 36, CURSOR_HAND, MOUSE_LEFTSINGLE)),
//              .help_id = 0xAA1A);
//
// ZT6K_GAUGE stands at file scope (the header is the global the gauge list
// declares); the callbacks it names usually live in the file's anonymous namespace.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "contract/gauge_contract.h"
#include "module/gauge_headers.h"

namespace gauge {

// Storage for one element of any kind. Every kind starts with ELEMENT_HEADER,
// so the host reaches each record through `header`.
union AnyElement {
    ELEMENT_HEADER header;
    ELEMENT_STATIC_IMAGE_REC static_image;
    ELEMENT_NEEDLE_REC needle;
    ELEMENT_STRING_REC string;
    ELEMENT_SLIDER_REC slider;
    ELEMENT_ICON_REC icon;
    ELEMENT_MOVING_IMAGE_REC moving_image;
    ELEMENT_SPRITE_REC sprite;
};

// Image flags: the host's static drawing options, and the hide bit, the only
// one the module changes at run time. An element whose flags include `hidden`
// starts hidden.
namespace image {
inline constexpr uint32_t transparent = 0x1;
inline constexpr uint32_t erase = 0x2;
inline constexpr uint32_t bright = 0x4;
inline constexpr uint32_t smooth = 0x80;
inline constexpr uint32_t luminous = 0x4000;
inline constexpr uint32_t hidden = IMAGE_HIDDEN;
// The combinations the cockpit's pictures use.
inline constexpr uint32_t plain = transparent | erase;               // 0x3
inline constexpr uint32_t lit = luminous | plain;                     // 0x4003
inline constexpr uint32_t lamp = hidden | plain;                      // 0x40000003
inline constexpr uint32_t lit_lamp = hidden | lit;                    // 0x40004003
inline constexpr uint32_t bright_lamp = hidden | bright | plain;      // 0x40000007
} // namespace image

inline constexpr FAILURE_RECORD no_failures[] = {{0, 0}};

struct ElementSpec {
    uint32_t type = ELEMENT_STATIC_IMAGE;
    uint32_t resource_id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t offset_x = 0;
    int32_t offset_y = 0;
    uint32_t image_flags = 0;
    const FAILURE_RECORD* failures = no_failures;
    uint32_t vars[3] = {0, 0, 0};
    ElementCallback callbacks[3] = {nullptr, nullptr, nullptr};
    // needle
    const NONLINEARITY* nonlinearity = nullptr;
    uint32_t nonlinearity_count = 0;
    int32_t max_speed = 0;
    // string
    int32_t width = 0;
    int32_t height = 0;
    uint32_t fg_color = 0;
    uint32_t bg_color = 0;
    uint32_t hilite_color = 0;
    uint32_t max_chars = 0;
    // moving image
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

constexpr ElementSpec static_image(uint32_t resource, int32_t x, int32_t y, uint32_t flags,
                                   const FAILURE_RECORD* failures = no_failures) {
    ElementSpec s;
    s.type = ELEMENT_STATIC_IMAGE;
    s.resource_id = resource;
    s.x = x;
    s.y = y;
    s.image_flags = flags;
    s.failures = failures;
    return s;
}

// An icon is only ever shown or hidden: source id 0, one picture, no callback.
constexpr ElementSpec icon(uint32_t resource, int32_t x, int32_t y, uint32_t flags,
                           const FAILURE_RECORD* failures = no_failures) {
    ElementSpec s = static_image(resource, x, y, flags, failures);
    s.type = ELEMENT_ICON;
    return s;
}

struct NeedleSpec {
    uint32_t resource;
    int32_t x, y;          // where the pivot sits on the gauge
    int32_t pivot_x, pivot_y; // pivot inside the needle bitmap
    uint32_t flags;
    uint32_t var;
    ElementCallback callback;
    int32_t max_speed = 0;
    const FAILURE_RECORD* failures = no_failures;
};

template <size_t N>
constexpr ElementSpec needle(const NeedleSpec& n, const NONLINEARITY (&table)[N]) {
    ElementSpec s = static_image(n.resource, n.x, n.y, n.flags, n.failures);
    s.type = ELEMENT_NEEDLE;
    s.offset_x = n.pivot_x;
    s.offset_y = n.pivot_y;
    s.vars[0] = n.var;
    s.callbacks[0] = n.callback;
    s.nonlinearity = table;
    s.nonlinearity_count = N;
    s.max_speed = n.max_speed;
    return s;
}

struct StringSpec {
    int32_t x, y, width, height;
    uint32_t fg, bg, hilite;
    uint32_t max_chars;
    uint32_t flags;
    uint32_t vars[3];
    ElementCallback callback;
};

constexpr ElementSpec string(const StringSpec& t) {
    ElementSpec s = static_image(0xFFFFFFFFu, t.x, t.y, t.flags);
    s.type = ELEMENT_STRING;
    for (int i = 0; i < 3; ++i) s.vars[i] = t.vars[i];
    s.callbacks[0] = t.callback;
    s.width = t.width;
    s.height = t.height;
    s.fg_color = t.fg;
    s.bg_color = t.bg;
    s.hilite_color = t.hilite;
    s.max_chars = t.max_chars;
    return s;
}

constexpr ElementSpec slider(uint32_t resource, int32_t x, int32_t y, uint32_t flags, uint32_t var_x,
                             uint32_t var_y, ElementCallback cb_x, ElementCallback cb_y) {
    ElementSpec s = static_image(resource, x, y, flags);
    s.type = ELEMENT_SLIDER;
    s.vars[0] = var_x;
    s.vars[1] = var_y;
    s.callbacks[0] = cb_x;
    s.callbacks[1] = cb_y;
    return s;
}

struct MovingImageSpec {
    uint32_t resource;
    int32_t x, y;
    uint32_t flags;
    uint32_t var_x, var_y;
    double x_min, x_max, y_min, y_max;
    ElementCallback callback_x, callback_y;
    const FAILURE_RECORD* failures = no_failures;
};

constexpr ElementSpec moving_image(const MovingImageSpec& m) {
    ElementSpec s = static_image(m.resource, m.x, m.y, m.flags, m.failures);
    s.type = ELEMENT_MOVING_IMAGE;
    s.vars[0] = m.var_x;
    s.vars[1] = m.var_y;
    s.callbacks[0] = m.callback_x;
    s.callbacks[1] = m.callback_y;
    s.x_min = m.x_min;
    s.x_max = m.x_max;
    s.y_min = m.y_min;
    s.y_max = m.y_max;
    return s;
}

struct SpriteSpec {
    uint32_t resource;
    int32_t x, y, pivot_x, pivot_y;
    uint32_t flags;
    uint32_t var_x, var_y, var_rotation;
    ElementCallback callback_x, callback_y, callback_rotation;
    const FAILURE_RECORD* failures = no_failures;
};

constexpr ElementSpec sprite(const SpriteSpec& p) {
    ElementSpec s = static_image(p.resource, p.x, p.y, p.flags, p.failures);
    s.type = ELEMENT_SPRITE;
    s.offset_x = p.pivot_x;
    s.offset_y = p.pivot_y;
    s.vars[0] = p.var_x;
    s.vars[1] = p.var_y;
    s.vars[2] = p.var_rotation;
    s.callbacks[0] = p.callback_x;
    s.callbacks[1] = p.callback_y;
    s.callbacks[2] = p.callback_rotation;
    return s;
}

struct AreaSpec {
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t flags;
    MouseCallback callback = nullptr; // filled by the gauge's declaration
};

constexpr AreaSpec area(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cursor, uint32_t flags) {
    return AreaSpec{x, y, width, height, cursor, flags, nullptr};
}

// A gauge's elements and areas, in declaration order.
template <typename... E>
constexpr std::array<ElementSpec, sizeof...(E)> elements(const E&... e) {
    return {e...};
}
template <typename... A>
constexpr std::array<AreaSpec, sizeof...(A)> areas(const A&... a) {
    return {a...};
}
inline constexpr std::array<AreaSpec, 0> no_areas{};

// How a gauge's areas reach its code: area k of the declaration calls
// handler(k, flags).
using MouseHandler = int32_t (*)(int area, uint32_t flags);

// Per-area callbacks: the host passes no user data, so each child area gets its
// own function, stamped out from one handler that receives the area's index.
template <MouseHandler Handler, int Area>
int32_t area_callback(MousePoint*, uint32_t flags) {
    return Handler(Area, flags);
}

template <MouseHandler Handler, size_t NR, size_t... I>
constexpr std::array<AreaSpec, NR> numbered(std::array<AreaSpec, NR> areas, std::index_sequence<I...>) {
    ((areas[I].callback = area_callback<Handler, static_cast<int>(I)>), ...);
    return areas;
}

// Numbers the areas by their place: the k-th area calls Handler(k, flags).
// Without a handler the areas keep whatever callback they were given.
template <auto Handler, size_t NR>
constexpr std::array<AreaSpec, NR> numbered(const std::array<AreaSpec, NR>& areas) {
    if constexpr (std::is_null_pointer_v<decltype(Handler)>)
        return areas;
    else
        return numbered<MouseHandler{Handler}>(areas, std::make_index_sequence<NR>{});
}

// Reached from a gauge header in constant time: the element list the header
// names is `root`, so the index around it is found without walking the chain.
struct ElementIndex {
    const ElementIndex* self; // proves that an element list is one of ours
    AnyElement* first;
    uint32_t count;
    ELEMENT_HEADER* root[2];
};

template <size_t NE, size_t NR>
struct Records {
    static_assert(NE >= 1, "every gauge has at least its background");
    AnyElement elements[NE];
    ELEMENT_HEADER* links[NE][2];
    ElementIndex index;
    MOUSERECT rects[NR + 4]; // parent, optional tooltip, children, end of parent, end of list
};

constexpr MODULE_VAR source_var(uint32_t id) {
    MODULE_VAR v{};
    v.id = id;
    return v;
}

constexpr AnyElement make_element(const ElementSpec& s, GAUGEHDR* gauge, ELEMENT_HEADER** next) {
    AnyElement e{};
    ELEMENT_HEADER h{};
    h.element_type = s.type;
    h.resource_id = s.resource_id;
    h.x = s.x;
    h.y = s.y;
    h.offset_x = s.offset_x;
    h.offset_y = s.offset_y;
    h.gauge_header = gauge;
    h.next_element = next;
    h.failure_list = s.failures;
    h.image_flags = s.image_flags;
    switch (s.type) {
    case ELEMENT_NEEDLE:
        e.needle = ELEMENT_NEEDLE_REC{h, source_var(s.vars[0]), s.nonlinearity, s.nonlinearity_count,
                                      s.max_speed, s.callbacks[0]};
        break;
    case ELEMENT_STRING:
        e.string = ELEMENT_STRING_REC{h,          {source_var(s.vars[0]), source_var(s.vars[1]), source_var(s.vars[2])},
                                      s.width,    s.height,
                                      s.fg_color, s.bg_color,
                                      s.hilite_color, "Courier New",
                                      400,        1,
                                      37,         s.max_chars,
                                      s.callbacks[0], nullptr};
        break;
    case ELEMENT_SLIDER:
        e.slider = ELEMENT_SLIDER_REC{h, source_var(s.vars[0]), source_var(s.vars[1]), s.callbacks[0],
                                      s.callbacks[1]};
        break;
    case ELEMENT_ICON:
        e.icon = ELEMENT_ICON_REC{h, source_var(0), 1, nullptr};
        break;
    case ELEMENT_MOVING_IMAGE:
        e.moving_image = ELEMENT_MOVING_IMAGE_REC{h,       source_var(s.vars[0]), source_var(s.vars[1]),
                                                  s.x_min, s.x_max,
                                                  s.y_min, s.y_max,
                                                  s.callbacks[0], s.callbacks[1]};
        break;
    case ELEMENT_SPRITE:
        e.sprite = ELEMENT_SPRITE_REC{h,
                                      source_var(s.vars[0]),
                                      source_var(s.vars[1]),
                                      source_var(s.vars[2]),
                                      s.callbacks[0],
                                      s.callbacks[1],
                                      s.callbacks[2]};
        break;
    default:
        e.static_image = ELEMENT_STATIC_IMAGE_REC{h};
        break;
    }
    return e;
}

constexpr MOUSERECT rect(uint32_t type, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor,
                         uint32_t help, uint32_t flags, MouseCallback fn = nullptr) {
    MOUSERECT m{type, x, y, w, h, cursor, help, flags, 0, {}, 0};
    m.function.callback = fn;
    return m;
}

constexpr MOUSERECT tooltip_rect(const char* text) {
    MOUSERECT m{MOUSE_RECT_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, {}, 0};
    m.function.tooltip = text;
    return m;
}

// `self` is the object being initialised: only addresses inside it are taken.
template <size_t NE, size_t NR>
constexpr Records<NE, NR> records(Records<NE, NR>* self, GAUGEHDR* gauge, const std::array<ElementSpec, NE>& elements,
                                  const std::array<AreaSpec, NR>& areas, const char* tooltip = nullptr,
                                  uint32_t help_id = 0) {
    Records<NE, NR> r{};
    for (size_t i = 0; i < NE; ++i) {
        ELEMENT_HEADER** next = nullptr;
        if (i > 0) {
            r.links[i][0] = &self->elements[i - 1].header;
            r.links[i][1] = nullptr;
            next = self->links[i];
        }
        r.elements[i] = make_element(elements[i], gauge, next);
    }
    r.index.self = &self->index;
    r.index.first = self->elements;
    r.index.count = static_cast<uint32_t>(NE);
    r.index.root[0] = &self->elements[NE - 1].header;
    r.index.root[1] = nullptr;
    size_t k = 0;
    r.rects[k++] = rect(MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, help_id, 0);
    if (tooltip) r.rects[k++] = tooltip_rect(tooltip);
    for (const AreaSpec& a : areas)
        r.rects[k++] = rect(MOUSE_RECT_CHILD, a.x, a.y, a.width, a.height, a.cursor, 0, a.flags, a.callback);
    r.rects[k++] = rect(MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0);
    r.rects[k++] = rect(MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0);
    return r;
}

// The seven standard routines shared by every header (defined with Linkage).
void standard_query();
void standard_install(uintptr_t arg);
void standard_initialize();
void standard_update();
void standard_generate(uintptr_t arg);
void standard_draw();
void standard_kill();

constexpr uint32_t header_version = 800;

template <size_t NE, size_t NR>
constexpr GAUGEHDR header(const char* name, uint32_t width_mm, Records<NE, NR>& r, GaugeCallback callback) {
    return GAUGEHDR{header_version, name,          r.index.root, standard_query, standard_install,
                    standard_initialize, standard_update, standard_generate, standard_draw, standard_kill,
                    width_mm,       r.rects,       callback,    0};
}

// Optional parts of a declaration.
struct Extras {
    const char* tooltip = nullptr;
    uint32_t help_id = 0;
};

template <size_t NE, size_t NR>
constexpr GAUGEHDR header(const gauge_list::Entry& entry, Records<NE, NR>& r, GaugeCallback callback) {
    return header(entry.name, entry.width_mm, r, callback);
}

} // namespace gauge

// One declaration per gauge: `ident` is the gauge's name in the gauge list,
// `callback` its gauge callback (or nullptr), `mouse` the handler its areas
// call (or nullptr), then gauge::elements(...), gauge::areas(...) or
// gauge::no_areas, then optionally .tooltip = "..." and .help_id = N.
#define ZT6K_GAUGE(ident, callback, mouse, elements_, areas_, ...)                                                \
    namespace {                                                                                                    \
    constexpr auto ident##_element_specs = elements_;                                                              \
    constexpr auto ident##_area_specs = ::gauge::numbered<mouse>(areas_);                                          \
    constexpr ::gauge::Extras ident##_extras{__VA_ARGS__};                                                         \
    constinit ::gauge::Records<ident##_element_specs.size(), ident##_area_specs.size()> ident##_records =          \
        ::gauge::records(&ident##_records, &ident##_gauge, ident##_element_specs, ident##_area_specs,              \
                         ident##_extras.tooltip, ident##_extras.help_id);                                          \
    }                                                                                                              \
    static_assert(::gauge_list::ident.built, "a declared gauge is marked built in the gauge list");                \
    constinit GAUGEHDR ident##_gauge = ::gauge::header(::gauge_list::ident, ident##_records, callback)
