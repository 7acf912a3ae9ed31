// The two records the host reads when it loads the module, and the seven
// standard routines every gauge header names.
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"

#define ZT6K_EXPORT __attribute__((visibility("default")))

namespace {
void module_init() {}
void module_deinit() {}
} // namespace

extern "C" {

// Entry 1 receives the host's panel service table when the host loads us.
ZT6K_EXPORT IMPORT_TABLE ImportTable = {{{0x0F, nullptr}, {0, nullptr}}};

ZT6K_EXPORT GAUGESLINKAGE Linkage = {
    0x13,
    module_init,
    module_deinit,
    0,
    0,
    0x900,
    {
#define ZT6K_LINK_yes(ident) &ident##_gauge,
#define ZT6K_LINK_no(ident)
#define GAUGE(built, ident, name, width_mm, step) ZT6K_LINK_##built(ident)
#include "module/gauge_list.inc"
#undef ZT6K_LINK_yes
#undef ZT6K_LINK_no
    },
};

} // extern "C"

namespace gauge {
namespace {
// The routines forward the first element of the first gauge in Linkage.
ELEMENT_HEADER* first_element() {
    GAUGEHDR* first = Linkage.gauge_table[0];
    return first && first->elements_list ? first->elements_list[0] : nullptr;
}
} // namespace

void standard_query() { host::element_list_service(host_slot::element_list_query, first_element()); }
void standard_install(uintptr_t arg) {
    host::element_list_service_arg(host_slot::element_list_install, first_element(), arg);
}
void standard_initialize() { host::element_list_service(host_slot::element_list_initialize, first_element()); }
void standard_update() { host::element_list_service(host_slot::element_list_update, first_element()); }
void standard_generate(uintptr_t arg) {
    host::element_list_service_arg(host_slot::element_list_generate, first_element(), arg);
}
void standard_draw() { host::element_list_service(host_slot::element_list_plot, first_element()); }
void standard_kill() { host::element_list_service(host_slot::element_list_kill, first_element()); }
} // namespace gauge
