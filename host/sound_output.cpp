// The sound clock, the timeline of what started and stopped, and the mixer.
#include "host/sound_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "host/host.h"

namespace zt6k {

namespace {

// The recorder that the sound clock feeds; null means the device is moved on without mixing. A
// recorder made while another is registered does not take its place.
SoundRecorder* g_recorder = nullptr;

// How many starts, stops and ends of one buffer the timeline holds already.
struct Seen {
    uint64_t serial = 0;
    uint32_t starts = 0;
    uint32_t stops = 0;
    uint32_t ends = 0;
};

struct Timeline {
    std::vector<SoundEvent> events; // the latest kept_sound_events
    uint64_t received = 0;
    // One entry a live buffer, in the device's order (creation order, so by
    // ascending serial): a look at the device walks both lists side by side.
    std::vector<Seen> seen;
};

Timeline& timeline() {
    static Timeline t;
    return t;
}

// Once 4096 events are held, the oldest 2048 go in one erase, so shifting the vector stays rare.
// `received` goes on counting, so the event at index 0 has the running number received -
// events.size().
void record(Timeline& t, SoundEvent e) {
    if (t.events.size() >= kept_sound_events)
        t.events.erase(t.events.begin(), t.events.begin() + static_cast<std::ptrdiff_t>(t.events.size() / 2));
    t.events.push_back(std::move(e));
    ++t.received;
}

// One sample of a span as a value in -1..1.
float sample_at(const platform_stand_in::PlayedSpan& s, uint32_t frame, uint32_t channel) {
    // A channel past the last one reads the last, so a mono span feeds both left and right. The
    // caller must rule out zero channels, which would wrap the subtraction.
    const uint32_t ch = std::min<uint32_t>(channel, s.format.channels - 1u);
    const size_t at = size_t(frame) * s.format.block_align + ch * (s.format.bits_per_sample / 8u);
    if (s.format.bits_per_sample == 8) return (float(s.data[at]) - 128.0f) / 128.0f;
    int16_t v;
    std::memcpy(&v, s.data + at, sizeof v);
    return float(v) / 32768.0f;
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, uint16_t(v));
    put_u16(out, uint16_t(v >> 16));
}

} // namespace

// Both lists are walked once and the entries compacted in place. With entries 1, 2, 3 and live
// buffers 1, 3, 4, entry 2 is passed over, 3 moves to index 1 and the new buffer 4 takes index 2.
void collect_sound_events(const Host& host) {
    Timeline& t = timeline();
    std::vector<Seen>& seen = t.seen;
    size_t kept = 0; // entries of live buffers, moved to the front
    size_t next = 0; // the first entry not looked at yet
    for (size_t i = 0; i < platform_stand_in::buffer_count(); ++i) {
        const platform_stand_in::BufferState& b = platform_stand_in::buffer_at(i);
        // Entries passed over belong to buffers released since the last look.
        while (next < seen.size() && seen[next].serial < b.serial) ++next;
        Seen s{b.serial};
        if (next < seen.size() && seen[next].serial == b.serial) s = seen[next++];
        // Counters carry no times, so all events of one look get the current frame and come out
        // buffer by buffer: starts, then stops, then ends. The looping flag is the one the buffer
        // has now.
        for (; s.starts < b.starts; ++s.starts)
            record(t, {host.frame(), b.name,
                       b.looping ? SoundEvent::Kind::starts_looping : SoundEvent::Kind::starts_once});
        for (; s.stops < b.stops; ++s.stops) record(t, {host.frame(), b.name, SoundEvent::Kind::stops});
        for (; s.ends < b.ends; ++s.ends) record(t, {host.frame(), b.name, SoundEvent::Kind::ends});
        // Every entry before `next` has been read, so the one at `kept` is free to take this
        // buffer's, unless nothing was passed over: then a new buffer's entry goes in there.
        if (kept < next) {
            seen[kept] = s;
        } else {
            seen.insert(seen.begin() + static_cast<std::ptrdiff_t>(kept), s);
            // The insertion pushed the unread entries back by one, so `next` follows them.
            ++next;
        }
        ++kept;
    }
    seen.resize(kept);
}

const std::vector<SoundEvent>& sound_timeline() { return timeline().events; }

uint64_t sound_events_received() { return timeline().received; }

std::string format_sound_event(const SoundEvent& e) {
    // Indexed by the value of Kind, so the order must stay that of its enumerators.
    static const char* const what[] = {"starts once", "starts looping", "stops", "ends"};
    return "  frame " + std::to_string(e.frame) + "  sound    " + e.name + " " + what[static_cast<int>(e.kind)] + "\n";
}

void attach_sound_clock(Host& host) {
    host.on_frame_end([](Host& h) {
        // The first look catches what was started and stopped up to the end of the frame, the
        // second what ended while the device moved on; both carry this frame's number.
        collect_sound_events(h);
        const double seconds = h.ticks_per_frame() / ticks_per_second;
        if (g_recorder) {
            // Must come before the device advances: it fixes the origin that add_span adds to each
            // span's start.
            g_recorder->begin_advance(seconds);
            platform_stand_in::advance(seconds,
                                       [](const platform_stand_in::PlayedSpan& s) { g_recorder->add_span(s); });
        } else {
            platform_stand_in::advance(seconds);
        }
        collect_sound_events(h);
    });
}

