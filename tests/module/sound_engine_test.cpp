// The sound engine from the inside: the WAV reader on images of every shape,
// the file reader's handling of what it maps, and the operations the gauges
// use (a sound played while it sounds is not restarted, a stopped sound keeps
// its place, volumes are brought into range, a null handle is silence).
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "module/sound.h"
#include "platform/stand_in.h"
#include "tests/support/test_bed.h"

namespace {

namespace pf = platform_stand_in;
using zt6k::testing::TestBed;

// ------------------------------------------------------------------ WAV images

struct Chunk {
    // Must be four characters, because riff() copies it unpadded and the chunk header has no other
    // place for its length.
    std::string id;
    // The size word is always taken from this body, so an image with a false chunk size has to be
    // patched after it is built.
    std::vector<uint8_t> body;
    bool pad = true; // the pad byte after an odd-sized body
};

// Least significant byte first, the byte order of RIFF: 100 is written as 64 00 00 00 in
// hexadecimal.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Writes the 18 bytes of a full format and then cuts or extends them to the requested size. A size
// of 16 drops the extra-size word, 14 also drops the bits per sample, and 13 cuts the block size
// in half.
std::vector<uint8_t> fmt_body(size_t size, uint16_t channels = 2, uint32_t rate = 44100, uint16_t bits = 16) {
    std::vector<uint8_t> b;
    // Bytes per sample frame: 2 channels of 16 bits give 4, and 44100 frames a second then give a
    // byte rate of 176400.
    const uint16_t block = uint16_t(channels * bits / 8);
    auto put16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    put16(1);
    put16(channels);
    put32(b, rate);
    put32(b, rate * block);
    put16(block);
    put16(bits);
    put16(0xEEEE); // an extra-size word: read only when the chunk carries it
    b.resize(size, 0xEE);
    return b;
}

// Steps of 13 modulo 256 do not repeat a value within 256 bytes, so data read from a shifted
// offset does not match. The seed keeps two bodies apart: seed 1 starts 1, 14, 27 and seed 5
// starts 5, 18, 31.
std::vector<uint8_t> samples(size_t n, uint8_t seed = 1) {
    std::vector<uint8_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = uint8_t(seed + i * 13);
    return s;
}

// "RIFF", its length (the real one unless given), "WAVE", then the chunks.
std::vector<uint8_t> riff(const std::vector<Chunk>& chunks, long declared_length = -1) {
    // "WAVE" belongs to the body because the RIFF length counts it, while "RIFF" and the length
    // word itself are not counted.
    std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        // The size word leaves out the pad byte: a 7-byte body is recorded as 7 but takes 8 bytes
        // in the image.
        put32(body, uint32_t(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.pad && c.body.size() % 2) body.push_back(0);
    }
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // Any negative length asks for the real one. The declared length changes this word alone and
    // never the number of bytes in the image.
    put32(out, declared_length < 0 ? uint32_t(body.size()) : uint32_t(declared_length));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

struct ReaderCase {
    const char* what;
    std::vector<uint8_t> image;
    uint32_t result;
    // May be set even when the result is 0: with no format chunk the samples are still found at
    // offset 20. In failing cases the test looks at nothing but its sign.
    long data_at;        // offset of the samples in the image, -1 for none
    uint32_t data_size;  // their count
    uint16_t extra_size; // the format's extra-size word as read
    // In a failing case, 0 means that no format was read, and the test then expects a zero format
    // tag.
    uint16_t bits;       // bits per sample as read
};

// Offsets follow from the layout: 12 bytes of RIFF header, 8 of chunk header and 16 of format put
// the data header at 36 and the samples at 44. A 7-byte LIST chunk in front takes 8 + 7 + 1 = 16
// bytes more, hence 60. The declared length 4 + 24 covers "WAVE" and the format chunk and stops
// right before the data.
std::vector<ReaderCase> reader_cases() {
    const auto data = samples(100);
    const auto odd = samples(7, 5);
    std::vector<ReaderCase> cases = {
        {"format then data", riff({{"fmt ", fmt_body(16)}, {"data", data}}), 1, 44, 100, 0, 16},
        {"data before format", riff({{"data", data}, {"fmt ", fmt_body(16)}}), 1, 20, 100, 0, 16},
        {"an odd chunk is followed by its pad byte", riff({{"LIST", odd}, {"fmt ", fmt_body(16)}, {"data", data}}), 1,
         60, 100, 0, 16},
        {"an odd data chunk keeps its size", riff({{"fmt ", fmt_body(16)}, {"data", odd}}), 1, 44, 7, 0, 16},
        {"an 18-byte format carries its extra-size word", riff({{"fmt ", fmt_body(18)}, {"data", data}}), 1, 46, 100,
         0xEEEE, 16},
        {"a 14-byte format leaves the rest zero", riff({{"fmt ", fmt_body(14)}, {"data", data}}), 1, 42, 100, 0, 0},
        {"a 13-byte format is unreadable", riff({{"fmt ", fmt_body(13)}, {"data", data}}), 0, -1, 0, 0, 0},
        {"the first format and the first data win",
         riff({{"fmt ", fmt_body(16)}, {"data", data}, {"fmt ", fmt_body(16, 1, 8000, 8)}, {"data", odd}}), 1, 44, 100,
         0, 16},
        {"no data chunk", riff({{"fmt ", fmt_body(16)}, {"LIST", odd}}), 0, -1, 0, 0, 16},
        {"no format chunk", riff({{"data", data}}), 0, 20, 100, 0, 0},
        {"not RIFF", [] {
             auto i = riff({{"fmt ", fmt_body(16)}, {"data", samples(10)}});
             i[0] = 'X';
             return i;
         }(), 0, -1, 0, 0, 0},
        {"not WAVE", [] {
             auto i = riff({{"fmt ", fmt_body(16)}, {"data", samples(10)}});
             // Byte 11 is the last letter of "WAVE", so a reader that compares fewer than four
             // letters would let this image through.
             i[11] = 'X';
             return i;
         }(), 0, -1, 0, 0, 0},
        {"shorter than the RIFF header", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}, 0, -1, 0, 0, 0},
        {"the data chunk runs past the end of the image", [] {
             auto i = riff({{"fmt ", fmt_body(16)}, {"data", samples(100)}});
             // The image is 144 bytes and loses one, leaving 99 of the 100 samples. The chunk is
             // refused whole, not shortened to what is there.
             i.resize(i.size() - 1);
             return i;
         }(), 0, -1, 0, 0, 16},
        {"the image ends inside a chunk header", [] {
             auto i = riff({{"fmt ", fmt_body(16)}, {"data", samples(100)}});
             // The data header starts at 36, so 40 bytes keep its name but not its size word.
             i.resize(40);
             return i;
         }(), 0, -1, 0, 0, 16},
        {"a skipped chunk claims four gigabytes",
         riff({{"fmt ", fmt_body(16)}, {"JUNK", {}}, {"data", data}}, -1), 0, -1, 0, 0, 16},
        {"the declared length ends before the data", riff({{"fmt ", fmt_body(16)}, {"data", data}}, 4 + 24), 0, -1, 0,
         0, 16},
        {"a declared length beyond the image is bounded by the image",
         riff({{"fmt ", fmt_body(16)}, {"data", data}}, 0xFFFFFFF0), 1, 44, 100, 0, 16},
    };
    // The JUNK chunk's size word says 0xFFFFFFFF: patch it in (chunk at offset 36).
    auto& junk = cases[15].image;
    // The index 15 above is the position of the case in the list, so inserting a case before it
    // means changing the index. The size word sits at 36 + 4 = 40. Added to the body offset 44 in
    // 32 bits, 0xFFFFFFFF would wrap to 43 and send a reader backwards.
    for (int i = 0; i < 4; ++i) junk[40 + i] = 0xFF;
    return cases;
}

TEST(WavReader, finds_both_chunks_within_the_image_or_reads_nothing) {
    for (const ReaderCase& c : reader_cases()) {
        SCOPED_TRACE(c.what);
        WaveFormat format;
        // Format, pointer and size start with junk values, so an output that the reader leaves
        // untouched cannot pass for one it has cleared or set.
        std::memset(&format, 0x5A, sizeof format);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(1);
        uint32_t size = 12345;
        EXPECT_EQ(snd_parse_wav(c.image.data(), c.image.size(), &format, &data, &size), c.result);
        if (c.result) {
            // The pointer must lead into the image itself: the reader hands out a position, not a
            // copy, so the image has to outlive it.
            EXPECT_EQ(data, c.image.data() + c.data_at);
            EXPECT_EQ(size, c.data_size);
            EXPECT_EQ(format.format_tag, 1u);
            EXPECT_EQ(format.bits_per_sample, c.bits);
            EXPECT_EQ(format.extra_size, c.extra_size);
        } else {
            // What was not found reads as nothing.
            if (c.data_at < 0) {
                EXPECT_EQ(data, nullptr);
                EXPECT_EQ(size, 0u);
            }
            if (c.bits == 0) {
                EXPECT_EQ(format.format_tag, 0u);
            }
        }
    }
}

TEST(WavReader, asks_only_for_what_is_wanted) {
    const auto data = samples(100);
    const auto format_only = riff({{"fmt ", fmt_body(16)}, {"LIST", samples(3)}});
    WaveFormat f{};
    // With both data outputs null, a missing data chunk is no failure.
    EXPECT_EQ(snd_parse_wav(format_only.data(), format_only.size(), &f, nullptr, nullptr), 1u);
    EXPECT_EQ(f.channels, 2u);

    const auto data_only = riff({{"LIST", samples(3)}, {"data", data}});
    uint32_t size = 0;
    // Asking for the size alone is enough to require the data chunk; the absent format is not
    // asked for and does not matter.
    EXPECT_EQ(snd_parse_wav(data_only.data(), data_only.size(), nullptr, nullptr, &size), 1u);
    EXPECT_EQ(size, 100u);

    // A null image fails whatever length is given, and the size left at 100 by the call before is
    // cleared.
    EXPECT_EQ(snd_parse_wav(nullptr, 1000, &f, nullptr, &size), 0u);
    EXPECT_EQ(size, 0u);
}

// ------------------------------------------------------------------- the file

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zt6k-wav-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        pf::reset();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    // The counts cannot be negative, so a sum of zero means that no file, mapping or view is left
    // open.
    size_t held() const { return pf::open_files() + pf::open_mappings() + pf::open_views(); }
    std::string dir;
};

