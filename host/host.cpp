#include "host/host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/effects.h"
#include "host/panel_layout.h"
#include "host/sound_output.h"

namespace zt6k {

namespace {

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

// A gauge's name as a std::string for the name-keyed lookups of a frame,
// without a new string (and a heap allocation) per gauge per frame.
const std::string& reused_name(const char* name) {
    static std::string buffer;
    buffer.assign(name ? name : "");
    return buffer;
}

template <class Fn>
void* slot_value(Fn fn) {
    return reinterpret_cast<void*>(fn);
}

std::vector<ELEMENT_HEADER*> declaration_order(GAUGEHDR* g) {
    std::vector<ELEMENT_HEADER*> chain;
    if (!g || !g->elements_list) return chain;
    for (ELEMENT_HEADER* e = g->elements_list[0]; e && chain.size() < 4096;
         e = e->next_element ? e->next_element[0] : nullptr)
        chain.push_back(e);
    return {chain.rbegin(), chain.rend()};
}

} // namespace

Host* Host::current() { return g_current; }

Host::Host() : services_(host_slot::table_slots, nullptr) {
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

    on_key_event(event_window_toggle, [](Host& h, uint32_t ident) {
        if (h.window_open(ident))
            h.close_window(ident);
        else
            h.open_window(ident);
    });
    on_key_event(event_window_open, [](Host& h, uint32_t ident) { h.open_window(ident); });
    on_key_event(event_window_close, [](Host& h, uint32_t ident) { h.close_window(ident); });
    apply_default_layout(*this);
    install_key_effects(*this);
    attach_sound_clock(*this);
    g_current = this;
}

Host::~Host() {
    remove_all();
    if (import_table_) import_table_->entries[0].pointer = nullptr;
    if (dl_handle_) dlclose(dl_handle_);
    if (g_current == this) g_current = nullptr;
}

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
    import_table_ = import_table;
    linkage_ = linkage;
    for (IMPORT_ENTRY& e : import_table->entries)
        if (e.id == 0x0F) e.pointer = services_.data();
    g_current = this;
    publish_clock();
}

GAUGEHDR* Host::gauge(const std::string& name) const {
    if (!linkage_) return nullptr;
    for (GAUGEHDR* g : linkage_->gauge_table) {
        if (!g) break;
        if (g->gauge_name && name == g->gauge_name) return g;
    }
    return nullptr;
}

std::vector<GAUGEHDR*> Host::gauges() const {
    std::vector<GAUGEHDR*> out;
    if (!linkage_) return out;
    for (GAUGEHDR* g : linkage_->gauge_table) {
        if (!g) break;
        out.push_back(g);
    }
    return out;
}

Host::InstalledGauge* Host::find_installed(const std::string& name) {
    for (InstalledGauge& g : installed_)
        if (name == g.header->gauge_name) return &g;
    return nullptr;
}

const Host::InstalledGauge* Host::find_installed(const std::string& name) const {
    for (const InstalledGauge& g : installed_)
        if (name == g.header->gauge_name) return &g;
    return nullptr;
}

bool Host::installed(const std::string& name) const { return find_installed(name) != nullptr; }

bool Host::install(const std::string& name) {
    GAUGEHDR* g = gauge(name);
    if (!g || installed(name)) return false;
    InstalledGauge ig;
    ig.header = g;
    ig.elements = declaration_order(g);
    ig.drawn.resize(ig.elements.size());
    for (ELEMENT_HEADER* e : ig.elements) {
        if (e->element_type != ELEMENT_STRING) continue;
        auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
        // The host supplies the text buffer: room for the longest text plus its terminator.
        const size_t size = static_cast<size_t>(s->max_chars) + 1;
        ig.text_buffers.push_back(std::make_unique<char[]>(size));
        s->text = ig.text_buffers.back().get();
    }
    // Keep installed gauges in Linkage order, whatever order they were installed in.
    auto order = [this](GAUGEHDR* h) {
        auto all = gauges();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == h) return i;
        return all.size();
    };
    auto pos = installed_.begin();
    while (pos != installed_.end() && order(pos->header) < order(g)) ++pos;
    installed_.insert(pos, std::move(ig));
    if (g->gauge_callback) g->gauge_callback(g, PANEL_SERVICE_PRE_INSTALL, instance_);
    return true;
}

void Host::install_all() {
    for (GAUGEHDR* g : gauges()) install(g->gauge_name);
}

bool Host::remove(const std::string& name) {
    for (auto it = installed_.begin(); it != installed_.end(); ++it) {
        if (name != it->header->gauge_name) continue;
        GAUGEHDR* g = it->header;
        if (g->gauge_callback) g->gauge_callback(g, PANEL_SERVICE_PRE_KILL, 0);
        for (ELEMENT_HEADER* e : it->elements)
            if (e->element_type == ELEMENT_STRING) reinterpret_cast<ELEMENT_STRING_REC*>(e)->text = nullptr;
        installed_.erase(it);
        return true;
    }
    return false;
}

