// The stand-in platform on its own: the sound device's rules (what a buffer
// can be made from, how locks come back, how buffers play on emulated time,
// which handles it refuses), resources found through a module's loader handle,
// and read-only file mappings.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/stand_in.h"

namespace {

namespace pf = platform_stand_in;

// Derives the dependent fields so that a format is consistent unless a test spoils it. Stereo
// 16-bit at 44100 Hz gives a block of 2 * 16 / 8 = 4 bytes and 176400 bytes per second. Format tag
// 1 is PCM.
WaveFormat pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint16_t block = uint16_t(channels * bits / 8);
    return WaveFormat{1, channels, rate, rate * block, block, bits, 0};
}

// Gives each test a fresh device and releases what the test leaves. A test that releases a buffer
// or the device itself must clear made or set device to null, so that TearDown does not release it
// twice.
class Device : public ::testing::Test {
protected:
    void SetUp() override {
        pf::reset();
        ASSERT_EQ(platform_sound_create(nullptr, &device, nullptr), PLATFORM_OK);
        ASSERT_EQ(platform_sound_set_cooperative_level(device, platform_active_window(), SOUND_COOP_NORMAL),
                  PLATFORM_OK);
    }
    void TearDown() override {
        // Buffers go before the device, since releasing the device first would detach them.
        for (auto* b : made) platform_buffer_release(b);
        if (device) platform_sound_release(device);
    }
    // A buffer of `bytes` bytes of that format, filled with a ramp.
    SoundBuffer* make(const WaveFormat& f, uint32_t bytes) {
        SoundBufferDesc desc{sizeof desc, 0x100E2, bytes, 0, &f, {}};
        SoundBuffer* b = nullptr;
        EXPECT_EQ(platform_sound_create_buffer(device, &desc, &b), PLATFORM_OK);
        // EXPECT does not stop the test, so a failed creation returns null here instead of going
        // on to lock a null buffer.
        if (!b) return nullptr;
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        EXPECT_EQ(platform_buffer_lock(b, 0, bytes, &p1, &n1, &p2, &n2, 0), PLATFORM_OK);
        // Each byte holds the low eight bits of its offset, so a test can tell from a byte where a
        // region starts: offset 80 reads 80. Only the first region is filled, which is the whole
        // buffer for a lock from offset 0 with no split set.
        for (uint32_t i = 0; i < n1; ++i) static_cast<uint8_t*>(p1)[i] = uint8_t(i);
        platform_buffer_unlock(b, p1, n1, p2, n2);
        made.push_back(b);
        return b;
    }
    SoundDevice* device = nullptr;
    std::vector<SoundBuffer*> made;
};

TEST(DeviceCreation, takes_the_default_device_only_and_can_be_told_to_fail) {
    pf::reset();
    // Starts as a junk value, so a null afterwards shows that the failed call wrote the pointer.
    SoundDevice* d = reinterpret_cast<SoundDevice*>(1);
    int marker = 0;
    // The first and third arguments must both be null, and there must be somewhere to put the
    // device; each call breaks one of these.
    EXPECT_NE(platform_sound_create(&marker, &d, nullptr), PLATFORM_OK);
    EXPECT_EQ(d, nullptr);
    EXPECT_NE(platform_sound_create(nullptr, &d, &marker), PLATFORM_OK);
    EXPECT_NE(platform_sound_create(nullptr, nullptr, nullptr), PLATFORM_OK);
    // Stays in force until switched off below. The failure has an error of its own and must leave
    // no live device behind.
    pf::fail_device_creation(true);
    EXPECT_EQ(platform_sound_create(nullptr, &d, nullptr), PLATFORM_ERR_NO_DEVICE);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(pf::live_devices(), 0u);
    pf::fail_device_creation(false);
    ASSERT_EQ(platform_sound_create(nullptr, &d, nullptr), PLATFORM_OK);
    EXPECT_EQ(pf::live_devices(), 1u);
    EXPECT_EQ(platform_sound_set_cooperative_level(d, 7, 0), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_sound_release(d), PLATFORM_OK);
    EXPECT_EQ(platform_sound_release(d), PLATFORM_ERR_INVALID) << "a released device is refused";
}