TEST_F(SoundFiles, a_good_file_hands_its_view_to_the_caller) {
    // Mono at 22050 differs from the defaults of fmt_body, so the rate checked below must come
    // from the file.
    const auto image = riff({{"fmt ", fmt_body(16, 1, 22050, 16)}, {"data", samples(300)}});
    const std::string path = write("good.wav", image);
    WaveFormat f{};
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    const void* view = nullptr;
    ASSERT_EQ(snd_get_wav_file(path.c_str(), &f, &data, &size, &view), 1u);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(f.samples_per_sec, 22050u);
    EXPECT_EQ(size, 300u);
    // The samples are compared before the view is unmapped; after that the data pointer must not
    // be used.
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), samples(300));
    // Only the view is still held, and it is the caller's to unmap.
    EXPECT_EQ(pf::open_files(), 0u);
    EXPECT_EQ(pf::open_mappings(), 0u);
    EXPECT_EQ(pf::open_views(), 1u);
    EXPECT_EQ(platform_unmap_view(view), PLATFORM_OK);
    EXPECT_EQ(held(), 0u);
}

TEST_F(SoundFiles, a_file_that_cannot_be_read_gives_nothing_and_holds_nothing) {
    auto truncated = riff({{"fmt ", fmt_body(16)}, {"data", samples(300)}});
    // The image is 12 + 24 + 8 + 300 = 344 bytes, so the headers survive the cut while the data
    // chunk claims more than the 156 bytes left.
    truncated.resize(200);
    const std::string cases[] = {
        write("truncated.wav", truncated),
        write("empty.wav", {}),
        write("text.wav", {'h', 'e', 'l', 'l', 'o'}),
        dir + "/missing.wav",
        dir, // a directory
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        WaveFormat f{};
        const uint8_t* data = nullptr;
        uint32_t size = 7;
        // A non-null start value proves that failure writes null here, so a caller can decide by
        // the view whether there is anything to unmap.
        const void* view = reinterpret_cast<const void*>(1);
        EXPECT_EQ(snd_get_wav_file(path.c_str(), &f, &data, &size, &view), 0u);
        EXPECT_EQ(view, nullptr);
        EXPECT_EQ(data, nullptr);
        // The cases fail at different steps, from opening to parsing, and each has to give back
        // what was acquired up to that point.
        EXPECT_EQ(held(), 0u);
    }
}

