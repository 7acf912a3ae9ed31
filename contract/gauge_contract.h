// The records and callback types through which the host's panel system and this
// module meet. Both the module and the stand-in host include this header, so the
// layout below is the one place where the contract is written down.
//
// Layout on 64-bit Linux: the fields in the host's order with natural C
// alignment; every field that carries a pointer or a handle is pointer-width.
// The static_asserts at the end pin sizes and key offsets so a layout change
// cannot slip in unnoticed.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct GAUGEHDR;
struct ELEMENT_HEADER;

// Gauge services passed to a gauge callback.
enum : uint32_t {
    PANEL_SERVICE_PRE_INSTALL = 2,
    PANEL_SERVICE_PRE_UPDATE = 6,
    PANEL_SERVICE_PRE_KILL = 12,
};

// Element kinds.
enum : uint32_t {
    ELEMENT_STATIC_IMAGE = 0,
    ELEMENT_NEEDLE = 1,
    ELEMENT_STRING = 2,
    ELEMENT_SLIDER = 3,
    ELEMENT_ICON = 4,
    ELEMENT_MOVING_IMAGE = 5,
    ELEMENT_SPRITE = 6,
};

// The one image-flag bit the module changes at run time.
constexpr uint32_t IMAGE_HIDDEN = 0x40000000u;

// Mouse-rectangle kinds, cursors and event flags.
enum : uint32_t {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
    MOUSE_RECT_TOOLTIP = 4,
};
enum : int32_t {
    CURSOR_NONE = -1,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_HAND = 5,
};
constexpr uint32_t MOUSE_LEFTSINGLE = 0x20000000u;
constexpr uint32_t MOUSE_REPEAT_BIT = 0x00200000u;
constexpr uint32_t MOUSE_LEFTREPEAT = 0x20200000u;
constexpr uint32_t MOUSE_MOVE = 0x00400000u;
constexpr uint32_t MOUSE_LEFT_OR_MOVE = 0x20400000u;
constexpr uint32_t MOUSE_RIGHTSINGLE = 0x80000000u;
constexpr uint32_t MOUSE_RIGHT_LEFT_MOVE = 0xA0400000u;

struct MousePoint {
    int32_t x;
    int32_t y;
};

using GaugeCallback = void (*)(GAUGEHDR* gauge, uint32_t service, uintptr_t extra);
using MouseCallback = int32_t (*)(MousePoint* point, uint32_t flags);
using ElementCallback = double (*)(ELEMENT_HEADER* element);
using RoutinePlain = void (*)();
using RoutineWithArg = void (*)(uintptr_t arg);

// One host simulation variable as the module sees it. Integer-coded variables
// keep their value in the low 32 bits of `value`.
union ModuleVarValue {
    double d;
    uint64_t bits;
    struct {
        int32_t lo;
        int32_t hi;
    } i;
};

struct MODULE_VAR {
    uint32_t id;
    void* host_link;
    uint32_t host_type;
    ModuleVarValue value;
    ModuleVarValue previous;
};

struct FAILURE_RECORD {
    uint32_t key;     // 0 ends the list
    uint32_t action;
};

struct NONLINEARITY {
    int32_t x;
    int32_t y;
    double value;
    double degrees;
};

struct ELEMENT_HEADER {
    uint32_t element_type;
    uint32_t resource_id;
    int32_t x;
    int32_t y;
    int32_t previous_x;
    int32_t previous_y;
    int32_t offset_x;
    int32_t offset_y;
    GAUGEHDR* gauge_header;
    ELEMENT_HEADER* previous_element;
    ELEMENT_HEADER** next_element;      // null-terminated; first entry = element declared before
    const FAILURE_RECORD* failure_list; // ended by key 0
    uint32_t image_flags;
    uint32_t special_flags;
    uint32_t reserved;
};

struct ELEMENT_STATIC_IMAGE_REC {
    ELEMENT_HEADER header;
};

struct ELEMENT_NEEDLE_REC {
    ELEMENT_HEADER header;
    MODULE_VAR source;
    const NONLINEARITY* nonlinearity;
    uint32_t nonlinearity_count;
    int32_t max_speed;
    ElementCallback callback;
};

