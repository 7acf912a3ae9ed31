// The test bed: a stand-in host with the module loaded, and the small verbs a
// test needs to drive it. Black-box by default (the real shared module);
// white-box tests (ZT6K_WHITEBOX) run the module image linked into the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "host/models/engines.h"

#ifdef ZT6K_WHITEBOX
#include "contract/gauge_contract.h"
extern "C" IMPORT_TABLE ImportTable;
extern "C" GAUGESLINKAGE Linkage;
#endif

namespace zt6k::testing {

class TestBed : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef ZT6K_WHITEBOX
        host.load_image(&ImportTable, &Linkage);
#else
        ASSERT_TRUE(host.load_shared(ZT6K_MODULE_PATH)) << host.error();
#endif
    }

    void set(uint32_t id, double v) { host.vars().set(id, v); }
    void set_int(uint32_t id, int32_t v) { host.vars().set_int(id, v); }
    bool install(const std::string& g) { return host.install(g); }
    void frames(int n) { host.run_frames(n); }
    std::optional<int32_t> click(const std::string& g, unsigned area) { return host.click(g, area); }
    size_t events(uint32_t id) const { return host.count_key_events(id); }
    bool shown(const std::string& g, unsigned i) const { return host.visible(g, i); }
    double value(const std::string& g, unsigned i, int which = 0) const { return host.value(g, i, which); }
    std::string text(const std::string& g, unsigned i) const { return host.text(g, i); }
    // The host's engine model is on in every host; a test that sets engine values exactly switches it off.
    void engine_model(bool on) { zt6k::set_engine_model(host, on); }

    Host host;
};

} // namespace zt6k::testing