void Host::remove_all() {
    while (!installed_.empty()) remove(installed_.back().header->gauge_name);
}

void Host::call_gauge(const std::string& name, uint32_t service, uintptr_t extra) {
    GAUGEHDR* g = gauge(name);
    if (g && g->gauge_callback) g->gauge_callback(g, service, extra);
}

uint32_t Host::window_of(const std::string& gauge) const {
    auto it = layout_.find(gauge);
    return it == layout_.end() ? 0 : it->second;
}

bool Host::gauge_active(const std::string& gauge) const {
    if (!installed(gauge)) return false;
    if (policy_ == UpdatePolicy::every_installed) return true;
    const uint32_t w = window_of(gauge);
    return w == 0 || window_open(w);
}

void Host::publish_clock() {
    vars_.set(var_tick_count, ticks_);
    vars_.set(var_clock_seconds, seconds_base_ + std::floor(ticks_ / ticks_per_second));
}

void Host::set_ticks(double ticks) {
    ticks_ = ticks;
    publish_clock();
}

void Host::run_frame() {
    ++frame_;
    ticks_ += ticks_per_frame_;
    publish_clock();
    // Gauges may be installed or removed by what a callback triggers; walk a
    // snapshot. It lives on the stack (a gauge is installed at most once, so
    // the table's size bounds it): a frame allocates nothing.
    GAUGEHDR* order[LINKAGE_GAUGE_SLOTS];
    size_t count = 0;
    for (InstalledGauge& g : installed_)
        if (count < LINKAGE_GAUGE_SLOTS) order[count++] = g.header;
    // Installed is checked by header, and the window only in panel mode: name
    // comparisons for every pair of gauges would cost more than the gauges.
    auto still_installed = [this](const GAUGEHDR* h) {
        for (const InstalledGauge& ig : installed_)
            if (ig.header == h) return true;
        return false;
    };
    for (size_t i = 0; i < count; ++i) {
        GAUGEHDR* g = order[i];
        if (!still_installed(g)) continue;
        if (policy_ != UpdatePolicy::every_installed && !gauge_active(reused_name(g->gauge_name))) continue;
        if (g->gauge_callback) g->gauge_callback(g, PANEL_SERVICE_PRE_UPDATE, 0);
    }
    if (draw_enabled_) draw_pass();
    for (auto& hook : frame_hooks_) hook(*this);
}

void Host::run_frames(int n) {
    for (int i = 0; i < n; ++i) run_frame();
}

void Host::run_seconds(double seconds) {
    run_frames(static_cast<int>(std::lround(seconds * ticks_per_second / ticks_per_frame_)));
}

void Host::draw_pass() {
    for (InstalledGauge& g : installed_)
        if (policy_ == UpdatePolicy::every_installed || gauge_active(reused_name(g.header->gauge_name)))
            draw_gauge(g);
}

