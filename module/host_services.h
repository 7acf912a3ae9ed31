// The module's side of the host's service table: every call to the host goes
// through here. The table's address is read from ImportTable at the moment of
// each call; before a host has written it, every service is a no-op.
#pragma once

#include <cstdint>

#include "contract/gauge_contract.h"

extern "C" IMPORT_TABLE ImportTable;

namespace host {

void lookup(MODULE_VAR& record);
void trigger_key_event(uint32_t event_id, uint32_t value);
// The second key-event service; only the master frame logic uses it.
void send_key_event(uint32_t event_id, uint32_t value);
int32_t panel_window_toggle(uint32_t ident);
// Named variables. An id below 0 is the host's answer for a name it does not
// know: it is never handed back to the host, a get with it reads 0.0 and a set
// with it does nothing. The by-name forms ask for the id right before the get
// or the set, as every reader and publisher of the cockpit does.
int32_t check_named_variable(const char* name);
double get_named_variable_value(int32_t id);
void set_named_variable_value(int32_t id, double value);
double named_value(const char* name);
void set_named_value(const char* name, double value);
// Evaluates `expression`; the host writes its answer into *result.
void execute_calculator_code(const char* expression, double* result);

// Element-list services used by the seven standard routines.
void element_list_service(size_t slot, ELEMENT_HEADER* element);
void element_list_service_arg(size_t slot, ELEMENT_HEADER* element, uintptr_t arg);

} // namespace host

// Reading rules for module variables.
inline double mv_value(const MODULE_VAR& v) { return v.value.d; }
// Integer-coded variables live in the low 32 bits; the high half is not ours to read.
inline int32_t mv_int(const MODULE_VAR& v) { return v.value.i.lo; }
// A host boolean is on only when it holds exactly 1.0, off only when it compares equal to 0.0.
inline bool mv_is_on(const MODULE_VAR& v) { return v.value.bits == 0x3FF0000000000000ull; }
inline bool mv_is_off(const MODULE_VAR& v) { return v.value.d == 0.0; }

// 1 when the low 32 bits of the record's value share a bit with `mask`.
uint32_t modvar_bit_test(MODULE_VAR record, uint32_t mask);
