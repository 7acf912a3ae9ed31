// The module's gauge table against the gauge list it must publish: names,
// widths and order, the header fields, element chains, hide bits and areas.
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <set>

#include "host/census.h"
#include "module/gauge_headers.h"
#include "tests/module/gauge_list_table.h"
#include "tests/support/test_bed.h"

namespace {

using zt6k::testing::TestBed;

// Help ids stand on the parent rectangle of these gauges and nowhere else.
const std::map<std::string, uint32_t> help_ids = {
    {"testgauge2k", 0xAA1A},
    {"vormelik oil_qtty_left_zt6k", 0xA41A},     {"vormelik oil_qtty_right_zt6k", 0xA41A},
    {"vormelik eng_rev_zt6k", 0xA44B},           {"vormelik surf_elev_zt6k", 0xAA37},
    {"vormelik surf_ail_zt6k", 0xAA37},          {"vormelik surf_rud_zt6k", 0xAA37},
    {"vormelik apsurf_rud_zt6k", 0xAA37},        {"vormelik apsurf_ail_zt6k", 0xAA37},
    {"vormelik apsurf_elev_zt6k", 0xAA37},       {"vormelik fdadi_zt6k", 0xAB0D},
    {"vormelik fdadimini_zt6k", 0xAB0D},         {"vormelik eng_n1_left_zt6k", 0xAB21},
    {"vormelik eng_n1_right_zt6k", 0xAB21},      {"vormelik eng_n2_left_zt6k", 0xAB22},
    {"vormelik eng_n2_right_zt6k", 0xAB22},      {"vormelik eng_temp_left_zt6k", 0xAB23},
    {"vormelik eng_temp_right_zt6k", 0xAB23},    {"vormelik fuel_qtty_main_left_zt6k", 0xAB26},
    {"vormelik fuel_qtty_main_right_zt6k", 0xAB26}, {"vormelik fuel_qtty_aux_left_zt6k", 0xAB26},
    {"vormelik fuel_qtty_aux_right_zt6k", 0xAB26},  {"vormelik fffu_1", 0xAB28},
    {"vormelik fffu_2", 0xAB28},                 {"vormelik gearind_zt6k", 0xAB31},
    {"vormelik fuel_press_zt6k", 0xAB4E},        {"vormelik oil_press_zt6k", 0xAB4E},
    {"vormelik oil_temp_left_zt6k", 0xAB4F},     {"vormelik oil_temp_right_zt6k", 0xAB4F},
    {"vormelik compass_zt6k", 0xAB77},
};

// Gauges whose header names no gauge callback.
const std::set<std::string> without_callback = {
    "vormelik elec_amp_batnorm_zt6k", "vormelik elec_amp_batstby_zt6k", "vormelik elec_amp_gen1_zt6k",
    "vormelik elec_amp_gen2_zt6k",    "vormelik elec_volt_dc_zt6k",     "vormelik elec_volt_ac_zt6k",
    "vormelik elec_volt_alt_zt6k",    "vormelik elec_ampvolt_line1_zt6k", "vormelik elec_ampvolt_line2_zt6k",
    "vormelik compass_zt6k",          "vormelik up2_vibr_zt6k",         "vormelik radios_hf_zt6k",
    "vormelik up3_light1_zt6k",       "vormelik up3_light2_zt6k",       "vormelik up3_light3_zt6k",
};

class ContractTest : public TestBed {
protected:
    // Reads the linkage afresh on each call, so the result describes the gauges as they stand at
    // that moment.
    std::vector<zt6k::GaugeCensus> census() { return zt6k::take_census(*host.linkage()); }
};

// Checks the fixed header values and both module entry points, then the import table as the host
// has filled it.
TEST_F(ContractTest, linkage_header_and_import_table) {
    const GAUGESLINKAGE& l = *host.linkage();
    EXPECT_EQ(l.module_id, 0x13u);
    EXPECT_EQ(l.flags, 0u);
    EXPECT_EQ(l.module_priority, 0u);
    EXPECT_EQ(l.module_version, 0x900u);
    ASSERT_NE(l.module_init, nullptr);
    ASSERT_NE(l.module_deinit, nullptr);
    // Called by hand, one after the other, to show that neither of them sends a key event.
    l.module_init();
    l.module_deinit();
    EXPECT_EQ(host.key_events().size(), 0u);

    const IMPORT_TABLE& t = *host.import_table();
    EXPECT_EQ(t.entries[0].id, 0x0Fu);
    EXPECT_EQ(t.entries[0].pointer, host.service_table()) << "the host writes its table into entry 1";
    // An entry with id 0 and a null pointer closes the table.
    EXPECT_EQ(t.entries[1].id, 0u);
    EXPECT_EQ(t.entries[1].pointer, nullptr);
}

TEST_F(ContractTest, the_module_gauge_list_is_the_cockpit_gauge_list) {
    // Stops the test if the lengths differ, since the loop uses one index for both arrays.
    ASSERT_EQ(std::size(gauge_list::all), std::size(full_gauge_list));
    for (size_t i = 0; i < std::size(full_gauge_list); ++i) {
        EXPECT_STREQ(gauge_list::all[i].name, full_gauge_list[i].name) << "position " << i;
        EXPECT_EQ(gauge_list::all[i].width_mm, full_gauge_list[i].width_mm) << full_gauge_list[i].name;
        // The step is checked only for being filled in; its text is not compared with anything.
        EXPECT_NE(std::string(gauge_list::all[i].step), "") << full_gauge_list[i].name;
    }
}

// Linkage holds exactly the gauges marked built, in list order, with the
// list's widths, and nothing after them.
TEST_F(ContractTest, linkage_holds_every_built_gauge_of_the_list_in_order) {
    const GAUGESLINKAGE& l = *host.linkage();
    // Counts built gauges only, so it falls behind the position in the list as soon as an entry
    // that is not built has been skipped.
    size_t slot = 0;
    for (const gauge_list::Entry& e : gauge_list::all) {
        if (!e.built) continue;
        // Keeps the last slot out of use, so that at least one null entry remains to end the
        // table.
        ASSERT_LT(slot, LINKAGE_GAUGE_SLOTS - 1);
        // Must stop the test on a null entry, because the next lines read the name and width
        // through it.
        ASSERT_NE(l.gauge_table[slot], nullptr) << e.name << " is marked built but missing from Linkage";
        EXPECT_STREQ(l.gauge_table[slot]->gauge_name, e.name) << "slot " << slot << " is out of order";
        EXPECT_EQ(l.gauge_table[slot]->size_x_mm, e.width_mm) << e.name;
        ++slot;
    }
    EXPECT_EQ(slot, gauge_list::built_count);
    EXPECT_STREQ(l.gauge_table[0]->gauge_name, "testgauge2k");
    // Starts at the first slot after the built gauges, so a stray entry behind the terminator is
    // found as well.
    for (size_t i = slot; i < LINKAGE_GAUGE_SLOTS; ++i) EXPECT_EQ(l.gauge_table[i], nullptr) << "slot " << i;
}

// Goes through every gauge of the census and names it in the trace, so that one failing gauge does
// not hide the others unless it has no elements at all.
TEST_F(ContractTest, every_header_is_complete_and_well_formed) {
    for (const zt6k::GaugeCensus& c : census()) {
        SCOPED_TRACE(c.name);
        GAUGEHDR* g = host.gauge(c.name);
        EXPECT_EQ(c.header_version, 800u);
        EXPECT_EQ(g->user_data, 0u);
        EXPECT_TRUE(c.standard_routines);
        EXPECT_TRUE(c.chain_well_formed);
        EXPECT_TRUE(c.rect_list_well_formed);
        // The set lists the exceptions and is checked both ways: a listed gauge that gains a
        // callback fails just like an unlisted one that lacks it.
        EXPECT_EQ(c.has_callback, without_callback.count(c.name) == 0);
        auto h = help_ids.find(c.name);
        // A gauge not in the map must carry help id 0, so a new help id has to be entered in the
        // map too.
        EXPECT_EQ(c.help_id, h == help_ids.end() ? 0u : h->second);
        // The background is the one static image and it is declared last.
        ASSERT_FALSE(c.elements.empty());
        EXPECT_EQ(std::count_if(c.elements.begin(), c.elements.end(),
                                [](auto& e) { return e.type == ELEMENT_STATIC_IMAGE; }),
                  1);
        // With the count of one above, this puts the only static image at the end of the list. The
        // check for an empty list has to come first, as back() on an empty vector is undefined.
        EXPECT_EQ(c.elements.back().type, ELEMENT_STATIC_IMAGE);
        // A string draws text and has no bitmap, so its resource id is all ones; other kinds must
        // name a resource from 256 to 4204.
        for (const auto& e : c.elements) {
            if (e.type == ELEMENT_STRING)
                EXPECT_EQ(e.resource_id, 0xFFFFFFFFu);
            else
                EXPECT_TRUE(e.resource_id >= 256 && e.resource_id <= 4204) << e.resource_id;
        }
        for (const auto& a : c.areas) {
            EXPECT_TRUE(a.has_callback);
            EXPECT_TRUE(a.cursor == -1 || a.cursor == 1 || a.cursor == 2 || a.cursor == 5);
            // The complete flag words are compared, not single bits, so a new combination of known
            // bits fails until it is added here.
            static const std::set<uint32_t> flags = {0x20000000, 0x20200000, 0x20400000, 0x400000, 0xA0400000};
            EXPECT_TRUE(flags.count(a.flags)) << std::hex << a.flags;
        }
    }
}

TEST_F(ContractTest, strings_carry_the_fixed_font_and_layout) {
    for (GAUGEHDR* g : host.gauges()) {
        for (unsigned i = 0; i < host.element_count(g->gauge_name); ++i) {
            ELEMENT_HEADER* e = host.element(g->gauge_name, i);
            // The cast below is valid only for string elements, so other kinds must be skipped
            // first.
            if (e->element_type != ELEMENT_STRING) continue;
            auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
            EXPECT_STREQ(s->font_name, "Courier New");
            EXPECT_EQ(s->font_weight, 400u);
            EXPECT_EQ(s->char_set, 1u);
            EXPECT_EQ(s->draw_text_flags, 37u);
        }
    }
}

TEST_F(ContractTest, only_the_contract_records_are_exported) {
    // RTLD_NOLOAD gives a handle only if the module is already in the process, so the symbols
    // examined are those of the copy in use and no second one is loaded.
    void* h = dlopen(ZT6K_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(dlsym(h, "ImportTable"), nullptr);
    EXPECT_NE(dlsym(h, "Linkage"), nullptr);
    // The resource directory, through which the platform finds the module's sounds.
    EXPECT_NE(dlsym(h, "ModuleResources"), nullptr);
    // Names used inside the module must stay invisible to dlsym; exporting one would make its
    // pointer non-null here.
    for (const char* internal : {"mv_tick_count", "debug_page", "elec_master_sw", "testgauge2k_gauge", "snd_click",
                                 "snd_device", "wav_CLICK"})
        EXPECT_EQ(dlsym(h, internal), nullptr) << internal;
    // Gives back only the reference taken by dlopen above; the module stays loaded for the bed.
    dlclose(h);
}

// Calls the seven routines of every gauge in a fixed order and compares the host's record of
// service calls with it. Whichever gauge is called, the element passed on is the first one of the
// first gauge.
TEST_F(ContractTest, standard_routines_forward_the_first_gauges_first_element) {
    ELEMENT_HEADER* first = host.gauge("testgauge2k")->elements_list[0];
    for (GAUGEHDR* g : host.gauges()) {
        g->query_routine();
        g->install_routine(7);
        g->initialize_routine();
        g->update_routine();
        g->generate_routine(9);
        g->draw_routine();
        g->kill_routine();
    }
    const auto& calls = host.element_service_calls();
    ASSERT_EQ(calls.size(), 7 * host.gauges().size());
    // Byte offsets in the service table divided by 4 to give slot numbers: 0x60 is slot 24 and
    // 0x7C is slot 31. The kill routine skips slot 30. The order must match the calls above.
    const size_t slots[] = {0x60 / 4, 0x64 / 4, 0x68 / 4, 0x6C / 4, 0x70 / 4, 0x74 / 4, 0x7C / 4};
    for (size_t i = 0; i < calls.size(); ++i) {
        // Each gauge adds seven calls in the same order, so call 9 is the third routine of the
        // second gauge and must use slot 0x68 / 4.
        EXPECT_EQ(calls[i].first, slots[i % 7]);
        EXPECT_EQ(calls[i].second, first);
    }
}

TEST_F(ContractTest, unknown_service_ids_change_nothing_and_runs_touch_only_the_hide_bit) {
    std::vector<uint32_t> before;
    // Collects the flags gauge by gauge and element by element, so the same index means the same
    // element in every snapshot.
    auto snapshot = [&] {
        std::vector<uint32_t> flags;
        for (GAUGEHDR* g : host.gauges())
            for (unsigned i = 0; i < host.element_count(g->gauge_name); ++i)
                flags.push_back(host.element(g->gauge_name, i)->image_flags);
        return flags;
    };
    before = snapshot();
    // These calls are made before anything is installed, and even the hide bit must stay as it
    // was.
    for (GAUGEHDR* g : host.gauges())
        for (uint32_t service : {0u, 1u, 3u, 7u, 13u, 0xFFFFFFFFu}) host.call_gauge(g->gauge_name, service, 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(host.key_events().empty());

    host.install_all();
    host.run_frames(5);
    std::vector<uint32_t> after = snapshot();
    // The loop below reads both vectors with one index, so a difference in length has to end the
    // test.
    ASSERT_EQ(after.size(), before.size());
    // Masks the hide bit on both sides, as gauges may show and hide elements while running; any
    // other bit that changed is an error.
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] & ~IMAGE_HIDDEN, before[i] & ~IMAGE_HIDDEN);
}

} // namespace
