/*
 * Loads a gauge module and plays the simulator for it: the module calls out through a table of
 * service pointers, and the host calls in through gauge callbacks and mouse functions. Attaching a
 * module fixes one place for each gauge in its linkage table, and installing, updating, drawing
 * and removing go by that place. A frame advances the clock, updates the active gauges, draws them
 * if drawing is on, then runs the frame hooks. The service functions carry no host argument, so
 * they answer for the one current host, which has to be set before control enters the module. A
 * module must be attached before gauges can be found or installed.
 */
#include "host/host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/effects/effects.h"
#include "host/models/engines.h"
#include "host/models/flight.h"
#include "host/panel_layout.h"
#include "host/sound_output.h"

namespace zt6k {

namespace {

// The host that answers service calls. It is borrowed, not owned: the destructor clears it only if
// it still points at the host being destroyed, so destroying one host leaves another current.
Host* g_current = nullptr;

Host& active() {
    if (!g_current) {
        std::fprintf(stderr, "zt6k-host: a host service was called with no host running\n");
        std::abort();
    }
    return *g_current;
}

// Any slot the host does not offer traps with the slot's place in the table.
template <size_t Slot>
void unoffered_service() {
    std::fprintf(stderr, "zt6k-host: the module called service slot %zu (byte position 0x%zX), which this host does not offer\n",
                 Slot, Slot * 4);
    std::abort();
}

template <size_t... Slots>
void fill_traps(std::vector<void*>& table, std::index_sequence<Slots...>) {
    ((table[Slots] = reinterpret_cast<void*>(&unoffered_service<Slots>)), ...);
}

// Element-list services: what the host does with them is its own affair; the
// stand-in records each call with the slot it came through.
template <size_t Slot>
void svc_element(ELEMENT_HEADER* e) {
    active().service_element_list(Slot, e);
}
// These slots are called with a second argument. It is accepted to match the call and dropped, so
// the record looks the same as that of a one-argument service.
template <size_t Slot>
void svc_element_arg(ELEMENT_HEADER* e, uintptr_t) {
    active().service_element_list(Slot, e);
}
int32_t svc_window_toggle(uint32_t ident) { return active().service_window_toggle(ident); }
void svc_trigger(uint32_t id, uint32_t value) { active().service_key_event(KeyService::trigger, id, value); }
void svc_send(uint32_t id, uint32_t value) { active().service_key_event(KeyService::send, id, value); }
void svc_lookup(MODULE_VAR* record) { active().service_lookup(record); }
int32_t svc_check_named(const char* name) { return active().service_check_named(name); }
double svc_get_named(int32_t id) { return active().service_get_named(id); }
void svc_set_named(int32_t id, double value) { active().service_set_named(id, value); }
int32_t svc_calculator(const char* expression, double* result, void*, void*) {
    return active().service_calculator(expression, result);
}

template <class Fn>
void* slot_value(Fn fn) {
    return reinterpret_cast<void*>(fn);
}

} // namespace

Host* Host::current() { return g_current; }

// The module's services reach the host through free functions, so the host
// that calls into the module answers them: with two hosts alive (a benchmark
// beside its baseline, or two on one module), each frame or click goes to the
// host that made it, through its own service table.
void Host::make_current() {
    g_current = this;
    write_service_table();
}

// The module reads the services through the entry with id 0x0F, which is pointed straight at the
// vector's storage. The vector must therefore keep its size and stay alive while the module can
// call. Before a module is attached there is nothing to write.
void Host::write_service_table() {
    if (!import_table_) return;
    for (IMPORT_ENTRY& e : import_table_->entries)
        if (e.id == 0x0F) e.pointer = services_.data();
}

Host::Host() : services_(host_slot::table_slots, nullptr) {
    // Traps go into the whole table first and the offered services then replace theirs. In the
    // other order the traps would wipe out the services.
    fill_traps(services_, std::make_index_sequence<host_slot::table_slots>{});
    using namespace host_slot;
    services_[element_list_query] = slot_value(&svc_element<element_list_query>);
    services_[element_list_initialize] = slot_value(&svc_element<element_list_initialize>);
    services_[element_list_update] = slot_value(&svc_element<element_list_update>);
    services_[element_list_plot] = slot_value(&svc_element<element_list_plot>);
    services_[element_list_kill] = slot_value(&svc_element<element_list_kill>);
    services_[element_list_install] = slot_value(&svc_element_arg<element_list_install>);
    services_[element_list_generate] = slot_value(&svc_element_arg<element_list_generate>);
    services_[panel_window_toggle] = slot_value(&svc_window_toggle);
    services_[trigger_key_event] = slot_value(&svc_trigger);
    services_[lookup_var] = slot_value(&svc_lookup);
    services_[check_named_variable] = slot_value(&svc_check_named);
    services_[get_named_variable_value] = slot_value(&svc_get_named);
    services_[set_named_variable_value] = slot_value(&svc_set_named);
    services_[execute_calculator_code] = slot_value(&svc_calculator);
    services_[send_key_event] = slot_value(&svc_send);

    apply_default_layout(*this);
    install_key_effects(*this);
    attach_sound_clock(*this);
    attach_engine_model(*this);
    attach_flight_model(*this);
    g_current = this;
}

Host::~Host() {
    // Gauges go first, because their kill callbacks run module code and may call services. The
    // table pointer is cleared next, while the module's memory is still mapped; after dlclose it
    // may be gone.
    remove_all();
    // Another host may be driving the same module by now: its table stays.
    if (import_table_ && import_table_->entries[0].pointer == services_.data())
        import_table_->entries[0].pointer = nullptr;
    if (dl_handle_) dlclose(dl_handle_);
    if (g_current == this) g_current = nullptr;
}

// On failure the reason is left in error_ and the module attached before, if there was one, stays
// in use. RTLD_LOCAL keeps the module's names out of later symbol searches, so the two exports are
// looked up through its own handle.
bool Host::load_shared(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error_ = std::string("cannot load ") + path + ": " + (why ? why : "unknown error");
        return false;
    }
    auto* table = static_cast<IMPORT_TABLE*>(dlsym(handle, "ImportTable"));
    auto* linkage = static_cast<GAUGESLINKAGE*>(dlsym(handle, "Linkage"));
    if (!table || !linkage) {
        error_ = path + " does not export ImportTable and Linkage";
        dlclose(handle);
        return false;
    }
    dl_handle_ = handle;
    instance_ = reinterpret_cast<uintptr_t>(handle);
    attach(table, linkage);
    return true;
}

