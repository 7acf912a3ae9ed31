/*
 * Reaches the host through a table of function pointers: a wrapper names a slot and a signature
 * type, service() fetches and casts the pointer, and the wrapper calls it. Nothing is cached, so a
 * table address written later takes effect on the next call. With a null table or null slot, a
 * wrapper does nothing or returns its fallback. modvar_bit_test works on a record already looked
 * up and does not touch the table.
 */
#include "module/host_services.h"

#include <cstddef>

namespace {

void* const* service_table() { return static_cast<void* const*>(ImportTable.entries[0].pointer); }

// The cast checks nothing, so Fn has to match the slot's real signature.
template <class Fn>
Fn service(size_t slot) {
    void* const* table = service_table();
    return table ? reinterpret_cast<Fn>(table[slot]) : nullptr;
}

} // namespace

namespace host {

void lookup(MODULE_VAR& record) {
    if (auto fn = service<host_sig::LookupVar>(host_slot::lookup_var)) fn(&record);
}

void trigger_key_event(uint32_t event_id, uint32_t value) {
    if (auto fn = service<host_sig::KeyEvent>(host_slot::trigger_key_event)) fn(event_id, value);
}

void send_key_event(uint32_t event_id, uint32_t value) {
    if (auto fn = service<host_sig::KeyEvent>(host_slot::send_key_event)) fn(event_id, value);
}

int32_t panel_window_toggle(uint32_t ident) {
    auto fn = service<host_sig::PanelWindowToggle>(host_slot::panel_window_toggle);
    return fn ? fn(ident) : 0;
}

// The -1 fallback counts as an unknown name, so named_value then yields 0.0 and set_named_value
// does nothing.
int32_t check_named_variable(const char* name) {
    auto fn = service<host_sig::CheckNamedVariable>(host_slot::check_named_variable);
    return fn ? fn(name) : -1;
}

double get_named_variable_value(int32_t id) {
    if (id < 0) return 0.0;
    auto fn = service<host_sig::GetNamedVariableValue>(host_slot::get_named_variable_value);
    return fn ? fn(id) : 0.0;
}

void set_named_variable_value(int32_t id, double value) {
    if (id < 0) return;
    if (auto fn = service<host_sig::SetNamedVariableValue>(host_slot::set_named_variable_value)) fn(id, value);
}

double named_value(const char* name) { return get_named_variable_value(check_named_variable(name)); }

void set_named_value(const char* name, double value) { set_named_variable_value(check_named_variable(name), value); }

// Without the service *result stays unwritten, so the caller presets it.
void execute_calculator_code(const char* expression, double* result) {
    if (auto fn = service<host_sig::ExecuteCalculatorCode>(host_slot::execute_calculator_code))
        fn(expression, result, nullptr, nullptr);
}

void element_list_service(size_t slot, ELEMENT_HEADER* element) {
    if (auto fn = service<host_sig::ElementService>(slot)) fn(element);
}

void element_list_service_arg(size_t slot, ELEMENT_HEADER* element, uintptr_t arg) {
    if (auto fn = service<host_sig::ElementServiceArg>(slot)) fn(element, arg);
}

} // namespace host

// A low half of 0x41 gives 1 for mask 0x40 and 0 for mask 0x80.
uint32_t modvar_bit_test(MODULE_VAR record, uint32_t mask) {
    return (static_cast<uint32_t>(record.value.i.lo) & mask) != 0 ? 1u : 0u;
}
