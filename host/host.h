// The stand-in host: loads the module as the simulator's panel system would,
// answers its services, drives frames, clicks and time, and records what the
// module did (key events, element values and visibility, named variables).
//
// The class is the frame loop and the services; what they work on has files
// of its own: the variable store (variables.h), the key-event log and its
// effects (key_event_log.h, effects/), named variables (named_variables.h),
// panel windows and placements (panel_windows.h, panel_layout.h), and each
// installed gauge with its draw (installed_gauge.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "contract/gauge_contract.h"
#include "host/installed_gauge.h"
#include "host/key_event_log.h"
#include "host/named_variables.h"
#include "host/panel_windows.h"
#include "host/variables.h"

namespace zt6k {

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loading. Either the real shared module, or a module image linked into
    // this program (white-box tests). Returns false with error() set on failure.
    bool load_shared(const std::string& path);
    void load_image(IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage);
    bool loaded() const { return linkage_ != nullptr; }
    const std::string& error() const { return error_; }
    GAUGESLINKAGE* linkage() const { return linkage_; }
    IMPORT_TABLE* import_table() const { return import_table_; }
    // The instance handle passed with pre-install (the handle the loader returned).
    uintptr_t instance_handle() const { return instance_; }
    void set_instance_handle(uintptr_t handle) { instance_ = handle; }
    // The service table written into ImportTable (pointer-width slots).
    void* const* service_table() const { return services_.data(); }

    // Gauges.
    GAUGEHDR* gauge(const std::string& name) const;
    std::vector<GAUGEHDR*> gauges() const; // Linkage order
    bool install(const std::string& name);
    void install_all();
    bool remove(const std::string& name);
    void remove_all();
    bool installed(const std::string& name) const;
    // Calls a gauge callback with any service id (tests of the contract).
    void call_gauge(const std::string& name, uint32_t service, uintptr_t extra = 0);

    // Time. One frame advances the tick counter by ticks_per_frame (1 by
    // default: frames at 18 per second) and the seconds counter with it.
    void run_frame();
    void run_frames(int n);
    void run_seconds(double seconds);
    void set_ticks(double ticks); // jump the clock (forwards or backwards)
    double ticks() const { return ticks_; }
    void set_ticks_per_frame(double t) { ticks_per_frame_ = t; }
    double ticks_per_frame() const { return ticks_per_frame_; }
    void set_seconds_base(double s) { seconds_base_ = s; }
    uint64_t frame() const { return frame_; }
    void set_draw_enabled(bool on) { draw_enabled_ = on; }
    void draw_pass();

    // Elements, by declaration index (0 = first declared).
    ELEMENT_HEADER* element(const std::string& gauge, unsigned index) const;
    unsigned element_count(const std::string& gauge) const;
    bool visible(const std::string& gauge, unsigned index) const; // live hide bit
    DrawnElement drawn(const std::string& gauge, unsigned index) const;
    double value(const std::string& gauge, unsigned index, int which = 0) const;
    std::string text(const std::string& gauge, unsigned index) const;

    // Mouse, on child area k (0 = first child in declaration order). The
    // event reaches the area only when its flags contain the event's bit and
    // the gauge is installed; the callback's result is returned.
    std::optional<int32_t> click(const std::string& gauge, unsigned area);
    std::optional<int32_t> right_click(const std::string& gauge, unsigned area);
    std::optional<int32_t> hover(const std::string& gauge, unsigned area);
    // Press, then one repeat event per frame for `frames` frames while held.
    std::optional<int32_t> hold(const std::string& gauge, unsigned area, int frames);
    std::optional<int32_t> mouse_event(const std::string& gauge, unsigned area, uint32_t flags);
    const MOUSERECT* child_area(const std::string& gauge, unsigned area) const;
    unsigned child_area_count(const std::string& gauge) const;

    // Variables.
    VariableStore& vars() { return vars_; }
    const VariableStore& vars() const { return vars_; }

    // Key events: the log, and the effect model that moves host variables as
    // the simulator would (host/effects/). Effects take place at once, in call order.
    using Effect = KeyEventLog::Effect;
    void on_key_event(uint32_t id, Effect effect) { key_log_.set_effect(id, std::move(effect)); }
    void clear_key_effect(uint32_t id) { key_log_.clear_effect(id); }
    const std::vector<KeyEventRecord>& key_events() const { return key_log_.records(); }
    const KeyEventLog& key_log() const { return key_log_; }
    std::vector<KeyEventRecord> key_events(uint32_t id) const { return key_log_.records(id); }
    size_t count_key_events(uint32_t id, KeyService service) const { return key_log_.count(id, service); }
    size_t count_key_events(uint32_t id) const { return key_log_.count(id); }
    void clear_key_events() { key_log_.clear(); }