void Host::load_image(IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage) {
    // The image is part of this program: its resources are found through the program's own handle.
    instance_ = reinterpret_cast<uintptr_t>(dlopen(nullptr, RTLD_NOW));
    attach(import_table, linkage);
}


void Host::attach(IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage) {
    // Gauges of a table loaded before are taken out of it first: positions belong to one table.
    remove_all();
    import_table_ = import_table;
    linkage_ = linkage;
    write_service_table();
    // The gauge table ends at its first null entry or at the slot limit. That limit also bounds
    // the stack array in run_frame.
    size_t count = 0;
    while (count < LINKAGE_GAUGE_SLOTS && linkage->gauge_table[count]) ++count;
    by_position_.clear();
    by_position_.resize(count);
    installed_.clear();
    installed_.reserve(count);
    g_current = this;
    publish_clock();
}

GAUGEHDR* Host::gauge(const std::string& name) const {
    std::optional<size_t> at = position_of(name);
    return at ? linkage_->gauge_table[*at] : nullptr;
}

// A gauge without a name is passed over, and of two with the same name the first is found. No
// module gives the same empty answer as an unknown name.
std::optional<size_t> Host::position_of(const std::string& name) const {
    if (!linkage_) return std::nullopt;
    for (size_t k = 0; k < by_position_.size(); ++k) {
        const GAUGEHDR* g = linkage_->gauge_table[k];
        if (g->gauge_name && name == g->gauge_name) return k;
    }
    return std::nullopt;
}

std::vector<GAUGEHDR*> Host::gauges() const {
    std::vector<GAUGEHDR*> out;
    if (!linkage_) return out;
    for (size_t k = 0; k < by_position_.size(); ++k) out.push_back(linkage_->gauge_table[k]);
    return out;
}

InstalledGauge* Host::find_installed(const std::string& name) {
    std::optional<size_t> at = position_of(name);
    return at && by_position_[*at].header ? &by_position_[*at] : nullptr;
}

const InstalledGauge* Host::find_installed(const std::string& name) const {
    std::optional<size_t> at = position_of(name);
    return at && by_position_[*at].header ? &by_position_[*at] : nullptr;
}

bool Host::installed(const std::string& name) const { return find_installed(name) != nullptr; }

