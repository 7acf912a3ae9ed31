// A gauge table with the shape of a real one and none of its work: gauges
// with elements of the same kinds, the same variable sources and the same
// number of callbacks, every callback empty. Driving it measures what the
// host itself spends on a frame.
//
// Built from the real table it mirrors it gauge for gauge. Built with a list
// of names it holds one gauge per name, the k-th taking the shape of the real
// table's gauge k modulo its size: a table as large as the finished cockpit
// before the cockpit is finished.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "contract/gauge_contract.h"
#include "module/gauge_builder.h"

namespace zt6k::bench {

class EmptyGaugeTable {
public:
    explicit EmptyGaugeTable(const GAUGESLINKAGE& real);
    EmptyGaugeTable(const GAUGESLINKAGE& shapes, std::span<const char* const> names);
    EmptyGaugeTable(const EmptyGaugeTable&) = delete;
    EmptyGaugeTable& operator=(const EmptyGaugeTable&) = delete;

    GAUGESLINKAGE* linkage() { return &linkage_; }
    IMPORT_TABLE* import_table() { return &import_table_; }
    size_t gauge_count() const { return gauges_.size(); }

    // Every gauge and element callback of the table, called once each in a
    // bare loop: what a frame's callbacks cost with no host around them.
    size_t callback_count() const { return gauge_calls_.size() + element_calls_.size(); }
    void call_every_callback() const;

private:
    using AnyElement = gauge::AnyElement;
    struct Gauge {
        GAUGEHDR header{};
        std::vector<AnyElement> elements;                      // declaration order
        std::vector<std::array<ELEMENT_HEADER*, 2>> links;     // each element's next-list
        std::array<ELEMENT_HEADER*, 2> root{nullptr, nullptr}; // the last declared element
    };
    static std::vector<ElementCallback*> callback_slots(AnyElement& e);
    void copy_module_fields(const GAUGESLINKAGE& real);
    void add_gauge(const GAUGEHDR& shape, const char* name);

    std::vector<std::unique_ptr<Gauge>> gauges_;
    std::vector<std::pair<GAUGEHDR*, GaugeCallback>> gauge_calls_;
    std::vector<std::pair<ELEMENT_HEADER*, ElementCallback>> element_calls_;
    GAUGESLINKAGE linkage_{};
    IMPORT_TABLE import_table_{{{0x0F, nullptr}, {0, nullptr}}};
};

} // namespace zt6k::bench
