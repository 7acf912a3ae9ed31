// The sound engine's life as the host sees it through the platform device:
// the 23 sounds loaded with their formats and volumes when the master gauge is
// installed, released in reverse order when it is removed, and every failure
// on the way (no device, a missing resource with or without a file, an
// unreadable file, a buffer that cannot be made or filled) leaving that sound
// silent and the rest working.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contract/gauge_contract.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace {

namespace pf = platform_stand_in;
using zt6k::testing::TestBed;

// Install, removal and direct service calls must use the same string, since the host finds the
// gauge by it.
const std::string master = "vormelik toggle_pan_tadg";

struct Expected {
    const char* name;
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    // The engine accepts -10000 to 0, so AIRBRAKESSND starts at the very bottom and the three ELEC
    // sounds at the top.
    int32_t volume;
};

// In load order, with the format of each recording and the volume it gets at install.
const Expected sounds[] = {
    {"CLICK", 22050, 1, 16, -2000},         {"HI", 22050, 1, 16, -2600},
    {"LO", 22050, 1, 16, -2600},            {"GONGMONO", 44100, 2, 16, -1500},
    {"KLAXONCONT", 24000, 1, 16, -800},     {"SONNERIE", 44100, 2, 16, -1500},
    {"BRAKESSND", 22050, 1, 8, -1500},      {"CRECELLE", 22050, 1, 16, -1500},
    {"KLAXONGEAR", 22050, 1, 16, -1500},    {"CACHEMETAL", 44100, 1, 16, -1000},
    {"V80KTS", 11025, 1, 8, -1000},         {"V1KTS", 11025, 1, 8, -1000},
    {"VRKTS", 11025, 1, 8, -1000},          {"AIRCOND", 48000, 2, 16, -1000},
    {"AIRCONDENT", 48000, 2, 16, -1000},    {"AIRCONDSORT", 48000, 2, 16, -1000},
    {"GPWSGLIDESLOPE", 11025, 1, 8, -1000}, {"GPWSPULLUP", 11025, 1, 8, -1000},
    {"ALTRE", 11025, 1, 8, -1000},          {"ELECMID", 44100, 2, 16, 0},
    {"ELECENT", 44100, 2, 16, 0},           {"ELECSORT", 44100, 2, 16, 0},
    {"AIRBRAKESSND", 44100, 2, 16, -10000},
};

// Stream buffer iterators take the bytes raw, without skipping whitespace. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a committed recording: what a buffer must hold once filled.
std::vector<uint8_t> committed_samples(const std::string& name) {
    const std::vector<uint8_t> wav = read_file(std::string(ZT6K_SOURCE_DIR) + "/resources/sounds/" + name + ".wav");
    // Starts behind the 12-byte RIFF header and goes on while a whole 8-byte chunk header is left
    // to read.
    for (size_t at = 12; at + 8 <= wav.size();) {
        // The top byte is made unsigned before the shift, because a value of 128 or more shifted
        // by 24 does not fit a signed int.
        const uint32_t size = wav[at + 4] | wav[at + 5] << 8 | wav[at + 6] << 16 | uint32_t(wav[at + 7]) << 24;
        if (std::equal(wav.begin() + at, wav.begin() + at + 4, "data"))
            return {wav.begin() + at + 8, wav.begin() + at + 8 + size};
        // Steps over header, body and the pad byte of an odd body: a size of 7 advances by 8 + 7 +
        // 1 = 16.
        at += 8 + size + (size & 1);
    }
    // Without a data chunk the result is empty, which then fails the comparison with a filled
    // buffer.
    return {};
}