// Returns false for an unknown gauge or one already installed. The position is inserted in sorted
// order, so updates follow the linkage table whatever the order of installation: installing 5, 2,
// then 9 gives 2, 5, 9. The bookkeeping is done before the callback, which can thus already find
// its gauge installed.
bool Host::install(const std::string& name) {
    std::optional<size_t> at = position_of(name);
    if (!at || by_position_[*at].header) return false;
    make_current();
    GAUGEHDR* g = linkage_->gauge_table[*at];
    by_position_[*at].install(g, windows_.resolve(name));
    const auto position = static_cast<uint16_t>(*at);
    installed_.insert(std::lower_bound(installed_.begin(), installed_.end(), position), position);
    if (g->gauge_callback) g->gauge_callback(g, PANEL_SERVICE_PRE_INSTALL, instance_);
    return true;
}

void Host::install_all() {
    for (GAUGEHDR* g : gauges()) install(g->gauge_name);
}

bool Host::remove(const std::string& name) {
    std::optional<size_t> at = position_of(name);
    if (!at || !by_position_[*at].header) return false;
    make_current();
    GAUGEHDR* g = by_position_[*at].header;
    if (g->gauge_callback) g->gauge_callback(g, PANEL_SERVICE_PRE_KILL, 0);
    // The kill may have taken the gauge out already (or put it back in); it leaves now.
    if (!by_position_[*at].header) return true;
    by_position_[*at].release();
    const auto position = static_cast<uint16_t>(*at);
    installed_.erase(std::lower_bound(installed_.begin(), installed_.end(), position));
    return true;
}

// Works from the highest position down and looks at the list afresh each time, so gauges that a
// kill callback removes or installs are taken into account.
void Host::remove_all() {
    while (!installed_.empty()) remove(linkage_->gauge_table[installed_.back()]->gauge_name);
}

void Host::call_gauge(const std::string& name, uint32_t service, uintptr_t extra) {
    GAUGEHDR* g = gauge(name);
    make_current();
    if (g && g->gauge_callback) g->gauge_callback(g, service, extra);
}

// The placement is stored even when the gauge is not installed, and install picks it up then. An
// installed gauge takes the new windows at once.
void Host::place_gauge(const std::string& gauge, std::span<const uint32_t> windows) {
    windows_.place(gauge, windows);
    if (InstalledGauge* g = find_installed(gauge)) g->windows = windows_.resolve(gauge);
}

bool Host::gauge_active(const std::string& gauge) const {
    const InstalledGauge* g = find_installed(gauge);
    return g && updates(*g);
}

// The seconds are whole: two and a half seconds' worth of ticks publishes the base plus 2, while
// the tick count itself goes out unrounded.
void Host::publish_clock() {
    vars_.set(var_tick_count, ticks_);
    vars_.set(var_clock_seconds, seconds_base_ + std::floor(ticks_ / ticks_per_second));
}

void Host::set_ticks(double ticks) {
    ticks_ = ticks;
    publish_clock();
}

void Host::run_frame() {
    make_current();
    ++frame_;
    ticks_ += ticks_per_frame_;
    publish_clock();
    // A callback may install or remove gauges: walk the positions installed
    // when the frame began, on the stack (a frame allocates nothing), and
    // skip one a callback has removed since.
    uint16_t order[LINKAGE_GAUGE_SLOTS];
    const size_t count = installed_.size();
    std::copy(installed_.begin(), installed_.end(), order);
    // A gauge installed by a callback during this walk gets its first update next frame, though
    // the draw pass below, which reads the live list, may already draw it.
    for (size_t i = 0; i < count; ++i) {
        InstalledGauge& g = by_position_[order[i]];
        if (!g.header || !updates(g)) continue;
        if (g.header->gauge_callback) g.header->gauge_callback(g.header, PANEL_SERVICE_PRE_UPDATE, 0);
    }
    if (draw_enabled_) draw_pass();
    // The hooks come last, so what they change, such as the travelling flaps, is first seen by the
    // gauges in the next frame.
    for (auto& hook : frame_hooks_) hook(*this);
}

void Host::run_frames(int n) {
    for (int i = 0; i < n; ++i) run_frame();
}

// Rounds to the nearest whole frame, halves upward: 2.5 frames' worth of time runs 3, and less
// than half a frame runs none.
void Host::run_seconds(double seconds) {
    run_frames(static_cast<int>(std::lround(seconds * ticks_per_second / ticks_per_frame_)));
}

