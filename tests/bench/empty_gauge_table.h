// A gauge table with the shape of a real one and none of its work: the same
// gauges by name, each with elements of the same kinds, the same variable
// sources and the same number of callbacks, every callback empty. Driving it
// measures what the host itself spends on a frame.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "module/gauge_builder.h"
#include "contract/gauge_contract.h"

namespace zt6k::bench {

class EmptyGaugeTable {
public:
    explicit EmptyGaugeTable(const GAUGESLINKAGE& real);
    EmptyGaugeTable(const EmptyGaugeTable&) = delete;
    EmptyGaugeTable& operator=(const EmptyGaugeTable&) = delete;

    GAUGESLINKAGE* linkage() { return &linkage_; }
    IMPORT_TABLE* import_table() { return &import_table_; }

private:
    struct Gauge {
        GAUGEHDR header{};
        std::vector<gauge::AnyElement> elements;                 // declaration order
        std::vector<std::array<ELEMENT_HEADER*, 2>> links;       // each element's next-list
        std::array<ELEMENT_HEADER*, 2> root{nullptr, nullptr};   // the last declared element
    };
    std::vector<std::unique_ptr<Gauge>> gauges_;
    GAUGESLINKAGE linkage_{};
    IMPORT_TABLE import_table_{{{0x0F, nullptr}, {0, nullptr}}};
};

// The callbacks a frame reaches in a gauge table: gauge callbacks and element callbacks.
size_t frame_callback_count(const GAUGESLINKAGE& linkage);

} // namespace zt6k::bench
