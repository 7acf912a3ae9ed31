// The host-variable store as lookup_var shows it to the module: doubles as
// doubles, integer-coded ids in the low half with noise in the high half, the
// previous value kept, ids outside the catalogue supplied once written, and a
// record's link to its entry surviving whatever is written after it.
#include <gtest/gtest.h>

#include <cstring>

#include "contract/host_var_ids.h"
#include "host/variables.h"

namespace {

using zt6k::VariableStore;

constexpr uint32_t com1_bcd = 23; // integer-coded
constexpr uint32_t tick_count = 1;
// Kept below 100000, where the link test starts writing its extra ids, so that loop never touches
// this entry.
constexpr uint32_t outside_catalogue = 99999;

// Everything but the id starts at zero, the link included, so the first refresh has to find the
// entry by its id.
MODULE_VAR record(uint32_t id) {
    MODULE_VAR v{};
    v.id = id;
    return v;
}

TEST(VariableStore, lookup_fills_the_record_by_the_ids_coding) {
    VariableStore vars;
    ASSERT_TRUE(vars.integer_coded(com1_bcd));
    ASSERT_FALSE(vars.integer_coded(tick_count));
    struct Case {
        uint32_t id;
        double written;
        bool integer;
        // Only the low 32 bits are compared with this. -7.9 becomes -7, cut toward zero where
        // rounding down would give -8, and 1e12 stops at the largest 32-bit integer.
        int32_t low;     // integer-coded: the low half
        double as_double; // doubles: the value
    } cases[] = {
        {com1_bcd, 0x1234, true, 0x1234, 0},
        {com1_bcd, -7.9, true, -7, 0},       // truncated
        {com1_bcd, 1e12, true, 2147483647, 0}, // saturated
        {tick_count, 17.25, false, 0, 17.25},
        {outside_catalogue, -3.5, false, 0, -3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        vars.set(c.id, c.written);
        MODULE_VAR v = record(c.id);
        // A marker none of the cases writes, so finding it in the previous value proves that
        // refresh moved it there before storing the new one.
        v.value.d = 42.0;
        ASSERT_TRUE(vars.refresh(v));
        EXPECT_EQ(v.previous.d, 42.0) << "the value before the lookup is kept";
        EXPECT_EQ(v.host_type, c.integer ? 1u : 2u);
        if (c.integer) {
            EXPECT_EQ(static_cast<int32_t>(v.value.bits & 0xFFFFFFFFu), c.low);
            // The high half depends on the id alone, so it is the same for all three values
            // written to the integer-coded id.
            EXPECT_EQ(static_cast<uint32_t>(v.value.bits >> 32), zt6k::integer_noise(c.id));
            EXPECT_NE(v.value.bits >> 32, 0u) << "a reader taking it as a double sees nonsense";
        } else {
            EXPECT_EQ(v.value.d, c.as_double);
        }
    }
}

TEST(VariableStore, an_id_outside_the_catalogue_is_unknown_until_written) {
    VariableStore vars;
    MODULE_VAR v = record(outside_catalogue);
    v.value.d = 5.0;
    EXPECT_FALSE(vars.supplied(outside_catalogue));
    EXPECT_FALSE(vars.refresh(v));
    // The second failed lookup is deliberate: the list of unknown ids must still hold one entry.
    EXPECT_FALSE(vars.refresh(v));
    EXPECT_EQ(v.value.d, 5.0) << "an unsupplied id leaves the record as it is";
    ASSERT_EQ(vars.unknown_lookups().size(), 1u) << "noted once";

    vars.pin(outside_catalogue, 2.0);
    // The pin holds against the simulation's write, so the value stays 2.0 and this 9.0 is
    // dropped. That is why it is written again after the unpin.
    vars.sim_set(outside_catalogue, 9.0);
    EXPECT_TRUE(vars.supplied(outside_catalogue));
    EXPECT_TRUE(vars.refresh(v));
    EXPECT_EQ(v.value.d, 2.0) << "pinned outside the catalogue as inside it";
    vars.unpin(outside_catalogue);
    vars.sim_set(outside_catalogue, 9.0);
    EXPECT_EQ(vars.get(outside_catalogue), 9.0);
}

TEST(VariableStore, a_records_link_to_its_entry_survives_later_writes) {
    VariableStore vars;
    MODULE_VAR inside = record(tick_count), outside = record(outside_catalogue);
    vars.set(outside_catalogue, 1.0);
    ASSERT_TRUE(vars.refresh(inside));
    ASSERT_TRUE(vars.refresh(outside));
    // Refresh fills in the link, so the addresses can be taken only after both records have been
    // looked up once.
    void* const inside_link = inside.host_link;
    void* const outside_link = outside.host_link;
    // Five hundred new entries force the store to grow. Storage that moves its entries while
    // growing would leave the links held by records dangling.
    for (uint32_t id = 100000; id < 100500; ++id) vars.set(id, id);
    // Writing the catalogued ids as well checks that overwriting an entry keeps it in place.
    for (const HostVarInfo& c : host_var_catalogue) vars.set(c.id, 1.0);
    ASSERT_TRUE(vars.refresh(inside));
    ASSERT_TRUE(vars.refresh(outside));
    EXPECT_EQ(inside.host_link, inside_link);
    EXPECT_EQ(outside.host_link, outside_link);
}

} // namespace
