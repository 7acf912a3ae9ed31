// The stand-in sound device. Buffers live in this library; a handle the
// device does not know (released, or never made) is refused, never followed.
// Playing is modelled on emulated time: the host advances it frame by frame.
#include "platform/sound_device.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/stand_in.h"
#include "platform/state.h"

using platform_stand_in::BufferState;
using platform_stand_in::detail::log_call;
using platform_stand_in::detail::state;

// Keeps devices and buffers in one shared record and answers the C calls from it. Callers hold raw
// pointers as handles, which are looked up in the owning lists before use; a call then changes the
// object's state and logs its outcome through log_call. A buffer needs a live device to be made
// and played, is filled between lock and unlock, and moves on only when advance runs. The
// platform_stand_in functions at the end read the same lists, so the host sees a change as soon as
// the call returns.
struct SoundDevice {
    uint64_t serial = 0;
    uint32_t cooperative_level = 0;
    WindowHandle cooperative_window = 0;
};

// The view is the part handed to the host; the sample bytes, exact position and lock state stay
// here. The device pointer is null once that device has been released.
struct SoundBuffer {
    BufferState view;
    std::vector<uint8_t> data;
    double frame_position = 0.0; // in sample frames, fractional between advances
    SoundDevice* device = nullptr;
    bool locked = false;

    uint32_t block() const { return view.format.block_align; }
    // Counts whole frames only: 10 bytes at 4 bytes a frame give 2. A zero block size gives 0
    // instead of dividing by it.
    uint32_t frame_count() const { return block() ? static_cast<uint32_t>(data.size() / block()) : 0; }
    // Keeps the fraction for the next advance but shows the host a frame boundary: 10.7 frames of
    // 4 bytes read as byte 40.
    void set_frame_position(double frames) {
        frame_position = frames;
        view.position = static_cast<uint32_t>(std::floor(frames)) * block();
    }
};

namespace {

// The lists own the objects through unique_ptr, so a handle's address stays put while a list grows
// or loses other entries.
struct Sound {
    std::vector<std::unique_ptr<SoundDevice>> devices;
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    uint64_t next_device = 1;
    uint64_t next_buffer = 1;
    double elapsed = 0.0;
};

Sound& sound() {
    static Sound s;
    return s;
}

// Compares addresses without dereferencing the argument, so a stale or null handle simply yields
// null.
SoundDevice* known_device(SoundDevice* d) {
    for (auto& p : sound().devices)
        if (p.get() == d) return d;
    return nullptr;
}

SoundBuffer* known_buffer(SoundBuffer* b) {
    for (auto& p : sound().buffers)
        if (p.get() == b) return b;
    return nullptr;
}

std::string_view name_of(const SoundBuffer* b) { return b ? std::string_view(b->view.name) : std::string_view(); }

// Accepts mono or stereo, 8 or 16 bits, with a block size that agrees: 2 channels of 16 bits need
// 4. The average byte rate is not checked.
bool valid_pcm(const WaveFormat& f) {
    if (f.format_tag != 1) return false;
    if (f.channels < 1 || f.channels > 2) return false;
    if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
    if (f.block_align != f.channels * f.bits_per_sample / 8) return false;
    return f.samples_per_sec >= 100 && f.samples_per_sec <= 200000;
}

} // namespace