void Host::draw_pass() {
    make_current();
    for (size_t i = 0; i < installed_.size(); ++i) {
        InstalledGauge& g = by_position_[installed_[i]];
        if (updates(g)) g.draw(vars_);
    }
}

ELEMENT_HEADER* Host::element(const std::string& gauge_name, unsigned index) const {
    auto order = declaration_order(gauge(gauge_name));
    return index < order.size() ? order[index] : nullptr;
}

unsigned Host::element_count(const std::string& gauge_name) const {
    return static_cast<unsigned>(declaration_order(gauge(gauge_name)).size());
}

bool Host::visible(const std::string& gauge_name, unsigned index) const {
    ELEMENT_HEADER* e = element(gauge_name, index);
    return e && (e->image_flags & IMAGE_HIDDEN) == 0;
}

// Reports what the gauge's draw recorded, not the present variables, so a change shows here only
// after another draw. A gauge that is not installed, or an index past the end, gives a default
// element.
DrawnElement Host::drawn(const std::string& gauge_name, unsigned index) const {
    const InstalledGauge* g = find_installed(gauge_name);
    if (!g || index >= g->drawn.size()) return {};
    return g->drawn[index];
}

double Host::value(const std::string& gauge_name, unsigned index, int which) const {
    return drawn(gauge_name, index).values[which];
}

std::string Host::text(const std::string& gauge_name, unsigned index) const { return drawn(gauge_name, index).text; }

// Counts child rectangles only, so areas are not indexes into the array: in parent, child, child,
// end, area 1 is the third entry. The walk relies on the end marker.
const MOUSERECT* Host::child_area(const std::string& gauge_name, unsigned area) const {
    GAUGEHDR* g = gauge(gauge_name);
    if (!g || !g->mouse_rect) return nullptr;
    unsigned k = 0;
    for (const MOUSERECT* r = g->mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r) {
        if (r->rect_type != MOUSE_RECT_CHILD) continue;
        if (k++ == area) return r;
    }
    return nullptr;
}

unsigned Host::child_area_count(const std::string& gauge_name) const {
    unsigned n = 0;
    while (child_area(gauge_name, n)) ++n;
    return n;
}

// An empty result means the event did not land: gauge not installed, no such area, no callback, or
// a flag the area does not accept. A callback that returns 0 is still a result.
std::optional<int32_t> Host::mouse_event(const std::string& gauge_name, unsigned area, uint32_t flags) {
    if (!installed(gauge_name)) return std::nullopt;
    const MOUSERECT* r = child_area(gauge_name, area);
    if (!r || !r->function.callback) return std::nullopt;
    // The event's own bit: a repeat is recognised by its repeat bit.
    uint32_t bit = flags;
    if (flags == MOUSE_LEFTREPEAT) bit = MOUSE_REPEAT_BIT;
    if ((r->mouse_flags & bit) != bit) return std::nullopt;
    // The callback gets the middle of the area, rounded down: x 10 with width 5 gives 12.
    MousePoint p{r->x + r->width / 2, r->y + r->height / 2};
    make_current();
    return r->function.callback(&p, flags);
}

std::optional<int32_t> Host::click(const std::string& g, unsigned area) { return mouse_event(g, area, MOUSE_LEFTSINGLE); }
std::optional<int32_t> Host::right_click(const std::string& g, unsigned area) {
    return mouse_event(g, area, MOUSE_RIGHTSINGLE);
}
std::optional<int32_t> Host::hover(const std::string& g, unsigned area) { return mouse_event(g, area, MOUSE_MOVE); }

// Holding for 3 frames makes one click, then three rounds of a frame followed by a repeat. The
// last answer received is returned; an area that takes no repeats keeps the click's, and the
// frames run even if the click is refused.
std::optional<int32_t> Host::hold(const std::string& g, unsigned area, int frames) {
    std::optional<int32_t> r = click(g, area);
    for (int i = 0; i < frames; ++i) {
        run_frame();
        if (auto rr = mouse_event(g, area, MOUSE_LEFTREPEAT)) r = rr;
    }
    return r;
}

void Host::service_lookup(MODULE_VAR* record) {
    if (record) vars_.refresh(*record);
}

void Host::service_key_event(KeyService service, uint32_t id, uint32_t value) {
    key_log_.receive(*this, frame_, service, id, value);
}

int32_t Host::service_window_toggle(uint32_t ident) {
    if (window_open(ident))
        close_window(ident);
    else
        open_window(ident);
    // The module gets this preset answer whichever way the window went.
    return window_toggle_result_;
}

} // namespace zt6k
