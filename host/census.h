// A walk over the module's gauge table, as a panel author would inspect it:
// every gauge with its width, elements and mouse areas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contract/gauge_contract.h"

namespace zt6k {

struct AreaCensus {
    int32_t x, y, width, height, cursor;
    uint32_t flags;
    bool has_callback;
};

struct ElementCensus {
    uint32_t type;
    uint32_t resource_id;
    uint32_t image_flags;
    bool has_callback; // every callback slot of its kind is filled
};

struct GaugeCensus {
    size_t position;
    std::string name;
    uint32_t width_mm;
    uint32_t header_version;
    bool has_callback;
    bool standard_routines; // all seven present
    uint32_t help_id;
    std::string tooltip;
    std::vector<ElementCensus> elements; // declaration order
    std::vector<AreaCensus> areas;       // child areas, declaration order
    bool rect_list_well_formed;          // parent, [tooltip], children, end of parent, end of list
    bool chain_well_formed;              // every element points back at this header, chain ends at the first
};

std::vector<GaugeCensus> take_census(const GAUGESLINKAGE& linkage);
std::string format_census(const std::vector<GaugeCensus>& census);
const char* element_kind_name(uint32_t type);

} // namespace zt6k
