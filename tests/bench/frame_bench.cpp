// What one frame costs: every gauge of the module installed, each updated and
// then drawn, beside the same host driving an empty gauge table of the same
// shape (the host's own cost) and a table of 222 empty gauges (the host's cost
// once the cockpit is complete), in both update policies. Each is printed in
// microseconds per frame beside the bare cost of calling as many empty
// callbacks as its frame calls.
//
// The tables take turns, repetition after repetition, and every figure is the
// median of its repetitions, so a slow spell of the machine falls on all of
// them alike. All three hosts are alive together and drive the one sound
// device the module's master gauge made: what the stand-in's sound clock
// costs is in every row and cancels in the ratio.
//
// After the timings, warm frames are counted for heap allocations; any
// allocation fails the run.
//
//   frame_bench [--quick] [--repetitions N] [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/panel_layout.h"
#include "tests/bench/alloc_counter.h"
#include "tests/bench/empty_gauge_table.h"
#include "tests/support/cockpit_names.h"

extern "C" IMPORT_TABLE ImportTable;
extern "C" GAUGESLINKAGE Linkage;

namespace {

using zt6k::Host;
using zt6k::UpdatePolicy;
using Clock = std::chrono::steady_clock;

constexpr int warm_frames = 60;
constexpr int counted_frames = 500;

struct Settings {
    int repetitions = 15;
    int frames = 2000; // per repetition and row
};

bool parse_settings(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            s.repetitions = 5;
            s.frames = 200;
        } else if ((a == "--repetitions" || a == "--frames") && i + 1 < argc) {
            const int v = std::atoi(argv[++i]);
            if (v < 1) return false;
            (a == "--frames" ? s.frames : s.repetitions) = v;
        } else {
            return false;
        }
    }
    return true;
}

// The names of every gauge the cockpit will have, for the table of 222.
std::vector<const char*> every_gauge_name() {
    std::vector<const char*> names;
    for (const zt6k::GaugePlacement& p : zt6k::default_panel_layout()) names.push_back(p.gauge);
    return names;
}

zt6k::bench::EmptyGaugeTable& empty_table() {
    static zt6k::bench::EmptyGaugeTable table(Linkage);
    return table;
}

zt6k::bench::EmptyGaugeTable& full_size_table() {
    static const std::vector<const char*> names = every_gauge_name();
    static zt6k::bench::EmptyGaugeTable table(Linkage, names);
    return table;
}

// Panel mode with every window of the layout open runs the same gauges as
// the other policy: the difference between the two is what the host spends
// deciding which gauges sit on an open window.
void open_every_window(Host& host) {
    for (const zt6k::GaugePlacement& p : zt6k::default_panel_layout()) host.open_window(p.window);
}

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
double microseconds_per_frame(Host& host, UpdatePolicy policy, int frames) {
    host.set_update_policy(policy);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        host.clear_key_events();
        host.run_frame();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

double microseconds_per_bare_pass(const zt6k::bench::EmptyGaugeTable& table, int passes) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < passes; ++i) table.call_every_callback();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / passes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

struct Row {
    const char* label;
    Host* host;
    const zt6k::bench::EmptyGaugeTable* callbacks; // the table whose callbacks the bare loop calls
    std::vector<double> every_installed, panel, bare;
};