struct ELEMENT_STRING_REC {
    ELEMENT_HEADER header;
    MODULE_VAR source[3];
    int32_t width;
    int32_t height;
    uint32_t fg_color;
    uint32_t bg_color;
    uint32_t hilite_color;
    const char* font_name;
    uint32_t font_weight;
    uint32_t char_set;
    uint32_t draw_text_flags;
    uint32_t max_chars;
    ElementCallback callback;
    char* text; // supplied by the host before the first draw, at least max_chars + 1 bytes
};

struct ELEMENT_SLIDER_REC {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    MODULE_VAR source_y;
    ElementCallback callback_x;
    ElementCallback callback_y;
};

struct ELEMENT_ICON_REC {
    ELEMENT_HEADER header;
    MODULE_VAR source;
    uint32_t picture_count;
    ElementCallback callback;
};

struct ELEMENT_MOVING_IMAGE_REC {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    MODULE_VAR source_y;
    double x_min;
    double x_max;
    double y_min;
    double y_max;
    ElementCallback callback_x;
    ElementCallback callback_y;
};

struct ELEMENT_SPRITE_REC {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    MODULE_VAR source_y;
    MODULE_VAR source_rotation;
    ElementCallback callback_x;
    ElementCallback callback_y;
    ElementCallback callback_rotation;
};

union MouseRectFunction {
    MouseCallback callback;
    const char* tooltip;
};

struct MOUSERECT {
    uint32_t rect_type;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
    uint32_t event_id;
    MouseRectFunction function; // the mouse callback, or a tooltip's text
    uintptr_t api_data;
};

struct GAUGEHDR {
    uint32_t gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;
    RoutinePlain query_routine;
    RoutineWithArg install_routine;
    RoutinePlain initialize_routine;
    RoutinePlain update_routine;
    RoutineWithArg generate_routine;
    RoutinePlain draw_routine;
    RoutinePlain kill_routine;
    uint32_t size_x_mm;
    MOUSERECT* mouse_rect;
    GaugeCallback gauge_callback;
    uintptr_t user_data;
};

constexpr size_t LINKAGE_GAUGE_SLOTS = 223; // 222 gauges and the closing null

struct IMPORT_ENTRY {
    uint32_t id;
    void* pointer;
};

struct IMPORT_TABLE {
    IMPORT_ENTRY entries[2];
};

struct GAUGESLINKAGE {
    uint32_t module_id;
    void (*module_init)();
    void (*module_deinit)();
    uint32_t flags;
    uint32_t module_priority;
    uint32_t module_version;
    GAUGEHDR* gauge_table[LINKAGE_GAUGE_SLOTS];
};

} // extern "C"

// The host's service table: pointer-width slots; the service at byte position P
// of the host's 32-bit table sits in slot P / 4.
namespace host_slot {
constexpr size_t element_list_query = 0x60 / 4;
constexpr size_t element_list_install = 0x64 / 4;
constexpr size_t element_list_initialize = 0x68 / 4;
constexpr size_t element_list_update = 0x6C / 4;
constexpr size_t element_list_generate = 0x70 / 4;
constexpr size_t element_list_plot = 0x74 / 4;
constexpr size_t element_list_kill = 0x7C / 4;
constexpr size_t panel_window_toggle = 0x8C / 4;
constexpr size_t trigger_key_event = 0x90 / 4;
constexpr size_t lookup_var = 0xA0 / 4;
constexpr size_t check_named_variable = 0xCC / 4;
constexpr size_t get_named_variable_value = 0xD4 / 4;
constexpr size_t set_named_variable_value = 0xDC / 4;
constexpr size_t execute_calculator_code = 0x114 / 4;
constexpr size_t send_key_event = 0x13C / 4;
constexpr size_t table_slots = 96;
} // namespace host_slot

// Signatures of the host services, as the module calls them.
namespace host_sig {
using ElementService = void (*)(ELEMENT_HEADER* element);
using ElementServiceArg = void (*)(ELEMENT_HEADER* element, uintptr_t arg);
using PanelWindowToggle = int32_t (*)(uint32_t ident);
using KeyEvent = void (*)(uint32_t event_id, uint32_t value);
using LookupVar = void (*)(MODULE_VAR* record);
using CheckNamedVariable = int32_t (*)(const char* name);
using GetNamedVariableValue = double (*)(int32_t id);
using SetNamedVariableValue = void (*)(int32_t id, double value);
using ExecuteCalculatorCode = int32_t (*)(const char* expression, double* result, void* unused1, void* unused2);
} // namespace host_sig