// ---------------------------------------------------------- the operations

class SoundOperations : public TestBed {
protected:
    void SetUp() override {
        // The order matters: the platform is reset before the install, since a reset afterwards
        // would come behind the back of the handles the module has just filled. The check of
        // snd_click makes sure that a sound is really loaded; otherwise the tests would run on
        // silent null handles.
        TestBed::SetUp();
        pf::reset();
        ASSERT_TRUE(install("vormelik toggle_pan_tadg"));
        ASSERT_NE(snd_click, nullptr);
    }
    // Returns a copy, so a state taken earlier stays as it was and can be compared with a later
    // one. An unknown name fails the test and gives a default state instead of reading an empty
    // result.
    pf::BufferState state(const char* name) {
        auto b = pf::buffer(name);
        EXPECT_TRUE(b) << name;
        return b ? *b : pf::BufferState{};
    }
};

TEST_F(SoundOperations, a_sound_played_again_while_it_sounds_is_not_restarted) {
    // CLICK lasts a little more than one frame.
    snd_play(snd_click, SND_ONCE);
    frames(1);
    const auto sounding = state("CLICK");
    ASSERT_TRUE(sounding.playing);
    // Without progress past 0, the position check below could not tell a restart from a sound left
    // alone.
    ASSERT_GT(sounding.position, 0u);
    snd_play(snd_click, SND_ONCE);
    EXPECT_EQ(state("CLICK").position, sounding.position);
    EXPECT_EQ(state("CLICK").starts, 1u);
    frames(1);
    EXPECT_FALSE(state("CLICK").playing);
    EXPECT_EQ(state("CLICK").ends, 1u);
    // Once it has run out, playing it sounds it again from its start.
    snd_play(snd_click, SND_ONCE);
    // Two starts in total: the ignored second play did not count as one.
    EXPECT_EQ(state("CLICK").starts, 2u);
    EXPECT_EQ(state("CLICK").position, 0u);
}