TEST_F(Device, buffers_are_made_only_from_a_valid_pcm_format) {
    struct Case {
        const char* what;
        WaveFormat format;
        uint32_t bytes;
        bool made;
    };
    WaveFormat wrong_block = pcm(2, 44100, 16);
    // Stereo 16-bit needs a block of 4. Everything else in the format stays valid, so the block is
    // the only ground for refusal.
    wrong_block.block_align = 2;
    WaveFormat not_pcm = pcm(1, 22050, 16);
    not_pcm.format_tag = 3;
    // The refused rows sit close to the limits where there is one: 99 Hz and 200001 Hz, and 3
    // bytes where a stereo 16-bit frame takes 4.
    const Case cases[] = {
        {"mono 8-bit", pcm(1, 11025, 8), 100, true},
        {"stereo 16-bit", pcm(2, 48000, 16), 400, true},
        {"not PCM", not_pcm, 100, false},
        {"three channels", pcm(3, 22050, 16), 120, false},
        {"12-bit", pcm(1, 22050, 12), 100, false},
        {"block size not the frame size", wrong_block, 400, false},
        {"rate below 100 Hz", pcm(1, 99, 8), 100, false},
        {"rate above 200 kHz", pcm(1, 200001, 8), 100, false},
        {"no bytes", pcm(1, 22050, 16), 0, false},
        {"less than one frame", pcm(2, 22050, 16), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundBufferDesc desc{sizeof desc, 0x100E2, c.bytes, 0, &c.format, {}};
        SoundBuffer* b = nullptr;
        EXPECT_EQ(platform_sound_create_buffer(device, &desc, &b) == PLATFORM_OK, c.made);
        // A refused creation must also leave the pointer null, not only return an error.
        EXPECT_EQ(b != nullptr, c.made);
        if (b) platform_buffer_release(b);
    }
    const WaveFormat f = pcm(1, 22050, 16);
    // The format and byte count are good here; only the size field is wrong, 4 bytes short of the
    // struct.
    SoundBufferDesc short_desc{sizeof(SoundBufferDesc) - 4, 0, 100, 0, &f, {}};
    SoundBufferDesc no_format{sizeof(SoundBufferDesc), 0, 100, 0, nullptr, {}};
    SoundBuffer* b = nullptr;
    EXPECT_NE(platform_sound_create_buffer(device, &short_desc, &b), PLATFORM_OK);
    EXPECT_NE(platform_sound_create_buffer(device, &no_format, &b), PLATFORM_OK);
    EXPECT_NE(platform_sound_create_buffer(nullptr, &short_desc, &b), PLATFORM_OK);
    // The accepted buffers were released in the loop, so an entry left here would come from a
    // refused call.
    EXPECT_TRUE(pf::buffers().empty());
}

TEST_F(Device, a_lock_gives_one_region_or_two_across_the_end) {
    // 100 bytes, so the ramp does not repeat and a byte's value is its offset.
    SoundBuffer* b = make(pcm(1, 8000, 8), 100);
    struct Case {
        uint32_t offset, bytes;
        int32_t result;
        uint32_t first, second;
    };
    // A lock runs to the end and goes on from the start: 40 bytes from offset 80 give 20 (80 to
    // 99) and then 20 (0 to 19). The most it can cover is the whole buffer, so 101 bytes are
    // refused, as are an offset equal to the size and a lock of no bytes.
    const Case cases[] = {
        {0, 100, PLATFORM_OK, 100, 0},          {0, 40, PLATFORM_OK, 40, 0},
        {80, 40, PLATFORM_OK, 20, 20},          {99, 100, PLATFORM_OK, 1, 99},
        {0, 101, PLATFORM_ERR_INVALID, 0, 0},   {100, 1, PLATFORM_ERR_INVALID, 0, 0},
        {0, 0, PLATFORM_ERR_INVALID, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " bytes " << c.bytes);
        // Nonsense pointers and sizes, so the checks below show that a refused lock resets both
        // sizes and the second pointer too.
        void* p1 = reinterpret_cast<void*>(1);
        void* p2 = reinterpret_cast<void*>(1);
        uint32_t n1 = 7, n2 = 7;
        EXPECT_EQ(platform_buffer_lock(b, c.offset, c.bytes, &p1, &n1, &p2, &n2, 0), c.result);
        EXPECT_EQ(n1, c.first);
        EXPECT_EQ(n2, c.second);
        EXPECT_EQ(p2 != nullptr, c.second > 0);
        // A refused lock holds nothing, so there is nothing to unlock.
        if (c.result != PLATFORM_OK) continue;
        EXPECT_EQ(static_cast<uint8_t*>(p1)[0], uint8_t(c.offset));
        if (c.second) {
            EXPECT_EQ(static_cast<uint8_t*>(p2)[0], 0u) << "the second region starts the buffer";
        }
        // Locked once at a time.
        EXPECT_EQ(platform_buffer_lock(b, 0, 1, &p1, &n1, &p2, &n2, 0), PLATFORM_ERR_INVALID);
        // The sizes come from the case and not from n1 and n2, because the refused lock just above
        // was given the same variables.
        EXPECT_EQ(platform_buffer_unlock(b, p1, c.first, p2, c.second), PLATFORM_OK);
    }
    EXPECT_EQ(platform_buffer_unlock(b, nullptr, 0, nullptr, 0), PLATFORM_ERR_INVALID) << "not locked";

    // A split lock: two regions that together cover the bytes asked for, in order.
    pf::split_locks_at(30);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(platform_buffer_lock(b, 0, 100, &p1, &n1, &p2, &n2, 0), PLATFORM_OK);
    EXPECT_EQ(n1, 30u);
    EXPECT_EQ(n2, 70u);
    // A split leaves the regions adjacent in memory, 30 bytes and then 70, unlike a wrap, where
    // the second region goes back to the start. Code that fills a buffer must handle both regions
    // even for a lock from offset 0.
    EXPECT_EQ(static_cast<uint8_t*>(p2), static_cast<uint8_t*>(p1) + 30);
    // Refused because the buffer is still locked; the next lock after the unlock is refused for
    // want of a second region.
    EXPECT_EQ(platform_buffer_lock(b, 0, 1, &p1, &n1, nullptr, nullptr, 0), PLATFORM_ERR_INVALID);
    platform_buffer_unlock(b, p1, n1, p2, n2);
    // No room for a second region: refused.
    EXPECT_EQ(platform_buffer_lock(b, 0, 100, &p1, &n1, nullptr, nullptr, 0), PLATFORM_ERR_INVALID);
}

TEST_F(Device, buffers_play_on_emulated_time) {
    // 1000 frames at 1000 Hz: one second.
    SoundBuffer* once = make(pcm(1, 1000, 8), 1000);
    // Stereo 16-bit at 1000 Hz takes 4 bytes per frame, so 4000 bytes also last one second.
    SoundBuffer* loop = make(pcm(2, 1000, 16), 4000);
    // Looks a buffer up by serial and returns a copy of its state, so it has to be called again
    // after each step. An unknown serial gives a default state.
    auto find = [](uint64_t serial) {
        for (const auto& b : pf::buffers())
            if (b.serial == serial) return b;
        return pf::BufferState{};
    };
    // The list is in creation order here; the serials are noted once and used from then on.
    const uint64_t once_id = pf::buffers()[0].serial, loop_id = pf::buffers()[1].serial;

    ASSERT_EQ(platform_buffer_play(once, 0), PLATFORM_OK);
    ASSERT_EQ(platform_buffer_play(loop, SOUND_PLAY_LOOPING), PLATFORM_OK);
    pf::advance(0.25);
    // 0.25 s at 1000 Hz is 250 frames, and a frame of mono 8-bit is one byte.
    EXPECT_EQ(find(once_id).position, 250u);
    EXPECT_EQ(find(loop_id).position, 1000u); // 250 frames of 4 bytes
    // Played again while playing: not restarted.
    platform_buffer_play(once, 0);
    EXPECT_EQ(find(once_id).position, 250u);
    EXPECT_EQ(find(once_id).starts, 1u);

    struct Span {
        std::string name;
        uint32_t bytes;
        double start;
    };
    std::vector<Span> spans;
    // The listener gets one span for each unbroken stretch played, with its start counted from the
    // beginning of this advance.
    pf::advance(1.0,
                [&](const pf::PlayedSpan& s) { spans.push_back({std::string(s.name), s.bytes, s.start_seconds}); });
    // The once buffer ran out after 0.75 s and went back to its start; the loop wrapped.
    EXPECT_FALSE(find(once_id).playing);
    EXPECT_EQ(find(once_id).position, 0u);
    EXPECT_EQ(find(once_id).ends, 1u);
    EXPECT_TRUE(find(loop_id).playing);
    // One second is exactly one turn of the loop, so it goes from 1000 to the end at 4000 and
    // round to 1000 again.
    EXPECT_EQ(find(loop_id).position, 1000u);
    // One span for the once buffer, its last 750 bytes, and two for the loop: 3000 bytes up to the
    // end, then 1000 from the start, beginning 0.75 s into the advance.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].bytes, 750u);
    EXPECT_DOUBLE_EQ(spans[0].start, 0.0);
    EXPECT_EQ(spans[1].bytes, 3000u);
    EXPECT_EQ(spans[2].bytes, 1000u);
    EXPECT_DOUBLE_EQ(spans[2].start, 0.75);

    // Stopped: the place is kept, and play goes on from it.
    platform_buffer_stop(loop);
    pf::advance(0.5);
    EXPECT_EQ(find(loop_id).position, 1000u);
    EXPECT_EQ(find(loop_id).stops, 1u);
    platform_buffer_play(loop, 0); // now once: it runs to the end and stops there
    // 3000 bytes are left from position 1000, which is 0.75 s, so the buffer ends well within the
    // two seconds.
    pf::advance(2.0);
    EXPECT_FALSE(find(loop_id).playing);
    EXPECT_EQ(find(loop_id).ends, 1u);
    // A long stretch without a listener lands where the wraps put it.
    platform_buffer_play(loop, SOUND_PLAY_LOOPING);
    pf::advance(3600.5);
    // The buffer went back to 0 when it ended. 3600 full turns bring it there again, and the last
    // half second is 500 frames of 4 bytes.
    EXPECT_EQ(find(loop_id).position, 2000u);
    // The clock counts every advance, including the half second in which nothing was playing.
    EXPECT_DOUBLE_EQ(pf::elapsed_seconds(), 0.25 + 1.0 + 0.5 + 2.0 + 3600.5);
}

TEST_F(Device, volumes_are_clamped_and_unknown_handles_refused) {
    SoundBuffer* b = make(pcm(1, 8000, 8), 100);
    // Volume is limited to -10000 up to 0. A value outside is brought to the nearer end and the
    // call still succeeds, so the caller is not told.
    const struct {
        int32_t asked, applied;
    } cases[] = {{300, 0}, {-500, -500}, {-12000, -10000}};
    for (auto c : cases) {
        EXPECT_EQ(platform_buffer_set_volume(b, c.asked), PLATFORM_OK);
        EXPECT_EQ(pf::buffers().back().volume, c.applied);
    }
    EXPECT_EQ(platform_buffer_release(b), PLATFORM_OK);
    // TearDown would otherwise release the same buffer a second time.
    made.clear();
    // The released handle is refused by every call, without being followed.
    EXPECT_EQ(platform_buffer_play(b, 0), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_buffer_stop(b), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_buffer_set_volume(b, 0), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_buffer_release(b), PLATFORM_ERR_INVALID);
    void* p = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(platform_buffer_lock(b, 0, 1, &p, &n, nullptr, nullptr, 0), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_buffer_play(nullptr, 0), PLATFORM_ERR_INVALID);
}

TEST_F(Device, a_released_device_leaves_its_buffers_silent_but_releasable) {
    SoundBuffer* b = make(pcm(1, 8000, 8), 800);
    platform_buffer_play(b, SOUND_PLAY_LOOPING);
    ASSERT_EQ(platform_sound_release(device), PLATFORM_OK);
    // Keeps TearDown from releasing the device again.
    device = nullptr;
    EXPECT_TRUE(pf::buffers().back().detached);
    // The buffer was looping, so only the release of its device can have stopped it.
    EXPECT_FALSE(pf::buffers().back().playing);
    // A different error from that of a released buffer: the handle is still known, but has no
    // device to play on.
    EXPECT_EQ(platform_buffer_play(b, 0), PLATFORM_ERR_NO_DEVICE);
    int spans = 0;
    pf::advance(1.0, [&](const pf::PlayedSpan&) { ++spans; });
    EXPECT_EQ(spans, 0);
    EXPECT_EQ(platform_buffer_release(b), PLATFORM_OK);
    made.clear();
}

TEST(Resources, are_found_by_type_and_name_through_the_module_handle) {
    pf::reset();
    // The loader's own handle serves as the instance handle, so the module has to stay loaded
    // while its resources are read.
    void* module = dlopen(ZT6K_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto handle = reinterpret_cast<InstanceHandle>(module);

    // Asked for in lower case, while the later lookups use CLICK.
    const RESOURCE_ENTRY* click = platform_find_resource(handle, "click", RESOURCE_TYPE_RCDATA);
    ASSERT_NE(click, nullptr) << "names compare without regard to case";
    const void* loaded = platform_load_resource(handle, click);
    const auto* bytes = static_cast<const uint8_t*>(platform_lock_resource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    const uint32_t size = platform_sizeof_resource(handle, click);
    // Bytes 4 to 7 of a RIFF file hold its length, low byte first, without the 8 bytes of header
    // before it. Bytes 24 08 00 00 (hex) mean 36 + 2048 = 2084, a resource of 2092 bytes. The top
    // byte is widened before its shift so that it cannot run into the sign bit of an int.
    EXPECT_EQ(size, 8 + (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24));

    EXPECT_EQ(platform_find_resource(handle, "CLICK", 2), nullptr) << "another type";
    // The whole name must match; sharing a beginning is not enough.
    EXPECT_EQ(platform_find_resource(handle, "CLICKS", RESOURCE_TYPE_RCDATA), nullptr);
    EXPECT_EQ(platform_find_resource(handle, nullptr, RESOURCE_TYPE_RCDATA), nullptr);
    EXPECT_EQ(platform_find_resource(0, "CLICK", RESOURCE_TYPE_RCDATA), nullptr);
    // Makes a present resource look absent until the call with false, so code that loads sounds
    // can be tested without one.
    pf::hide_resource("CLICK");
    EXPECT_EQ(platform_find_resource(handle, "CLICK", RESOURCE_TYPE_RCDATA), nullptr);
    pf::hide_resource("CLICK", false);
    EXPECT_NE(platform_find_resource(handle, "CLICK", RESOURCE_TYPE_RCDATA), nullptr);

    // A resource is read only through the module it belongs to.
    const RESOURCE_ENTRY stray{RESOURCE_TYPE_RCDATA, "CLICK", bytes, bytes + 4};
    // The entry has the right type and name and points at the real data, but it is not the
    // module's own entry, and that is what the loader goes by.
    EXPECT_EQ(platform_load_resource(handle, &stray), nullptr);
    EXPECT_EQ(platform_sizeof_resource(handle, &stray), 0u);
    EXPECT_EQ(platform_load_resource(0, click), nullptr);
    // Unloaded last, because click and bytes point into the module.
    dlclose(module);
}

TEST(Files, map_read_only_and_each_handle_closes_on_its_own) {
    pf::reset();
    // mkdtemp writes the final name over the X characters, so this must be a writable array, and
    // dir may be copied from it only after the call.
    char tmpl[] = "/tmp/zt6k-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string path = dir + "/sound.bin";
    // The temporary stream closes at the end of the statement, so the six bytes are in the file
    // before it is opened for reading.
    std::ofstream(path, std::ios::binary) << "abcdef";
    std::ofstream(dir + "/empty", std::ios::binary).flush();

    PlatformFile* f = platform_open_file_for_reading(path.c_str());
    ASSERT_NE(f, nullptr);
    uint64_t size = 0;
    EXPECT_EQ(platform_file_size(f, &size), PLATFORM_OK);
    EXPECT_EQ(size, 6u);
    PlatformMapping* m = platform_create_read_only_mapping(f);
    ASSERT_NE(m, nullptr);
    // The file is closed before the view is made: the mapping alone is enough for that.
    EXPECT_EQ(platform_close_file(f), PLATFORM_OK);
    const void* view = platform_map_view(m);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(platform_close_mapping(m), PLATFORM_OK);
    EXPECT_EQ(std::memcmp(view, "abcdef", 6), 0) << "the view outlives its mapping and file";
    EXPECT_EQ(pf::open_files() + pf::open_mappings(), 0u);
    // The view is counted apart from its file and mapping and stays open until it is unmapped.
    EXPECT_EQ(pf::open_views(), 1u);
    EXPECT_EQ(platform_unmap_view(view), PLATFORM_OK);
    // The second unmapping is refused, as are the closings of the file and the mapping that were
    // closed earlier.
    EXPECT_EQ(platform_unmap_view(view), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_close_file(f), PLATFORM_ERR_INVALID);
    EXPECT_EQ(platform_close_mapping(m), PLATFORM_ERR_INVALID);

    EXPECT_EQ(platform_open_file_for_reading((dir + "/missing").c_str()), nullptr);
    EXPECT_EQ(platform_open_file_for_reading(dir.c_str()), nullptr) << "a directory is not a file";
    EXPECT_EQ(platform_open_file_for_reading(nullptr), nullptr);
    PlatformFile* empty = platform_open_file_for_reading((dir + "/empty").c_str());
    ASSERT_NE(empty, nullptr);
    // The empty file itself opens normally; the refusal comes at the mapping, so a caller has to
    // check both steps for null.
    EXPECT_EQ(platform_create_read_only_mapping(empty), nullptr) << "an empty file cannot be mapped";
    platform_close_file(empty);
    // No handle may be left, which also shows that the refused openings and the refused mapping
    // were not counted.
    EXPECT_EQ(pf::open_files() + pf::open_mappings() + pf::open_views(), 0u);
    std::filesystem::remove_all(dir);
}

} // namespace