extern "C" {

int32_t platform_sound_create(const void* device_id, SoundDevice** device, void* outer) {
    auto& st = state();
    if (!device) return log_call("create_device", "", 0, PLATFORM_ERR_INVALID);
    *device = nullptr;
    // The output is already null here, so the failures from this point on leave the caller with no
    // handle.
    if (device_id || outer) return log_call("create_device", "", 0, PLATFORM_ERR_INVALID);
    if (st.fail_device) return log_call("create_device", "", 0, PLATFORM_ERR_NO_DEVICE);
    auto d = std::make_unique<SoundDevice>();
    d->serial = sound().next_device++;
    *device = d.get();
    sound().devices.push_back(std::move(d));
    return log_call("create_device", "", 0, PLATFORM_OK);
}

int32_t platform_sound_set_cooperative_level(SoundDevice* device, WindowHandle window, uint32_t level) {
    SoundDevice* d = known_device(device);
    if (!d || level < 1 || level > 3) return log_call("set_cooperative_level", "", level, PLATFORM_ERR_INVALID);
    d->cooperative_level = level;
    d->cooperative_window = window;
    return log_call("set_cooperative_level", "", level, PLATFORM_OK);
}

int32_t platform_sound_create_buffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** buffer) {
    auto& st = state();
    // The buffer takes the name looked up last, so the lookup must directly precede creation;
    // failure orders and log entries go by this name.
    const std::string name = st.last_looked_up;
    if (!buffer) return log_call("create_buffer", name, 0, PLATFORM_ERR_INVALID);
    *buffer = nullptr;
    SoundDevice* d = known_device(device);
    if (!d) return log_call("create_buffer", name, 0, PLATFORM_ERR_INVALID);
    if (!desc || desc->size != sizeof(SoundBufferDesc) || !desc->format)
        return log_call("create_buffer", name, 0, PLATFORM_ERR_INVALID);
    const uint32_t bytes = desc->buffer_bytes;
    // At least one whole frame is required, so frame_count is never 0 for a buffer made here.
    if (!valid_pcm(*desc->format) || bytes < desc->format->block_align || bytes > SOUND_BUFFER_MAX_BYTES)
        return log_call("create_buffer", name, bytes, PLATFORM_ERR_INVALID);
    if (st.failing_buffers.count(name)) return log_call("create_buffer", name, bytes, PLATFORM_ERR_OUT_OF_MEMORY);

    auto b = std::make_unique<SoundBuffer>();
    b->view.serial = sound().next_buffer++;
    b->view.name = name;
    // The format is copied, so the caller's description need not outlive the call.
    b->view.format = *desc->format;
    b->view.flags = desc->flags;
    b->view.bytes = bytes;
    b->data.assign(bytes, 0);
    b->device = d;
    *buffer = b.get();
    // Appending keeps the list in creation order, which the search for the newest buffer of a name
    // relies on.
    sound().buffers.push_back(std::move(b));
    return log_call("create_buffer", name, bytes, PLATFORM_OK);
}

int32_t platform_sound_release(SoundDevice* device) {
    SoundDevice* d = known_device(device);
    if (!d) return log_call("release_device", "", 0, PLATFORM_ERR_INVALID);
    // Buffers outlive their device, so they are cut loose before it is destroyed. Clearing the
    // pointer also keeps them from matching a later device given the same address. This does not
    // count as a stop.
    for (auto& b : sound().buffers) {
        if (b->device != d) continue;
        b->device = nullptr;
        b->view.detached = true;
        b->view.playing = false;
    }
    auto& list = sound().devices;
    list.erase(std::remove_if(list.begin(), list.end(), [d](auto& p) { return p.get() == d; }), list.end());
    return log_call("release_device", "", 0, PLATFORM_OK);
}