void time_frames(const Settings& s) {
    // The module's host first: its master gauge makes the sound device the others drive too.
    auto module = std::make_unique<Host>();
    prepare(*module, &ImportTable, &Linkage);
    auto empty = std::make_unique<Host>();
    prepare(*empty, empty_table().import_table(), empty_table().linkage());
    auto full_size = std::make_unique<Host>();
    prepare(*full_size, full_size_table().import_table(), full_size_table().linkage());
    for (Host* h : {module.get(), empty.get(), full_size.get()}) open_every_window(*h);

    Row rows[] = {
        {"module", module.get(), &empty_table(), {}, {}, {}},
        {"empty table", empty.get(), &empty_table(), {}, {}, {}},
        {"222 empty gauges", full_size.get(), &full_size_table(), {}, {}, {}},
    };
    for (int r = 0; r < s.repetitions; ++r) {
        for (Row& row : rows) {
            row.every_installed.push_back(microseconds_per_frame(*row.host, UpdatePolicy::every_installed, s.frames));
            row.panel.push_back(microseconds_per_frame(*row.host, UpdatePolicy::panel, s.frames));
            row.bare.push_back(microseconds_per_bare_pass(*row.callbacks, s.frames));
        }
    }

    std::printf("microseconds per frame, median of %d interleaved repetitions of %d frames\n", s.repetitions,
                s.frames);
    std::printf("%-18s %6s %9s %15s %17s %14s\n", "table", "gauges", "callbacks", "every installed",
                "panel, all open", "bare callbacks");
    for (const Row& row : rows)
        std::printf("%-18s %6zu %9zu %15.3f %17.3f %14.3f\n", row.label, row.host->gauges().size(),
                    row.callbacks->callback_count(), median(row.every_installed), median(row.panel),
                    median(row.bare));
    const double empty_frame = median(rows[1].every_installed);
    if (empty_frame > 0)
        std::printf("module frame / empty-table frame: %.2f\n", median(rows[0].every_installed) / empty_frame);
}

// With `answers`, the host knows every name and expression; without, each is
// unknown to it.
uint64_t allocations_in_warm_frames(IMPORT_TABLE* import_table, GAUGESLINKAGE* linkage, UpdatePolicy policy,
                                    bool answers, bool every_window) {
    Host host;
    host.set_update_policy(policy);
    if (answers) {
        for (const char* name : cockpit_named_variables) host.define_named(name, 0.0);
        for (const char* expression : cockpit_calculator_expressions) host.set_calculator(expression, 0.0);
    }
    if (every_window) open_every_window(host);
    prepare(host, import_table, linkage);
    zt6k::bench::start_counting_allocations();
    for (int i = 0; i < counted_frames; ++i) {
        host.clear_key_events();
        host.run_frame();
    }
    return zt6k::bench::stop_counting_allocations();
}

bool warm_frames_allocate_nothing() {
    bool clean = true;
    struct Case {
        const char* table;
        zt6k::bench::EmptyGaugeTable* empty; // null: the module
        UpdatePolicy policy;
        bool answers;
        bool every_window;
        const char* conditions;
    } cases[] = {
        {"module", nullptr, UpdatePolicy::every_installed, false, false,
         "every installed gauge, named variables unknown"},
        {"module", nullptr, UpdatePolicy::panel, true, false, "panel windows, named variables known"},
        {"empty table", &empty_table(), UpdatePolicy::every_installed, false, false, "every installed gauge"},
        {"222 empty gauges", &full_size_table(), UpdatePolicy::panel, false, true, "panel windows, all open"},
    };
    for (const Case& c : cases) {
        IMPORT_TABLE* import_table = c.empty ? c.empty->import_table() : &ImportTable;
        GAUGESLINKAGE* linkage = c.empty ? c.empty->linkage() : &Linkage;
        const uint64_t n = allocations_in_warm_frames(import_table, linkage, c.policy, c.answers, c.every_window);
        std::printf("heap allocations in %d warm frames (%s; %s): %llu\n", counted_frames, c.table, c.conditions,
                    static_cast<unsigned long long>(n));
        if (n != 0) clean = false;
    }
    if (!clean) std::printf("FAILED: a warm frame must not allocate\n");
    return clean;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse_settings(argc, argv, settings)) {
        std::fprintf(stderr, "usage: frame_bench [--quick] [--repetitions N] [--frames N]\n");
        return 2;
    }
    time_frames(settings);
    return warm_frames_allocate_nothing() ? 0 : 1;
}
