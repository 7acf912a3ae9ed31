// What one frame costs: every gauge of the module installed, each updated and
// then drawn, beside the same host driving an empty gauge table of the same
// shape. The ratio of the two is the module's own share. After the timings,
// warm frames are counted for heap allocations in both update policies; any
// allocation fails the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/bench/alloc_counter.h"
#include "tests/support/cockpit_names.h"
#include "tests/bench/empty_gauge_table.h"
#include "host/host.h"

extern "C" IMPORT_TABLE ImportTable;
extern "C" GAUGESLINKAGE Linkage;

namespace {

using zt6k::Host;
using zt6k::UpdatePolicy;

constexpr int warm_frames = 60;
constexpr int counted_frames = 500;

void prepare(Host& host, IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage) {
    host.load_image(import_table, linkage);
    host.install_all();
    for (int i = 0; i < warm_frames; ++i) {
        host.clear_key_events();
        host.run_frame();
    }
}

// The key-event log is the host's record for tests, and grows without end;
// clearing it keeps its capacity, so the frames measured here are the frames
// of a host that keeps no history.
void run_frames(benchmark::State& state, IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage) {
    Host host;
    prepare(host, import_table, linkage);
    for (auto _ : state) {
        host.clear_key_events();
        host.run_frame();
    }
    state.counters["gauges"] = static_cast<double>(host.gauges().size());
    state.counters["callbacks"] = static_cast<double>(zt6k::bench::frame_callback_count(*linkage));
}

zt6k::bench::EmptyGaugeTable& empty_table() {
    static zt6k::bench::EmptyGaugeTable table(Linkage);
    return table;
}

void module_frame(benchmark::State& state) { run_frames(state, &ImportTable, &Linkage); }
void host_frame(benchmark::State& state) { run_frames(state, empty_table().import_table(), empty_table().linkage()); }

BENCHMARK(module_frame);
BENCHMARK(host_frame);

// Console output, keeping each benchmark's time per frame for the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) seconds_per_frame[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds_per_frame;
};

constexpr auto& named_variables = cockpit_named_variables;
constexpr auto& calculator_expressions = cockpit_calculator_expressions;

// With `answers`, the host knows every name and expression; without, each is
// unknown to it.
uint64_t allocations_in_warm_frames(IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage, UpdatePolicy policy,
                                    bool answers) {
    Host host;
    host.set_update_policy(policy);
    if (answers) {
        for (const char* name : named_variables) host.define_named(name, 0.0);
        for (const char* expression : calculator_expressions) host.set_calculator(expression, 0.0);
    }
    prepare(host, import_table, linkage);
    zt6k::bench::start_counting_allocations();
    for (int i = 0; i < counted_frames; ++i) {
        host.clear_key_events();
        host.run_frame();
    }
    return zt6k::bench::stop_counting_allocations();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.seconds_per_frame;
    if (t.count("module_frame") && t.count("host_frame") && t.at("host_frame") > 0)
        std::printf("module frame / empty-table frame: %.2f\n", t.at("module_frame") / t.at("host_frame"));

    bool clean = true;
    struct Case {
        const char* table;
        IMPORT_TABLE* import_table;
        GAUGESLINKAGE* linkage;
        UpdatePolicy policy;
        bool answers;
        const char* conditions;
    } cases[] = {
        {"module", &ImportTable, &Linkage, UpdatePolicy::every_installed, false,
         "every installed gauge, named variables unknown"},
        {"module", &ImportTable, &Linkage, UpdatePolicy::panel, true, "panel windows, named variables known"},
        {"empty table", empty_table().import_table(), empty_table().linkage(), UpdatePolicy::every_installed, false,
         "every installed gauge"},
    };
    for (const Case& c : cases) {
        const uint64_t n = allocations_in_warm_frames(c.import_table, c.linkage, c.policy, c.answers);
        std::printf("heap allocations in %d warm frames (%s; %s): %llu\n", counted_frames, c.table, c.conditions,
                    static_cast<unsigned long long>(n));
        if (n != 0) clean = false;
    }
    if (!clean) std::printf("FAILED: a warm frame must not allocate\n");
    return clean ? 0 : 1;
}