static_assert(sizeof(void*) == 8, "the contract is laid out for 64-bit hosts");
static_assert(sizeof(IMPORT_ENTRY) == 16);
static_assert(sizeof(IMPORT_TABLE) == 32);
static_assert(sizeof(MODULE_VAR) == 40);
static_assert(offsetof(MODULE_VAR, host_link) == 8);
static_assert(offsetof(MODULE_VAR, host_type) == 16);
static_assert(offsetof(MODULE_VAR, value) == 24);
static_assert(offsetof(MODULE_VAR, previous) == 32);
static_assert(sizeof(ELEMENT_HEADER) == 80);
static_assert(offsetof(ELEMENT_HEADER, gauge_header) == 32);
static_assert(offsetof(ELEMENT_HEADER, next_element) == 48);
static_assert(offsetof(ELEMENT_HEADER, failure_list) == 56);
static_assert(offsetof(ELEMENT_HEADER, image_flags) == 64);
static_assert(offsetof(ELEMENT_HEADER, reserved) == 72);
static_assert(sizeof(NONLINEARITY) == 24);
static_assert(sizeof(FAILURE_RECORD) == 8);
static_assert(offsetof(ELEMENT_NEEDLE_REC, source) == 80);
static_assert(offsetof(ELEMENT_NEEDLE_REC, nonlinearity) == 120);
static_assert(offsetof(ELEMENT_NEEDLE_REC, nonlinearity_count) == 128);
static_assert(offsetof(ELEMENT_NEEDLE_REC, max_speed) == 132);
static_assert(offsetof(ELEMENT_NEEDLE_REC, callback) == 136);
static_assert(sizeof(ELEMENT_NEEDLE_REC) == 144);
static_assert(offsetof(ELEMENT_STRING_REC, width) == 200);
static_assert(offsetof(ELEMENT_STRING_REC, font_name) == 224);
static_assert(offsetof(ELEMENT_STRING_REC, max_chars) == 244);
static_assert(offsetof(ELEMENT_STRING_REC, callback) == 248);
static_assert(offsetof(ELEMENT_STRING_REC, text) == 256);
static_assert(sizeof(ELEMENT_STRING_REC) == 264);
static_assert(sizeof(ELEMENT_SLIDER_REC) == 176);
static_assert(offsetof(ELEMENT_ICON_REC, picture_count) == 120);
static_assert(sizeof(ELEMENT_ICON_REC) == 136);
static_assert(offsetof(ELEMENT_MOVING_IMAGE_REC, x_min) == 160);
static_assert(sizeof(ELEMENT_MOVING_IMAGE_REC) == 208);
static_assert(sizeof(ELEMENT_SPRITE_REC) == 224);
static_assert(sizeof(MOUSERECT) == 56);
static_assert(offsetof(MOUSERECT, help_id) == 24);
static_assert(offsetof(MOUSERECT, mouse_flags) == 28);
static_assert(offsetof(MOUSERECT, function) == 40);
static_assert(offsetof(MOUSERECT, api_data) == 48);
static_assert(offsetof(GAUGEHDR, gauge_name) == 8);
static_assert(offsetof(GAUGEHDR, elements_list) == 16);
static_assert(offsetof(GAUGEHDR, query_routine) == 24);
static_assert(offsetof(GAUGEHDR, kill_routine) == 72);
static_assert(offsetof(GAUGEHDR, size_x_mm) == 80);
static_assert(offsetof(GAUGEHDR, mouse_rect) == 88);
static_assert(offsetof(GAUGEHDR, gauge_callback) == 96);
static_assert(offsetof(GAUGEHDR, user_data) == 104);
static_assert(sizeof(GAUGEHDR) == 112);
static_assert(offsetof(GAUGESLINKAGE, module_init) == 8);
static_assert(offsetof(GAUGESLINKAGE, flags) == 24);
static_assert(offsetof(GAUGESLINKAGE, module_version) == 32);
static_assert(offsetof(GAUGESLINKAGE, gauge_table) == 40);
