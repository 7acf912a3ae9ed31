// The stand-in host's sound output. The platform's sound device plays on the
// host's emulated time: after every frame it is moved on by that frame's
// duration. What starts, stops and ends is kept as a timeline with frame
// numbers, and a recorder can mix everything that played into a WAV file.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/stand_in.h"

namespace zt6k {

class Host;

// Moves the sound device on after every frame of `host`; the Host constructor calls it.
void attach_sound_clock(Host& host);

struct SoundEvent {
    enum class Kind { starts_once, starts_looping, stops, ends };
    uint64_t frame;
    std::string name;
    Kind kind;
};

// Looks at the device and adds to the timeline what changed since the last look.
void collect_sound_events(const Host& host);
// The latest starts, stops and ends seen in this process, in order: a run of
// any length holds flat memory.
constexpr size_t kept_sound_events = 4096;
const std::vector<SoundEvent>& sound_timeline();
// Every start, stop and end seen so far, including those no longer kept.
uint64_t sound_events_received();
std::string format_sound_event(const SoundEvent& e);

// For ScenarioRunner::add_probe: prints the sound events since the probe last ran.
std::function<void(Host&, std::ostream&)> sound_probe();

// Mixes everything the device plays while the recorder exists into 16-bit
// stereo at `rate`, on emulated time. One recorder at a time.
class SoundRecorder {
public:
    explicit SoundRecorder(uint32_t rate = 44100);
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    uint32_t rate() const { return rate_; }
    double seconds() const { return cursor_; }
    // Interleaved left, right; full scale is 1.0 (louder mixes clip when written).
    const std::vector<float>& mix() const { return mix_; }
    // The mix as the bytes of a WAV file.
    std::vector<uint8_t> wav_image() const;
    // False, with the reason in `why` when given, if the file cannot be
    // written or the mix is longer than a WAV file can say (about 6 h 45 min).
    bool write_wav(const std::string& path, std::string* why = nullptr) const;
    // Goes on recording, without frames, while a once-played sound is still
    // playing, for at most `max_seconds`: the last sounds end as they would.
    void ring_out(double max_seconds);
    // Whether anything but silence was mixed.
    bool sounded() const;

    // Called by the sound clock: an advance of the device by `seconds`, and what played in it.
    void begin_advance(double seconds);
    void add_span(const platform_stand_in::PlayedSpan& span);

private:
    void ensure_frames(size_t frames);
    uint32_t rate_;
    double cursor_ = 0.0;      // seconds recorded so far
    double span_origin_ = 0.0; // where the current advance starts
    std::vector<float> mix_;
};

} // namespace zt6k
