// The radio boxes as a test sees them: a bed that reads drum positions, the
// CLICK sounds asked for and the events sent. The supply flags belong to the
// electrical network, so tests that need one set it directly.
#pragma once

#include <string>
#include <vector>

#include "host/variables.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace radio_bed {

namespace pf = platform_stand_in;

// A host variable's id by its catalogue name (black-box tests see no records).
using zt6k::var;

inline const std::string com1 = "vormelik radios_com1_zt6k";
inline const std::string com2 = "vormelik radios_com2_zt6k";
inline const std::string nav1 = "vormelik radios_nav1_zt6k";
inline const std::string nav2 = "vormelik radios_nav2_zt6k";
inline const std::string adf1 = "vormelik radios_adf1_zt6k";
inline const std::string adf2 = "vormelik radios_adf2_zt6k";
inline const std::string adf2_view = "vormelik toggle_radios2";
inline const std::string transponder = "vormelik radios_tsp_zt6k";
inline const std::string audio = "vormelik radios_sound_zt6k";
inline const std::string sound_master = "vormelik toggle_pan_tadg"; // creates the sound device

inline const char* const adf1_frequency = "(A:Adf active frequency:1,Kilohertz)";
inline const char* const adf2_frequency = "(A:Adf active frequency:2,Kilohertz)";

class RadioBed : public zt6k::testing::TestBed {
protected:
    // Strip position of each drum element [first, first + count) as last drawn.
    std::vector<double> drums(const std::string& g, unsigned count, unsigned first = 0) const {
        std::vector<double> out;
        for (unsigned i = first; i < first + count; ++i) out.push_back(value(g, i, 1));
        return out;
    }
    // Positions of one drum over the next `n` frames.
    std::vector<double> roll(const std::string& g, unsigned drum, int n) {
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(value(g, drum, 1));
        }
        return out;
    }
    // Ids and values of the key events sent since the last call.
    std::vector<std::pair<uint32_t, uint32_t>> sent() {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const zt6k::KeyEventRecord& r : host.key_events()) out.emplace_back(r.id, r.value);
        host.clear_key_events();
        return out;
    }
    // CLICK sounds asked for since the last call (needs the sound master installed).
    size_t clicks() {
        size_t n = 0;
        for (const pf::Call& c : pf::calls()) n += c.operation == "play" && c.subject == "CLICK";
        pf::clear_calls();
        return n;
    }
    void with_sounds() {
        ASSERT_TRUE(install(sound_master));
        if (!pf::buffer("CLICK")) GTEST_SKIP() << "the sound set did not load: no sound device";
        frames(1);
        pf::clear_calls();
    }
};

using Sent = std::vector<std::pair<uint32_t, uint32_t>>;

} // namespace radio_bed