void Host::draw_gauge(InstalledGauge& g) {
    for (size_t i = 0; i < g.elements.size(); ++i) {
        ELEMENT_HEADER* e = g.elements[i];
        DrawnElement& d = g.drawn[i];
        d.type = e->element_type;
        d.drawn = true;
        auto call = [e](ElementCallback cb) { return cb ? cb(e) : 0.0; };
        switch (e->element_type) {
        case ELEMENT_NEEDLE: {
            auto* n = reinterpret_cast<ELEMENT_NEEDLE_REC*>(e);
            if (n->source.id) service_lookup(&n->source);
            d.values[0] = n->callback ? n->callback(e) : n->source.value.d;
            break;
        }
        case ELEMENT_STRING: {
            auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
            for (MODULE_VAR& v : s->source)
                if (v.id) service_lookup(&v);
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
            for (MODULE_VAR* v : {&m->source_x, &m->source_y})
                if (v->id) service_lookup(v);
            d.values[0] = call(m->callback_x);
            d.values[1] = call(m->callback_y);
            break;
        }
        case ELEMENT_SPRITE: {
            auto* s = reinterpret_cast<ELEMENT_SPRITE_REC*>(e);
            for (MODULE_VAR* v : {&s->source_x, &s->source_y, &s->source_rotation})
                if (v->id) service_lookup(v);
            d.values[0] = call(s->callback_x);
            d.values[1] = call(s->callback_y);
            d.values[2] = call(s->callback_rotation);
            break;
        }
        default:
            break;
        }
        d.visible = (e->image_flags & IMAGE_HIDDEN) == 0;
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

DrawnElement Host::drawn(const std::string& gauge_name, unsigned index) const {
    const InstalledGauge* g = find_installed(gauge_name);
    if (!g || index >= g->drawn.size()) return {};
    return g->drawn[index];
}

double Host::value(const std::string& gauge_name, unsigned index, int which) const {
    return drawn(gauge_name, index).values[which];
}

std::string Host::text(const std::string& gauge_name, unsigned index) const { return drawn(gauge_name, index).text; }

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

std::optional<int32_t> Host::mouse_event(const std::string& gauge_name, unsigned area, uint32_t flags) {
    if (!installed(gauge_name)) return std::nullopt;
    const MOUSERECT* r = child_area(gauge_name, area);
    if (!r || !r->function.callback) return std::nullopt;
    // The event's own bit: a repeat is recognised by its repeat bit.
    uint32_t bit = flags;
    if (flags == MOUSE_LEFTREPEAT) bit = MOUSE_REPEAT_BIT;
    if ((r->mouse_flags & bit) != bit) return std::nullopt;
    MousePoint p{r->x + r->width / 2, r->y + r->height / 2};
    return r->function.callback(&p, flags);
}

std::optional<int32_t> Host::click(const std::string& g, unsigned area) { return mouse_event(g, area, MOUSE_LEFTSINGLE); }
std::optional<int32_t> Host::right_click(const std::string& g, unsigned area) {
    return mouse_event(g, area, MOUSE_RIGHTSINGLE);
}
std::optional<int32_t> Host::hover(const std::string& g, unsigned area) { return mouse_event(g, area, MOUSE_MOVE); }

std::optional<int32_t> Host::hold(const std::string& g, unsigned area, int frames) {
    std::optional<int32_t> r = click(g, area);
    for (int i = 0; i < frames; ++i) {
        run_frame();
        if (auto rr = mouse_event(g, area, MOUSE_LEFTREPEAT)) r = rr;
    }
    return r;
}

void Host::on_key_event(uint32_t id, Effect effect) { effects_[id] = std::move(effect); }
void Host::clear_key_effect(uint32_t id) { effects_.erase(id); }

std::vector<KeyEventRecord> Host::key_events(uint32_t id) const {
    std::vector<KeyEventRecord> out;
    for (const KeyEventRecord& r : key_log_)
        if (r.id == id) out.push_back(r);
    return out;
}

size_t Host::count_key_events(uint32_t id, KeyService service) const {
    size_t n = 0;
    for (const KeyEventRecord& r : key_log_) n += (r.id == id && r.service == service);
    return n;
}

size_t Host::count_key_events(uint32_t id) const {
    size_t n = 0;
    for (const KeyEventRecord& r : key_log_) n += (r.id == id);
    return n;
}

void Host::define_named(const std::string& name, double value) {
    auto it = named_ids_.find(name);
    if (it != named_ids_.end()) {
        named_values_[it->second] = value;
        return;
    }
    named_ids_[name] = static_cast<int32_t>(named_names_.size());
    named_names_.push_back(name);
    named_values_.push_back(value);
    named_set_counts_.push_back(0);
}

std::optional<double> Host::named(const std::string& name) const {
    auto it = named_ids_.find(name);
    if (it == named_ids_.end()) return std::nullopt;
    return named_values_[it->second];
}

size_t Host::named_sets(const std::string& name) const {
    auto it = named_ids_.find(name);
    return it == named_ids_.end() ? 0 : named_set_counts_[it->second];
}

void Host::set_calculator(const std::string& expression, double result) { calculator_[expression] = result; }

void Host::service_lookup(MODULE_VAR* record) {
    if (record) vars_.refresh(*record);
}

void Host::service_key_event(KeyService service, uint32_t id, uint32_t value) {
    key_log_.push_back({frame_, service, id, value});
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second(*this, value);
}

int32_t Host::service_window_toggle(uint32_t ident) {
    if (window_open(ident))
        close_window(ident);
    else
        open_window(ident);
    return window_toggle_result_;
}

// The module asks for ids and expressions every frame: these lookups compare
// in place rather than build a std::string key, and note an unknown name once.
int32_t Host::service_check_named(const char* name) {
    if (!name) return -1;
    for (size_t id = 0; id < named_names_.size(); ++id)
        if (named_names_[id] == name) return static_cast<int32_t>(id);
    if (std::find(unknown_names_.begin(), unknown_names_.end(), name) == unknown_names_.end())
        unknown_names_.push_back(name);
    return -1;
}

double Host::service_get_named(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= named_values_.size()) return 0.0;
    return named_values_[id];
}

void Host::service_set_named(int32_t id, double value) {
    if (id < 0 || static_cast<size_t>(id) >= named_values_.size()) return;
    named_values_[id] = value;
    ++named_set_counts_[id];
}

std::optional<double> Host::calculator_answer(const std::string& expression) const {
    auto it = calculator_.find(expression);
    if (it == calculator_.end()) return std::nullopt;
    return it->second;
}

int32_t Host::service_calculator(const char* expression, double* result) {
    if (!expression) return 0;
    auto it = std::find_if(calculator_.begin(), calculator_.end(),
                           [expression](const auto& answer) { return answer.first == expression; });
    if (it == calculator_.end()) {
        if (std::find(unknown_expressions_.begin(), unknown_expressions_.end(), expression) ==
            unknown_expressions_.end())
            unknown_expressions_.push_back(expression);
        return 0;
    }
    if (result) *result = it->second;
    return 1;
}

} // namespace zt6k