std::function<void(Host&, std::ostream&)> sound_probe() {
    uint64_t printed = sound_events_received();
    return [printed](Host& host, std::ostream& out) mutable {
        collect_sound_events(host);
        const Timeline& t = timeline();
        // Running number of the oldest event held. After 5000 events 2048 have been dropped, so a
        // probe that stopped at 2000 reports 48 as not printed and goes on at 2048.
        const uint64_t first_kept = t.received - t.events.size();
        if (printed < first_kept) {
            out << "  (" << first_kept - printed << " sound events not printed: no longer kept)\n";
            printed = first_kept;
        }
        for (; printed < t.received; ++printed) out << format_sound_event(t.events[printed - first_kept]);
    };
}

SoundRecorder::SoundRecorder(uint32_t rate) : rate_(rate ? rate : 44100) {
    if (!g_recorder) g_recorder = this;
}

SoundRecorder::~SoundRecorder() {
    if (g_recorder == this) g_recorder = nullptr;
}

void SoundRecorder::ensure_frames(size_t frames) {
    if (mix_.size() < frames * 2) mix_.resize(frames * 2, 0.0f);
}

void SoundRecorder::begin_advance(double seconds) {
    span_origin_ = cursor_;
    cursor_ += std::max(0.0, seconds);
    ensure_frames(static_cast<size_t>(std::llround(cursor_ * rate_)));
}

void SoundRecorder::add_span(const platform_stand_in::PlayedSpan& s) {
    const uint32_t block = s.format.block_align;
    const double source_rate = s.format.samples_per_sec;
    if (block == 0 || source_rate <= 0.0 || s.format.channels == 0) return;
    const uint32_t frames = s.bytes / block;
    if (frames == 0) return;
    // Volume counts hundredths of a decibel: 0 gives gain 1, -2000 gives 0.1.
    const float gain = float(std::pow(10.0, s.volume / 2000.0));
    const double begin = span_origin_ + s.start_seconds; // seconds into the recording
    const double end = begin + frames / source_rate;
    // Rounding both ends up takes the output frames from begin up to but not including end, so
    // spans that meet share no frame: 10.4 to 20.0 fills frames 11 to 19.
    const size_t first = static_cast<size_t>(std::ceil(begin * rate_));
    const size_t last = static_cast<size_t>(std::ceil(end * rate_)); // one past
    // The cursor rounds to nearest but `last` rounds up, so a span can reach one frame past what
    // begin_advance made room for.
    ensure_frames(last);
    for (size_t j = first; j < last; ++j) {
        // Position in source frames: from 22050 Hz to 44100, three output frames after begin lie
        // at 1.5, halfway between source frames 1 and 2.
        const double pos = (double(j) / rate_ - begin) * source_rate;
        const uint32_t i0 = std::min<uint32_t>(frames - 1, static_cast<uint32_t>(std::max(0.0, std::floor(pos))));
        const uint32_t i1 = std::min<uint32_t>(frames - 1, i0 + 1);
        const float f = float(std::clamp(pos - i0, 0.0, 1.0));
        for (uint32_t ch = 0; ch < 2; ++ch) {
            const float v = sample_at(s, i0, ch) * (1.0f - f) + sample_at(s, i1, ch) * f;
            mix_[j * 2 + ch] += gain * v;
        }
    }
}

std::vector<uint8_t> SoundRecorder::wav_image() const {
    // The length comes from the cursor, since mix_ may hold a frame more.
    const size_t frames = static_cast<size_t>(std::llround(cursor_ * rate_));
    const uint32_t data_bytes = static_cast<uint32_t>(frames * 4);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // This size counts what follows it: the 44 header bytes less the first 8, plus the samples.
    put_u32(out, 36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(out, 16);
    put_u16(out, 1);
    put_u16(out, 2);
    put_u32(out, rate_);
    put_u32(out, rate_ * 4);
    put_u16(out, 4);
    put_u16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put_u32(out, data_bytes);
    for (size_t i = 0; i < frames * 2; ++i) {
        // Clamped before scaling, because a louder value would not fit in 16 bits: 1.5 is written
        // as 32767.
        const float v = i < mix_.size() ? std::clamp(mix_[i], -1.0f, 1.0f) : 0.0f;
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
    }
    return out;
}

bool SoundRecorder::write_wav(const std::string& path, std::string* why) const {
    auto failed = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // The RIFF sizes are 32-bit: a longer mix would write a header that lies.
    if (static_cast<double>(std::llround(cursor_ * rate_)) * 4 + 36 > double(UINT32_MAX))
        return failed("the recording is longer than a WAV file holds");
    const std::vector<uint8_t> image = wav_image();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return failed(std::strerror(errno));
    const bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // The file is closed even after a short write, and a failing close counts too, since buffered
    // bytes may be written only then.
    if (std::fclose(f) != 0 || !ok) return failed(std::strerror(errno));
    return true;
}

void SoundRecorder::ring_out(double max_seconds) {
    auto once_sound_playing = [] {
        for (size_t i = 0; i < platform_stand_in::buffer_count(); ++i) {
            const platform_stand_in::BufferState& b = platform_stand_in::buffer_at(i);
            // Loops are left out: they do not end by themselves and would stretch the recording to
            // max_seconds.
            if (b.playing && !b.looping) return true;
        }
        return false;
    };
    const double step = 1.0 / ticks_per_second;
    for (double t = 0; t < max_seconds && once_sound_playing(); t += step) {
        begin_advance(step);
        platform_stand_in::advance(step, [this](const platform_stand_in::PlayedSpan& s) { add_span(s); });
    }
}

bool SoundRecorder::sounded() const {
    return std::any_of(mix_.begin(), mix_.end(), [](float v) { return v != 0.0f; });
}

} // namespace zt6k