int32_t platform_buffer_lock(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                             void** region2, uint32_t* bytes2, uint32_t) {
    SoundBuffer* b = known_buffer(buffer);
    if (region1) *region1 = nullptr;
    if (bytes1) *bytes1 = 0;
    if (region2) *region2 = nullptr;
    if (bytes2) *bytes2 = 0;
    // One lock at a time: a second one is refused until unlock. The outputs were cleared above, so
    // a refusal leaves them null and zero.
    if (!b || !region1 || !bytes1 || b->locked) return log_call("lock", name_of(b), bytes, PLATFORM_ERR_INVALID);
    const uint32_t size = static_cast<uint32_t>(b->data.size());
    // With bytes no larger than the buffer, a lock can wrap at most once, so two regions are
    // enough.
    if (bytes == 0 || bytes > size || offset >= size) return log_call("lock", name_of(b), bytes, PLATFORM_ERR_INVALID);
    if (state().failing_locks.count(b->view.name)) return log_call("lock", name_of(b), bytes, PLATFORM_ERR_FAIL);

    // In a 1000-byte buffer, 300 bytes from offset 900 give 100 at the end and 200 from the start.
    uint32_t first = std::min(bytes, size - offset);
    uint32_t second = bytes - first;
    uint8_t* second_at = b->data.data();
    const uint32_t split = state().lock_split;
    // A lock that does not wrap can be split on demand: 200 bytes with a split of 64 give 64 and
    // 136, the second region following directly on the first. A wrapping lock already uses both
    // regions and is left alone.
    if (second == 0 && split > 0 && first > split) {
        second = first - split;
        first = split;
        second_at = b->data.data() + offset + first;
    }
    // Checked before anything is handed out, so a caller without room for a second region gets
    // none and the buffer stays unlocked.
    if (second > 0 && (!region2 || !bytes2)) return log_call("lock", name_of(b), bytes, PLATFORM_ERR_INVALID);
    *region1 = b->data.data() + offset;
    *bytes1 = first;
    if (second > 0) {
        *region2 = second_at;
        *bytes2 = second;
    }
    b->locked = true;
    return log_call("lock", name_of(b), bytes, PLATFORM_OK);
}

// The regions pointed straight into the buffer's data, so there is nothing to copy back; the byte
// counts are only logged.
int32_t platform_buffer_unlock(SoundBuffer* buffer, void*, uint32_t bytes1, void*, uint32_t bytes2) {
    SoundBuffer* b = known_buffer(buffer);
    if (!b || !b->locked) return log_call("unlock", name_of(b), bytes1 + bytes2, PLATFORM_ERR_INVALID);
    b->locked = false;
    return log_call("unlock", name_of(b), int64_t(bytes1) + bytes2, PLATFORM_OK);
}

int32_t platform_buffer_play(SoundBuffer* buffer, uint32_t flags) {
    SoundBuffer* b = known_buffer(buffer);
    if (!b) return log_call("play", "", flags, PLATFORM_ERR_INVALID);
    if (b->view.detached) return log_call("play", name_of(b), flags, PLATFORM_ERR_NO_DEVICE);
    // Playing an already playing buffer neither restarts it nor counts as a start, but the looping
    // flag below is still replaced.
    if (!b->view.playing) {
        b->view.playing = true;
        ++b->view.starts;
    }
    b->view.looping = (flags & SOUND_PLAY_LOOPING) != 0;
    return log_call("play", name_of(b), flags, PLATFORM_OK);
}

int32_t platform_buffer_stop(SoundBuffer* buffer) {
    SoundBuffer* b = known_buffer(buffer);
    if (!b) return log_call("stop", "", 0, PLATFORM_ERR_INVALID);
    if (b->view.playing) {
        b->view.playing = false;
        ++b->view.stops;
    }
    return log_call("stop", name_of(b), 0, PLATFORM_OK);
}

int32_t platform_buffer_set_volume(SoundBuffer* buffer, int32_t volume) {
    SoundBuffer* b = known_buffer(buffer);
    if (!b) return log_call("set_volume", "", volume, PLATFORM_ERR_INVALID);
    b->view.volume = std::clamp(volume, SOUND_VOLUME_MIN, SOUND_VOLUME_MAX);
    // The log keeps the volume asked for while the view holds the one applied: -20000 is logged as
    // such and applied as -10000.
    return log_call("set_volume", name_of(b), volume, PLATFORM_OK);
}