// A PCM WAV image: 16-byte "fmt " chunk, then the samples.
std::vector<uint8_t> wav_image(uint32_t rate, uint16_t channels, uint16_t bits, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> out;
    // Takes a 32-bit value and keeps the low 16 bits, so that u32 below can be built from two
    // calls, low half first.
    auto u16 = [&](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const uint16_t block = uint16_t(channels * bits / 8);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // 36 is what follows the length word before the samples: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header.
    u32(uint32_t(36 + samples.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    // No pad byte is written after the samples, so callers pass an even number of bytes; here they
    // use 2000 and 500.
    u32(uint32_t(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// A bare name lands in the current directory, so in_scratch_directory() has to be called first.
void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

size_t count_calls(const std::string& operation) {
    return std::count_if(pf::calls().begin(), pf::calls().end(),
                         [&](const pf::Call& c) { return c.operation == operation; });
}

// Keeps the order of the log, so comparing the result with a list checks order, names and number
// of calls at once.
std::vector<std::string> subjects_of(const std::string& operation) {
    std::vector<std::string> out;
    for (const pf::Call& c : pf::calls())
        if (c.operation == operation) out.push_back(c.subject);
    return out;
}

std::vector<std::string> load_order() {
    std::vector<std::string> out;
    for (const Expected& e : sounds) out.push_back(e.name);
    return out;
}

// Lists the buffers that exist now, whereas subjects_of tells what was asked for, including calls
// that failed.
std::vector<std::string> live_names() {
    std::vector<std::string> out;
    for (const pf::BufferState& b : pf::buffers()) out.push_back(b.name);
    return out;
}

class SoundEngine : public TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        pf::reset();
    }
    void TearDown() override {
        // Empty unless the test moved to its own directory. The old directory is restored before
        // the scratch one is deleted, so the process is not left in a directory that is gone.
        if (!scratch.empty()) {
            chdir(previous_dir.c_str());
            std::filesystem::remove_all(scratch);
        }
        // Also drops the failures a test has arranged, such as hidden resources, so they do not
        // reach the next test.
        pf::reset();
    }
    // Runs the test in a directory of its own, where a sound may be found as a file.
    void in_scratch_directory() {
        // Has to be read before the chdir, since TearDown goes back to it.
        previous_dir = std::filesystem::current_path().string();
        char tmpl[] = "/tmp/zt6k-sound-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        // Set before the chdir, so that TearDown removes the directory even if entering it fails.
        scratch = tmpl;
        ASSERT_EQ(chdir(scratch.c_str()), 0);
    }
    std::string scratch, previous_dir;
};

TEST_F(SoundEngine, install_loads_the_23_sounds_in_order_with_their_formats_and_volumes) {
    ASSERT_TRUE(install(master));
    const auto live = pf::buffers();
    // Stops the test on a wrong count, because the loop indexes both lists with the same i.
    ASSERT_EQ(live.size(), std::size(sounds));
    for (size_t i = 0; i < live.size(); ++i) {
        const Expected& e = sounds[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(live[i].name, e.name);
        EXPECT_EQ(live[i].format.format_tag, 1u);
        EXPECT_EQ(live[i].format.samples_per_sec, e.rate);
        EXPECT_EQ(live[i].format.channels, e.channels);
        EXPECT_EQ(live[i].format.bits_per_sample, e.bits);
        // Each sound is made with the same flags, whatever its format.
        EXPECT_EQ(live[i].flags, 0x100E2u);
        EXPECT_EQ(live[i].volume, e.volume);
        EXPECT_FALSE(live[i].playing);
        EXPECT_EQ(pf::buffer_contents(live[i].serial), committed_samples(e.name));
    }
    // Every sound is made before any volume is set, both in load order.
    const auto& log = pf::calls();
    auto first_volume = std::find_if(log.begin(), log.end(), [](auto& c) { return c.operation == "set_volume"; });
    // The search runs backwards, and base() of a reverse iterator points one past the element
    // found. With the last creation at index k the left side below is k + 1, so less-or-equal
    // means that it comes before the first volume.
    auto last_buffer = std::find_if(log.rbegin(), log.rend(), [](auto& c) { return c.operation == "create_buffer"; });
    EXPECT_LE(last_buffer.base() - log.begin(), first_volume - log.begin());
    EXPECT_EQ(subjects_of("set_volume"), load_order());
    EXPECT_EQ(subjects_of("create_buffer"), load_order());
}

TEST_F(SoundEngine, the_device_is_made_on_the_active_window_at_normal_level_before_any_sound) {
    // Set before the install, because the window is asked for while the device is being made.
    pf::set_active_window(0x5150);
    ASSERT_TRUE(install(master));
    EXPECT_EQ(pf::live_devices(), 1u);
    EXPECT_EQ(pf::cooperative_level(), 1u);
    EXPECT_EQ(pf::cooperative_window(), 0x5150u);
    const auto& log = pf::calls();
    // Guards the three indexed reads below against a shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].operation, "create_device");
    EXPECT_EQ(log[1].operation, "active_window");
    EXPECT_EQ(log[2].operation, "set_cooperative_level");
    EXPECT_EQ(log[2].result, 0);
}

TEST_F(SoundEngine, removal_releases_the_sounds_in_reverse_order_then_the_device) {
    ASSERT_TRUE(install(master));
    // Drops the calls of the install, so the log that follows belongs to the removal.
    pf::clear_calls();
    ASSERT_TRUE(host.remove(master));
    std::vector<std::string> reversed = load_order();
    std::reverse(reversed.begin(), reversed.end());
    // Equality also proves that no sound is released twice and none is left out.
    EXPECT_EQ(subjects_of("release_buffer"), reversed);
    ASSERT_FALSE(pf::calls().empty());
    EXPECT_EQ(pf::calls().back().operation, "release_device");
    for (const pf::Call& c : pf::calls()) EXPECT_EQ(c.result, 0) << c.operation << " " << c.subject;
    EXPECT_TRUE(pf::buffers().empty());
    EXPECT_EQ(pf::live_devices(), 0u);
}

TEST_F(SoundEngine, a_second_install_releases_what_it_holds_before_loading_again) {
    ASSERT_TRUE(install(master));
    pf::clear_calls();
    // Calls the gauge directly with the install service while it is still installed, so the module
    // has to notice that it already holds sounds and a device.
    host.call_gauge(master, PANEL_SERVICE_PRE_INSTALL, host.instance_handle());
    EXPECT_EQ(pf::live_devices(), 1u);
    EXPECT_EQ(live_names(), load_order());
    // All 23 and the old device go before the new device is made.
    const auto& log = pf::calls();
    auto created = std::find_if(log.begin(), log.end(), [](auto& c) { return c.operation == "create_device"; });
    ASSERT_NE(created, log.end());
    // The part of the log ahead of the new device, so releases made after its creation would not
    // count.
    const std::vector<pf::Call> before(log.begin(), created);
    EXPECT_EQ(std::count_if(before.begin(), before.end(), [](auto& c) { return c.operation == "release_buffer"; }),
              23);
    EXPECT_EQ(before.back().operation, "release_device");
    // Removing it afterwards releases each sound exactly once more, all accepted.
    pf::clear_calls();
    host.remove(master);
    // Would be more than 23 if handles from the first install were still kept, and a stale one
    // would be refused with a non-zero result.
    EXPECT_EQ(count_calls("release_buffer"), 23u);
    for (const pf::Call& c : pf::calls()) EXPECT_EQ(c.result, 0) << c.operation << " " << c.subject;
}

TEST_F(SoundEngine, without_a_device_nothing_is_loaded_and_the_gauge_runs_on_in_silence) {
    // Has to be arranged before the install, which is when the device is created.
    pf::fail_device_creation(true);
    ASSERT_TRUE(install(master));
    EXPECT_EQ(pf::live_devices(), 0u);
    EXPECT_TRUE(pf::buffers().empty());
    // The only call is the failed creation: no level, no resource looked for, no volume.
    ASSERT_EQ(pf::calls().size(), 1u);
    EXPECT_EQ(pf::calls()[0].operation, "create_device");
    EXPECT_NE(pf::calls()[0].result, 0);

    frames(5);
    // Still the one call from the install: five frames of gauge work reach no device, because the
    // sound handles are null.
    EXPECT_EQ(pf::calls().size(), 1u);
    ASSERT_TRUE(host.remove(master));
    // Removal has nothing to give back, and must not try to release a device that was never made.
    EXPECT_EQ(count_calls("release_buffer"), 0u);
    EXPECT_EQ(count_calls("release_device"), 0u);
}

TEST_F(SoundEngine, a_missing_resource_is_read_from_a_file_of_the_same_name) {
    in_scratch_directory();
    std::vector<uint8_t> samples(2000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 7);
    // The file uses 8000 Hz and 8 bits where the recording of HI has 22050 Hz and 16 bits, so the
    // checks below show which source was read. The name has no extension.
    write("HI", wav_image(8000, 1, 8, samples));
    pf::hide_resource("HI");
    ASSERT_TRUE(install(master));

    const auto hi = pf::buffer("HI");
    ASSERT_TRUE(hi);
    EXPECT_EQ(hi->format.samples_per_sec, 8000u);
    EXPECT_EQ(hi->format.bits_per_sample, 8u);
    // The volume belongs to the sound and not to its source, so it is the same as for the
    // resource.
    EXPECT_EQ(hi->volume, -2600);
    EXPECT_EQ(pf::buffer_contents(hi->serial), samples);
    // The sound read from a file keeps its place in the load order.
    EXPECT_EQ(live_names(), load_order());
    // The file, its mapping and its view are all given back.
    EXPECT_EQ(pf::open_files(), 0u);
    EXPECT_EQ(pf::open_mappings(), 0u);
    EXPECT_EQ(pf::open_views(), 0u);
}

TEST_F(SoundEngine, a_sound_that_cannot_be_loaded_is_silent_and_the_others_load) {
    struct Case {
        const char* what;
        const char* sound;
        // A plain function pointer, so the arranging lambdas cannot capture anything.
        void (*arrange)(SoundEngine&);
    };
    const Case cases[] = {
        {"resource missing, no file", "GONGMONO", [](SoundEngine&) { pf::hide_resource("GONGMONO"); }},
        {"resource missing, file truncated", "ALTRE",
         [](SoundEngine&) {
             pf::hide_resource("ALTRE");
             std::vector<uint8_t> image = wav_image(11025, 1, 8, std::vector<uint8_t>(500, 128));
             // The image shrinks from 544 to 444 bytes while its data header still claims 500
             // samples.
             image.resize(image.size() - 100); // the data chunk runs past the end of the file
             write("ALTRE", image);
         }},
        {"resource missing, empty file", "LO",
         [](SoundEngine&) {
             pf::hide_resource("LO");
             write("LO", {});
         }},
        {"buffer cannot be made", "SONNERIE", [](SoundEngine&) { pf::fail_buffer_creation("SONNERIE"); }},
        {"buffer cannot be filled", "CRECELLE", [](SoundEngine&) { pf::fail_lock("CRECELLE"); }},
    };
    // Entered once for the whole loop, so files from earlier cases stay in the directory.
    in_scratch_directory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the failure of the case before; otherwise its sound would be missing from the
        // list of this one too.
        pf::reset();
        c.arrange(*this);
        ASSERT_TRUE(install(master));
        std::vector<std::string> expected = load_order();
        // The name in the case must appear in the sounds table: find would otherwise return end,
        // which erase does not accept.
        expected.erase(std::find(expected.begin(), expected.end(), c.sound));
        EXPECT_EQ(live_names(), expected);
        // No volume for the missing sound; every live buffer got exactly one.
        EXPECT_EQ(subjects_of("set_volume"), expected);
        EXPECT_EQ(pf::open_files() + pf::open_mappings() + pf::open_views(), 0u);
        // Lets the gauges run with one null handle before the removal is checked.
        frames(2);
        pf::clear_calls();
        ASSERT_TRUE(host.remove(master));
        std::reverse(expected.begin(), expected.end());
        // 22 releases, still in reverse order: the sound that failed leaves a gap and no call.
        EXPECT_EQ(subjects_of("release_buffer"), expected);
        EXPECT_TRUE(pf::buffers().empty());
    }
}

TEST_F(SoundEngine, a_buffer_whose_lock_comes_in_two_regions_is_filled_whole) {
    // 1001 is odd and so falls inside a 16-bit sample. Filling has to carry on in the second
    // region at exactly the byte where the first one ended, without rounding to whole samples.
    pf::split_locks_at(1001);
    ASSERT_TRUE(install(master));
    // One mono sound of 16 bits, one mono of 8 bits and one stereo of 16 bits, so the frame sizes
    // are 2, 1 and 4 bytes.
    for (const char* name : {"CLICK", "BRAKESSND", "GONGMONO"}) {
        const auto b = pf::buffer(name);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(pf::buffer_contents(b->serial), committed_samples(name)) << name;
    }
}

} // namespace