TEST_F(SoundOperations, a_stopped_loop_keeps_its_place_and_resumes_from_it) {
    snd_play(snd_aircond, SND_LOOPING);
    frames(4);
    snd_stop(snd_aircond);
    const auto stopped = state("AIRCOND");
    EXPECT_FALSE(stopped.playing);
    // The place must lie past 0, or resuming from it would look the same as starting over.
    EXPECT_GT(stopped.position, 0u);
    frames(10);
    EXPECT_EQ(state("AIRCOND").position, stopped.position);
    snd_play(snd_aircond, SND_LOOPING);
    // Read before another frame runs, so the position is the one playback resumes from.
    EXPECT_EQ(state("AIRCOND").position, stopped.position);
    // A loop plays on past its end.
    frames(40);
    EXPECT_TRUE(state("AIRCOND").playing);
    EXPECT_TRUE(state("AIRCOND").looping);
    // A loop that wraps around is not counted as an end; that counter rises when a sound played
    // once runs out.
    EXPECT_EQ(state("AIRCOND").ends, 0u);
}

TEST_F(SoundOperations, volumes_are_brought_into_the_range_before_they_are_set) {
    // The range is -10000 to 0, both ends included. 300 is lowered to 0 and -12000 raised to
    // -10000, and the two integer extremes show that clamping does not overflow.
    const struct {
        int32_t asked, applied;
    } cases[] = {{300, 0}, {0, 0}, {-1, -1}, {-10000, -10000}, {-12000, -10000}, {INT_MIN, -10000}, {INT_MAX, 0}};
    for (auto c : cases) {
        // Cleared on each pass, so that exactly one device call belongs to each volume.
        pf::clear_calls();
        EXPECT_EQ(snd_set_volume(snd_gongmono, c.asked), 1u);
        EXPECT_EQ(state("GONGMONO").volume, c.applied) << c.asked;
        ASSERT_EQ(pf::calls().size(), 1u);
        EXPECT_EQ(pf::calls()[0].argument, c.applied) << "the device is asked for the clamped value";
    }
}

TEST_F(SoundOperations, a_null_handle_is_silence_and_release_clears_the_handle) {
    SoundBuffer* missing = nullptr;
    pf::clear_calls();
    // Playing, stopping, setting a volume and releasing report success on a null handle, so the
    // gauges need no check of their own. Filling reports 0, since nothing was copied.
    EXPECT_EQ(snd_play(missing, SND_LOOPING), 1u);
    EXPECT_EQ(snd_stop(missing), 1u);
    EXPECT_EQ(snd_set_volume(missing, -500), 1u);
    EXPECT_EQ(snd_release(missing), 1u);
    EXPECT_EQ(snd_fill_buffer(missing, reinterpret_cast<const uint8_t*>("x"), 1), 0u);
    EXPECT_TRUE(pf::calls().empty());

    EXPECT_EQ(snd_release(snd_hi), 1u);
    // Release sets the caller's variable to null, which is what turns the later play on the same
    // handle into silence instead of a use of a released buffer.
    EXPECT_EQ(snd_hi, nullptr);
    EXPECT_FALSE(pf::buffer("HI"));
    EXPECT_EQ(snd_play(snd_hi, SND_ONCE), 1u);

    EXPECT_EQ(snd_device_release(), 1u);
    EXPECT_EQ(snd_device, nullptr);
    EXPECT_EQ(snd_load_wav("CLICK"), nullptr) << "no device, no sound";
    // Releasing the device a second time succeeds as well, because the first release left it null.
    EXPECT_EQ(snd_device_release(), 1u);
}

TEST_F(SoundOperations, filling_refuses_nothing_to_copy) {
    const uint8_t bytes[4] = {1, 2, 3, 4};
    // A null source and a zero length are each refused even though the buffer itself is valid.
    EXPECT_EQ(snd_fill_buffer(snd_click, nullptr, 4), 0u);
    EXPECT_EQ(snd_fill_buffer(snd_click, bytes, 0), 0u);
    EXPECT_EQ(snd_fill_buffer(snd_click, bytes, 4), 1u);
    // Four bytes are fewer than the buffer holds, so just the start of the contents is compared.
    const auto contents = pf::buffer_contents(state("CLICK").serial);
    EXPECT_EQ(std::vector<uint8_t>(contents.begin(), contents.begin() + 4), std::vector<uint8_t>(bytes, bytes + 4));
}

} // namespace
