// Drives the whole module through the stand-in host from a stream of fuzz
// bytes: gauges installed and removed by index, host variables set to any
// value (NaN, infinities, huge and negative numbers, integer-coded ids with
// any bits, ids nobody reads), clicks, holds and hovers on any area with any
// flags, the master gauge installed and killed again and again, named
// variables and calculator answers, panel windows and update policies, and
// frames with arbitrary tick jumps, backwards included. After every frame the
// invariants below must hold; a broken one aborts, which the fuzzer reports
// with the input that got there.
//
// The module's globals persist from one input to the next (the image stays
// loaded, as it does in the simulator), while every input gets a fresh host.
//
// Input: a sequence of operations, each an opcode byte (taken modulo the
// number of operations) and its argument bytes; a missing byte reads as 0.
// tests/fuzz/make_seeds.py writes the seed corpus in this format.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "instruments/central_warning.h"
#include "tests/support/cockpit_names.h"
#include "contract/gauge_contract.h"
#include "host/host.h"
#include "module/host_vars.h"
#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "tests/fuzz/shared_state_ranges.h"

extern "C" IMPORT_TABLE ImportTable;
extern "C" GAUGESLINKAGE Linkage;

namespace {

using zt6k::Host;

constexpr const char* master_gauge = "vormelik toggle_pan_tadg";
constexpr int max_frames_per_input = 300;
constexpr int max_operations_per_input = 8192;

// Every operation; the seed generator uses the same numbering.
enum Op : uint8_t {
    op_install,         // gauge
    op_remove,          // gauge
    op_install_all,     //
    op_remove_all,      //
    op_set_var,         // variable, value
    op_set_var_bits,    // variable, 4 bytes: the low 32 bits of an integer-coded id
    op_mouse,           // gauge, area, flags: through the host's dispatch
    op_mouse_direct,    // gauge, area, flags, x, y: the area's callback with any flags
    op_hold,            // gauge, area, frames
    op_frames,          // count
    op_set_ticks,       // value: jump the tick clock
    op_ticks_per_frame, // value
    op_master_cycle,    // count, mode bits
    op_gauge_service,   // gauge, 4 bytes: any service id but pre-install and pre-kill
    op_window,          // action, ident
    op_policy,          // which
    op_named,           // name, value
    op_calculator,      // expression, value
    op_draw,            // action: draw pass now, or switch the draw pass off or on
    op_count,
};

constexpr auto& named_variables = cockpit_named_variables;
constexpr auto& calculator_expressions = cockpit_calculator_expressions;

constexpr uint32_t window_idents[] = {
    panel_win_gear_ind,   panel_win_clock,        panel_win_autopilot,    panel_win_pedestal, panel_win_adf2_com2,
    panel_win_upper2,     panel_win_upper3,       panel_win_gps,          panel_win_tadg_batt_1,
    panel_win_electrical, panel_win_hyd_servos_1, panel_win_hyd_servos_2, panel_win_failures,
    panel_win_tadg_batt_2, panel_win_fuel,        panel_win_overview,     panel_win_start_config,
};

constexpr uint32_t mouse_flags[] = {
    MOUSE_LEFTSINGLE, MOUSE_LEFTREPEAT,  MOUSE_MOVE, MOUSE_RIGHTSINGLE, MOUSE_LEFT_OR_MOVE, MOUSE_RIGHT_LEFT_MOVE,
    MOUSE_REPEAT_BIT, 0u,                0xFFFFFFFFu,
};

const double special_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    2.0,
    100.0,
    255.0,
    256.0,
    16383.0,
    16384.0,
    32767.0,
    65535.0,
    65536.0,
    2147483647.0,
    2147483648.0,
    4294967295.0,
    4294967296.0,
    -2147483648.0,
    -2147483649.0,
    -4294967297.0,
    9.2233720368547758e18,
    -9.2233720368547758e18,
    1e300,
    -1e300,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::epsilon(),
};
constexpr size_t special_count = sizeof(special_values) / sizeof(special_values[0]);

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(u8()) << (8 * i);
        return v;
    }
    uint64_t u64() { return uint64_t(u32()) | uint64_t(u32()) << 32; }

    // A value a host variable might hold: a special value, a small whole or
    // fractional number, or any eight bytes.
    double value() {
        const uint8_t kind = u8();
        if (kind < special_count) return special_values[kind];
        if (kind < 128) return double(int8_t(u8()));
        if (kind < 192) return double(int16_t(u8() | u8() << 8)) / 16.0;
        if (kind < 224) return double(int32_t(u32()));
        const uint64_t bits = u64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

[[noreturn]] void invariant_broken(const char* what, const char* name, double value) {
    std::fprintf(stderr, "invariant broken: %s: %s = %.17g\n", what, name, value);
    std::abort();
}

std::vector<GAUGEHDR*> linkage_gauges() {
    std::vector<GAUGEHDR*> all;
    for (GAUGEHDR* g : Linkage.gauge_table) {
        if (!g) break;
        all.push_back(g);
    }
    return all;
}

// Every string element of an installed gauge has its text terminated inside
// the host's buffer (max_chars + 1 bytes). The host hands buffers out on
// install and takes them back on removal, so a set text pointer means installed.
void check_string_texts(const std::vector<GAUGEHDR*>& gauges) {
    for (GAUGEHDR* g : gauges) {
        if (!g->elements_list) continue;
        for (ELEMENT_HEADER* e = g->elements_list[0]; e; e = e->next_element ? e->next_element[0] : nullptr) {
            if (e->element_type != ELEMENT_STRING) continue;
            const auto* s = reinterpret_cast<const ELEMENT_STRING_REC*>(e);
            if (s->text && !std::memchr(s->text, 0, size_t(s->max_chars) + 1))
                invariant_broken("string text runs past its buffer", g->gauge_name, s->max_chars);
        }
    }
}

void check_invariants(Host& host, const std::vector<GAUGEHDR*>& gauges) {
    size_t latch_count = 0;
    const LatchRef* latches = warning_latches(&latch_count);
    for (size_t i = 0; i < latch_count; ++i)
        if (*latches[i].value > 2) invariant_broken("central-warning latch outside 0..2", latches[i].name, *latches[i].value);
    for (const zt6k::fuzz::StateRange& r : zt6k::fuzz::shared_state_ranges) {
        const double v = r.value();
        if (!(v >= r.min && v <= r.max)) invariant_broken("shared state out of range", r.name, v);
    }
    for (const zt6k::KeyEventRecord& k : host.key_events())
        if (!is_catalogued_key_event(k.id)) invariant_broken("key event outside the catalogue", "id", k.id);
    // Checked once: the log would otherwise grow for the whole input.
    host.clear_key_events();
    check_string_texts(gauges);
}

constexpr size_t catalogue_size = sizeof(host_var_catalogue) / sizeof(host_var_catalogue[0]);

// A catalogued variable most of the time, else any id at all.
uint32_t pick_variable(Input& in) {
    const uint8_t sel = in.u8();
    if (sel < 0xF0) return host_var_catalogue[sel % catalogue_size].id;
    return in.u32();
}

uint32_t pick_mouse_flags(Input& in) {
    const uint8_t sel = in.u8();
    if (sel < 0xF0) return mouse_flags[sel % (sizeof(mouse_flags) / sizeof(mouse_flags[0]))];
    return in.u32();
}

uint32_t pick_window(Input& in) {
    const uint8_t sel = in.u8();
    if (sel < 0xF0) return window_idents[sel % (sizeof(window_idents) / sizeof(window_idents[0]))];
    return in.u32();
}

class Driver {
public:
    Driver(Host& host, const std::vector<std::string>& names) : host_(host), names_(names) {}

    void run(Input& in) {
        for (int n = 0; n < max_operations_per_input && !in.empty() && frames_left_ > 0; ++n) step(in);
    }

private:
    const std::string& pick_gauge(Input& in) { return names_[in.u8() % names_.size()]; }

    unsigned pick_area(Input& in, const std::string& gauge) {
        const unsigned areas = host_.child_area_count(gauge);
        const uint8_t sel = in.u8();
        return areas ? sel % areas : sel;
    }

    void frames(int n) {
        for (int i = 0; i < n && frames_left_ > 0; ++i, --frames_left_) host_.run_frame();
    }

    void mouse_direct(Input& in) {
        const std::string& g = pick_gauge(in);
        const unsigned area = pick_area(in, g);
        const uint32_t flags = pick_mouse_flags(in);
        const uint8_t x = in.u8();
        const uint8_t y = in.u8();
        const MOUSERECT* r = host_.child_area(g, area);
        // A host sends mouse events only to gauges it has installed.
        if (!r || !r->function.callback || !host_.installed(g)) return;
        MousePoint p{r->x + (r->width > 0 ? x % r->width : 0), r->y + (r->height > 0 ? y % r->height : 0)};
        r->function.callback(&p, flags);
    }

    void master_cycle(Input& in) {
        const int cycles = 1 + in.u8() % 8;
        const uint8_t mode = in.u8();
        if (!host_.gauge(master_gauge)) return;
        for (int i = 0; i < cycles; ++i) {
            if (host_.installed(master_gauge)) host_.remove(master_gauge);
            host_.install(master_gauge);
            if (mode & 1) frames(1);
            host_.remove(master_gauge);
        }
        if (mode & 2) host_.install(master_gauge);
    }

    void step(Input& in) {
        switch (in.u8() % op_count) {
        case op_install: host_.install(pick_gauge(in)); break;
        case op_remove: host_.remove(pick_gauge(in)); break;
        case op_install_all: host_.install_all(); break;
        case op_remove_all: host_.remove_all(); break;
        case op_set_var: {
            const uint32_t id = pick_variable(in);
            host_.vars().set(id, in.value());
            break;
        }
        case op_set_var_bits: {
            const uint32_t id = pick_variable(in);
            host_.vars().set_int(id, static_cast<int32_t>(in.u32()));
            break;
        }
        case op_mouse: {
            const std::string& g = pick_gauge(in);
            const unsigned area = pick_area(in, g);
            host_.mouse_event(g, area, pick_mouse_flags(in));
            break;
        }
        case op_mouse_direct: mouse_direct(in); break;
        case op_hold: {
            const std::string& g = pick_gauge(in);
            const unsigned area = pick_area(in, g);
            const int n = std::min(int(in.u8() % 40), frames_left_);
            host_.hold(g, area, n);
            frames_left_ -= n;
            break;
        }
        case op_frames: frames(1 + in.u8() % 32); break;
        case op_set_ticks: host_.set_ticks(in.value()); break;
        case op_ticks_per_frame: host_.set_ticks_per_frame(in.value()); break;
        case op_master_cycle: master_cycle(in); break;
        case op_gauge_service: {
            const std::string& g = pick_gauge(in);
            const uint32_t service = in.u32();
            // Install and kill belong to the host's own install and remove.
            if (service == PANEL_SERVICE_PRE_INSTALL || service == PANEL_SERVICE_PRE_KILL) break;
            if (host_.installed(g)) host_.call_gauge(g, service);
            break;
        }
        case op_window: {
            const uint8_t action = in.u8();
            const uint32_t ident = pick_window(in);
            if (action & 1)
                host_.open_window(ident);
            else
                host_.close_window(ident);
            break;
        }
        case op_policy:
            host_.set_update_policy(in.u8() & 1 ? zt6k::UpdatePolicy::panel : zt6k::UpdatePolicy::every_installed);
            break;
        case op_named: {
            const char* name = named_variables[in.u8() % (sizeof(named_variables) / sizeof(named_variables[0]))];
            host_.define_named(name, in.value());
            break;
        }
        case op_calculator: {
            const char* expression =
                calculator_expressions[in.u8() % (sizeof(calculator_expressions) / sizeof(calculator_expressions[0]))];
            host_.set_calculator(expression, in.value());
            break;
        }
        case op_draw: {
            const uint8_t action = in.u8() % 3;
            if (action == 0)
                host_.draw_pass();
            else
                host_.set_draw_enabled(action == 2);
            break;
        }
        default: break;
        }
    }

    Host& host_;
    const std::vector<std::string>& names_;
    int frames_left_ = max_frames_per_input;
};

// How much a long run tried: libFuzzer counts inputs per process, but not the
// frames they ran. With ZT6K_FUZZ_TALLY naming a file, each fuzzing process
// appends "inputs frames" to it when it exits, so a forked run can be summed
// (scripts/fuzz.sh does).
uint64_t inputs_run = 0, frames_run = 0;

void append_tally() {
    const char* path = std::getenv("ZT6K_FUZZ_TALLY");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%llu %llu\n", static_cast<unsigned long long>(inputs_run),
                     static_cast<unsigned long long>(frames_run));
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool tally_registered = std::atexit(append_tally) == 0;
    (void)tally_registered;
    static const std::vector<GAUGEHDR*> gauges = linkage_gauges();
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (GAUGEHDR* g : gauges) n.emplace_back(g->gauge_name);
        return n;
    }();
    if (names.empty()) return 0;

    Host host;
    host.load_image(&ImportTable, &Linkage);
    host.on_frame_end([](Host& h) {
        ++frames_run;
        check_invariants(h, gauges);
    });
    ++inputs_run;
    Input in(data, size);
    Driver(host, names).run(in);
    // What the last clicks did after the last frame is checked too.
    check_invariants(host, gauges);
    return 0;
}