    // Named variables and calculator answers.
    void define_named(const std::string& name, double value) { named_.define(name, value); }
    std::optional<double> named(const std::string& name) const { return named_.value(name); }
    const std::vector<std::string>& unknown_names() const { return named_.unknown_names(); }
    void set_calculator(const std::string& expression, double result) { named_.set_calculator(expression, result); }
    std::optional<double> calculator_answer(const std::string& expression) const {
        return named_.calculator_answer(expression);
    }
    const std::vector<std::string>& unknown_expressions() const { return named_.unknown_expressions(); }
    size_t named_sets(const std::string& name) const { return named_.sets(name); } // how many times the module wrote it

    // Panel windows.
    bool window_open(uint32_t ident) const { return windows_.open(ident); }
    void open_window(uint32_t ident) { windows_.open_window(ident); }
    void close_window(uint32_t ident) { windows_.close_window(ident); }
    const std::set<uint32_t>& open_windows() const { return windows_.open_windows(); }
    void set_window_toggle_result(int32_t r) { window_toggle_result_ = r; }
    // Where a gauge sits: on one window, or on several (0: the main panel, always open).
    void place_gauge(const std::string& gauge, uint32_t window) { place_gauge(gauge, std::span(&window, 1)); }
    void place_gauge(const std::string& gauge, std::span<const uint32_t> windows);
    // Its own window: the first it was placed on.
    uint32_t window_of(const std::string& gauge) const { return windows_.windows_of(gauge).front(); }
    std::span<const uint32_t> windows_of(const std::string& gauge) const { return windows_.windows_of(gauge); }
    void set_update_policy(UpdatePolicy p) { policy_ = p; }
    UpdatePolicy update_policy() const { return policy_; }
    bool gauge_active(const std::string& gauge) const;

    // Calls the module made to the element-list services (slot, element).
    const std::vector<std::pair<size_t, ELEMENT_HEADER*>>& element_service_calls() const { return element_calls_; }
    void service_element_list(size_t slot, ELEMENT_HEADER* e) { element_calls_.emplace_back(slot, e); }

    // Called after every frame (invariant checks, models, recorders).
    void on_frame_end(std::function<void(Host&)> hook) { frame_hooks_.push_back(std::move(hook)); }

    // Service implementations (called through the table).
    void service_lookup(MODULE_VAR* record);
    void service_key_event(KeyService service, uint32_t id, uint32_t value);
    int32_t service_window_toggle(uint32_t ident);
    int32_t service_check_named(const char* name) { return named_.check(name); }
    double service_get_named(int32_t id) { return named_.get(id); }
    void service_set_named(int32_t id, double value) { named_.set(id, value); }
    int32_t service_calculator(const char* expression, double* result) { return named_.calculate(expression, result); }

    static Host* current();

private:
    void attach(IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage);
    void make_current();
    void write_service_table();
    std::optional<size_t> position_of(const std::string& name) const; // in Linkage
    InstalledGauge* find_installed(const std::string& name);
    const InstalledGauge* find_installed(const std::string& name) const;
    bool updates(const InstalledGauge& g) const {
        return policy_ == UpdatePolicy::every_installed || windows_.sits_on_open_window(g.windows);
    }
    void publish_clock();

    void* dl_handle_ = nullptr;
    IMPORT_TABLE* import_table_ = nullptr;
    GAUGESLINKAGE* linkage_ = nullptr;
    uintptr_t instance_ = 0;
    std::string error_;
    std::vector<void*> services_;

    VariableStore vars_;
    // One entry per Linkage position, made when the module is attached and
    // never resized, so a callback that installs or removes a gauge moves no
    // other gauge; and the positions of the installed ones, ascending.
    std::vector<InstalledGauge> by_position_;
    std::vector<uint16_t> installed_;

    double ticks_ = 0.0;
    double ticks_per_frame_ = 1.0;
    double seconds_base_ = 0.0;
    uint64_t frame_ = 0;
    bool draw_enabled_ = true;

    KeyEventLog key_log_;
    NamedVariables named_;

    PanelWindows windows_;
    int32_t window_toggle_result_ = 1;
    UpdatePolicy policy_ = UpdatePolicy::every_installed;

    std::vector<std::function<void(Host&)>> frame_hooks_;
    std::vector<std::pair<size_t, ELEMENT_HEADER*>> element_calls_;
};

// Host variable ids of the two clocks the host publishes every frame.
constexpr uint32_t var_tick_count = 1;
constexpr uint32_t var_clock_seconds = 604;
constexpr double ticks_per_second = 18.0;

// Panel-window key events, modelled by the host itself.
constexpr uint32_t event_window_toggle = 66506;
constexpr uint32_t event_window_open = 66507;
constexpr uint32_t event_window_close = 66508;

} // namespace zt6k
