// The host's sound output: the device moved on by each frame, the timeline of
// starts, stops and ends printed by the scenario probe, the recorder's mix
// (what played, when, how loud) and `zt6k-host --wav`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sound_output.h"
#include "platform/stand_in.h"

namespace {

namespace pf = platform_stand_in;
using zt6k::Host;

// A device with one mono 16-bit buffer holding `seconds` of a constant level.
class Output : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but still runs TearDown, so the device pointer
    // starts out null.
    void SetUp() override {
        pf::reset();
        ASSERT_EQ(platform_sound_create(nullptr, &device, nullptr), PLATFORM_OK);
    }
    void TearDown() override {
        for (SoundBuffer* b : made) platform_buffer_release(b);
        platform_sound_release(device);
    }
    // Returns a buffer that is filled but not yet playing, so each test chooses the frame it
    // starts on. A constant level makes every sample alike, and the mix can then be checked at a
    // single point.
    SoundBuffer* tone(const char* name, uint32_t rate, double seconds, int16_t level) {
        const WaveFormat f{1, 1, rate, rate * 2, 2, 16, 0};
        // Rounded because the product can land a hair beside a whole number. 0.3 s at 22050 Hz
        // gives 6615 samples, and 0.05 s at 11025 Hz gives 551 from 551.25. A mono 16-bit sample
        // takes two bytes, hence the doubled sizes below.
        const uint32_t frames = uint32_t(std::lround(seconds * rate));
        // Buffers are tagged with the name looked up last.
        pf::hide_resource(name);
        // The result is not used. The lookup is made for the name it leaves behind, so no other
        // lookup may come between it and the create call.
        platform_find_resource(0, name, RESOURCE_TYPE_RCDATA);
        SoundBufferDesc desc{sizeof desc, 0x100E2, frames * 2, 0, &f, {}};
        SoundBuffer* b = nullptr;
        EXPECT_EQ(platform_sound_create_buffer(device, &desc, &b), PLATFORM_OK);
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        // The loop below writes all samples through the first pointer, so it relies on a lock from
        // offset 0 handing out the whole buffer as one piece.
        platform_buffer_lock(b, 0, frames * 2, &p1, &n1, &p2, &n2, 0);
        for (uint32_t i = 0; i < frames; ++i) static_cast<int16_t*>(p1)[i] = level;
        platform_buffer_unlock(b, p1, n1, p2, n2);
        made.push_back(b);
        return b;
    }
    SoundDevice* device = nullptr;
    std::vector<SoundBuffer*> made;
};

// A tick lasts 1/18 s, so at 18000 Hz one tick is 1000 samples of two bytes. Nine frames reach
// sample 9000, and two frames of three ticks add 6000. Two more would reach 21000, past the 18000
// samples there are, so the buffer, which does not loop, has ended.
TEST_F(Output, frames_move_the_device_on_by_their_duration) {
    Host host;
    SoundBuffer* b = tone("TONE", 18000, 1.0, 1000);
    platform_buffer_play(b, 0);
    host.run_frames(9);
    EXPECT_EQ(pf::buffer("TONE")->position, 9000u * 2);
    host.set_ticks_per_frame(3); // a slower frame rate: each frame is three ticks long
    host.run_frames(2);
    EXPECT_EQ(pf::buffer("TONE")->position, 15000u * 2);
    host.run_frames(2);
    EXPECT_FALSE(pf::buffer("TONE")->playing);
}

// Two sounds overlap for part of a nine-frame recording. Samples are taken a few hundredths of a
// second away from each start and end, so rounding at the edges does not matter.
TEST_F(Output, the_recorder_mixes_what_played_when_it_played_at_its_volume) {
    Host host;
    zt6k::SoundRecorder recorder(44100);
    SoundBuffer* quiet = tone("QUIET", 22050, 0.3, 16384); // half scale
    SoundBuffer* loud = tone("LOUD", 11025, 0.05, 8192);   // quarter scale
    // Volume is in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1. Half scale (16384 /
    // 32768) then mixes at 0.05.
    platform_buffer_set_volume(quiet, -2000);              // a tenth
    host.run_frames(2);
    platform_buffer_play(quiet, 0);
    host.run_frames(1);
    platform_buffer_play(loud, 0);
    host.run_frames(6);
    ASSERT_NEAR(recorder.seconds(), 9.0 / 18.0, 1e-12);
    const auto& mix = recorder.mix();
    // The mix holds left and right samples in turn, so the sample number is doubled and the
    // channel added. At 0.1 s that is 4410 * 2 for the left side.
    auto at = [&](double t, int ch) { return mix[size_t(std::lround(t * 44100)) * 2 + ch]; };
    // A start is timed by the frames run before the play call: two for QUIET, three for LOUD.
    const double quiet_from = 2.0 / 18, loud_from = 3.0 / 18;
    EXPECT_EQ(at(quiet_from - 0.01, 0), 0.0f);
    EXPECT_NEAR(at(quiet_from + 0.02, 0), 0.05, 1e-3);
    EXPECT_NEAR(at(quiet_from + 0.02, 1), 0.05, 1e-3) << "mono plays on both sides";
    // Overlapping sounds are added: 0.05 from QUIET and 8192 / 32768 = 0.25 from LOUD at full
    // volume.
    EXPECT_NEAR(at(loud_from + 0.02, 0), 0.05 + 0.25, 1e-3);
    // LOUD lasts 0.05 s, while QUIET is only about 0.13 s into its 0.3 s and must still be heard
    // alone.
    EXPECT_NEAR(at(loud_from + 0.07, 0), 0.05, 1e-3) << "the short one has ended";
    // This is about 0.43 s into a recording of 0.5 s, so the index stays inside the mix.
    EXPECT_EQ(at(quiet_from + 0.32, 0), 0.0f);

    const std::vector<uint8_t> wav = recorder.wav_image();
    // 22050 stereo frames of four bytes make 88200 bytes after the 44-byte header.
    ASSERT_EQ(wav.size(), 44u + 4 * size_t(std::lround(44100 * 9.0 / 18)));
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // Fields are little-endian. The top byte is widened to unsigned first, since shifting it as an
    // int could run into the sign bit.
    const auto u32 = [&](size_t i) { return wav[i] | wav[i + 1] << 8 | wav[i + 2] << 16 | uint32_t(wav[i + 3]) << 24; };
    // The RIFF size leaves out its own eight bytes of tag and length, and the data size at byte 40
    // leaves out the whole header.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(u32(40), wav.size() - 44);
}