int32_t platform_buffer_release(SoundBuffer* buffer) {
    SoundBuffer* b = known_buffer(buffer);
    if (!b) return log_call("release_buffer", "", 0, PLATFORM_ERR_INVALID);
    // Copied first, because the erase below destroys the buffer and its name with it.
    const std::string name = b->view.name;
    auto& list = sound().buffers;
    list.erase(std::remove_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; }), list.end());
    return log_call("release_buffer", name, 0, PLATFORM_OK);
}

} // extern "C"

namespace platform_stand_in {

std::vector<BufferState> buffers() {
    std::vector<BufferState> out;
    for (auto& b : sound().buffers) out.push_back(b->view);
    return out;
}

size_t buffer_count() { return sound().buffers.size(); }
// The reference lasts until that buffer is released; an index past the end throws
// std::out_of_range.
const BufferState& buffer_at(size_t index) { return sound().buffers.at(index)->view; }

// Searches from the back, so of several buffers with one name the newest wins.
std::optional<BufferState> buffer(std::string_view name) {
    auto& list = sound().buffers;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->view.name == name) return (*it)->view;
    return std::nullopt;
}

std::vector<uint8_t> buffer_contents(uint64_t serial) {
    for (auto& b : sound().buffers)
        if (b->view.serial == serial) return b->data;
    return {};
}

size_t live_devices() { return sound().devices.size(); }

uint32_t cooperative_level() {
    auto& d = sound().devices;
    return d.empty() ? 0 : d.back()->cooperative_level;
}

WindowHandle cooperative_window() {
    auto& d = sound().devices;
    return d.empty() ? 0 : d.back()->cooperative_window;
}

// The sink is called while the buffer list is being walked, so it must not create or release
// buffers. Its spans point into live data.
void advance(double seconds, const std::function<void(const PlayedSpan&)>& sink) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    sound().elapsed += seconds;
    for (auto& owned : sound().buffers) {
        SoundBuffer& b = *owned;
        if (!b.view.playing || b.view.detached) continue;
        const uint32_t frames = b.frame_count();
        const double rate = b.view.format.samples_per_sec;
        if (frames == 0 || rate <= 0.0) {
            b.view.playing = false;
            continue;
        }
        double left = seconds;
        double at = 0.0;
        double pos = b.frame_position;
        // A looping sound wraps as often as the span asks; without a listener
        // only where it ends up matters.
        if (!sink && b.view.looping) {
            const double period = frames / rate;
            // Whole loops are dropped: a one-second sound advanced by 2.25 seconds needs only the
            // last 0.25, so the loop below wraps at most once.
            left = std::fmod(left, period);
        }
        // Each pass plays up to the buffer's end or the end of the time left. With 1000 frames at
        // 1000 Hz, position 900 and 0.25 seconds, a looping buffer yields frames 900 to 1000 at
        // time 0, then 0 to 150 at 0.1.
        while (left > 0.0 && b.view.playing) {
            const double until_end = (frames - pos) / rate;
            const bool reaches_end = until_end <= left;
            const double next = reaches_end ? frames : pos + left * rate;
            const uint32_t from = static_cast<uint32_t>(std::floor(pos));
            const uint32_t to = std::min(frames, static_cast<uint32_t>(std::floor(next)));
            // An advance shorter than a frame may send nothing: 10.2 to 10.7 gives no span, and
            // frame 10 goes out once the position passes 11.
            if (sink && to > from)
                sink(PlayedSpan{b.view.name, b.view.format, b.data.data() + size_t(from) * b.block(),
                                (to - from) * b.block(), at, b.view.volume});
            if (!reaches_end) {
                pos = next;
                break;
            }
            at += until_end;
            left -= until_end;
            pos = 0.0;
            // A once-played buffer ends the loop here at position 0, so its next play starts from
            // the beginning.
            if (!b.view.looping) {
                b.view.playing = false;
                ++b.view.ends;
            }
        }
        b.set_frame_position(pos);
    }
}

double elapsed_seconds() { return sound().elapsed; }

} // namespace platform_stand_in