// CHIME has 1800 samples and plays 1000 a frame, so after starting at frame 1 it runs out during
// frame 3. The probe next looks at frame 4 but must still print frame 3, so ends are noted as
// frames pass and not only when the probe is called.
TEST_F(Output, the_probe_prints_starts_stops_and_ends_with_their_frames) {
    Host host;
    auto probe = zt6k::sound_probe();
    SoundBuffer* chime = tone("CHIME", 18000, 0.1, 100);
    SoundBuffer* hum = tone("HUM", 18000, 0.1, 100);
    std::ostringstream out;
    host.run_frames(1);
    platform_buffer_play(chime, 0);
    platform_buffer_play(hum, SOUND_PLAY_LOOPING);
    probe(host, out);
    host.run_frames(3);
    platform_buffer_stop(hum);
    probe(host, out);
    // Nothing has changed since the last look, so this call must add no line.
    probe(host, out);
    EXPECT_EQ(out.str(),
              "  frame 1  sound    CHIME starts once\n"
              "  frame 1  sound    HUM starts looping\n"
              "  frame 3  sound    CHIME ends\n"
              "  frame 4  sound    HUM stops\n");
}

// A start or stop carries the frame at which it is first noticed. LAST is stopped after the look
// at frame 1, so it is printed with frame 2, and FIRST, stopped after frame 2, with frame 3.
TEST_F(Output, a_buffer_released_between_looks_takes_no_other_buffers_history_with_it) {
    Host host;
    auto probe = zt6k::sound_probe();
    std::ostringstream out;
    SoundBuffer* first = tone("FIRST", 18000, 0.5, 100);
    SoundBuffer* middle = tone("MIDDLE", 18000, 0.5, 100);
    SoundBuffer* last = tone("LAST", 18000, 0.5, 100);
    for (SoundBuffer* b : {first, middle, last}) platform_buffer_play(b, SOUND_PLAY_LOOPING);
    host.run_frames(1);
    probe(host, out);
    // MIDDLE is released while looping, and the expected text has no stop or end for it.
    platform_buffer_release(middle);
    // Created right after the release, this one must be reported as a fresh start and not carry on
    // as MIDDLE, nor shift what is remembered of FIRST and LAST.
    SoundBuffer* newer = tone("NEWER", 18000, 0.5, 100);
    platform_buffer_play(newer, 0);
    platform_buffer_stop(last);
    host.run_frames(1);
    platform_buffer_stop(first);
    host.run_frames(1);
    probe(host, out);
    EXPECT_EQ(out.str(),
              "  frame 1  sound    FIRST starts looping\n"
              "  frame 1  sound    MIDDLE starts looping\n"
              "  frame 1  sound    LAST starts looping\n"
              "  frame 2  sound    LAST stops\n"
              "  frame 2  sound    NEWER starts once\n"
              "  frame 3  sound    FIRST stops\n");
}

TEST(HostProgram, writes_what_the_cockpit_sounded_like_with_wav) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/zt6k-wav-out-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, scenario = dir + "/run.scn", wav = dir + "/run.wav";
    // The temporary stream is closed at the end of this statement, so the scenario is complete on
    // disk before the host reads it.
    std::ofstream(scenario) << "install \"vormelik toggle_pan_tadg\"\nframes 36\nremove \"vormelik toggle_pan_tadg\"\n";
    const std::string command =
        std::string(ZT6K_HOST_PATH) + " --wav " + wav + " " + scenario + " > " + dir + "/out.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 36 frames at 18 a second are two seconds, with four bytes for each stereo frame: 352844
    // bytes with the header.
    EXPECT_EQ(bytes.size(), 44u + 2 * 44100 * 4) << "two seconds of 16-bit stereo";
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_NE(std::system((std::string(ZT6K_HOST_PATH) + " --wav " + dir + "/no/such/dir.wav " + scenario +
                           " > /dev/null 2>&1")
                              .c_str()),
              0)
        << "a file that cannot be written is an error";
    std::filesystem::remove_all(dir);
}

} // namespace
