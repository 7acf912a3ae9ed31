// The host's window onto the stand-in platform: what the sound device holds
// and did, failures it can be told to produce, and the emulated time on which
// its buffers play. The module never includes this; hosts and tests do.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_device.h"
#include "platform/platform_system.h"

namespace platform_stand_in {

struct BufferState {
    uint64_t serial = 0; // creation order, from 1
    // The resource or file looked up last before the buffer was made: a
    // module loads its sounds one at a time, so this is the sound's name.
    std::string name;
    WaveFormat format{};
    uint32_t flags = 0;
    uint32_t bytes = 0;
    bool playing = false;
    bool looping = false;
    uint32_t position = 0; // play position, bytes from the start
    int32_t volume = 0;    // as applied, hundredths of a decibel
    uint32_t starts = 0;   // plays that started the buffer from rest
    uint32_t stops = 0;    // stops of a playing buffer
    uint32_t ends = 0;     // times a once-played buffer ran to its end
    bool detached = false; // its device has been released
};

// Live buffers, in creation order.
std::vector<BufferState> buffers();
// The same without a copy, for a host that looks every frame.
size_t buffer_count();
const BufferState& buffer_at(size_t index);
// The newest live buffer of that name.
std::optional<BufferState> buffer(std::string_view name);
std::vector<uint8_t> buffer_contents(uint64_t serial);

size_t live_devices();
uint32_t cooperative_level(); // of the newest live device; 0 when never set
WindowHandle cooperative_window();

// Every call the module made, in order. `subject` is the buffer's name, a
// resource or file name, or empty; `argument` the call's main value
// (flags, volume asked for, byte count); `result` what the call returned.
struct Call {
    std::string_view operation;
    std::string subject;
    int64_t argument = 0;
    int32_t result = 0;
};
// The log keeps the latest 16384 calls, in room made once, so logging does not
// allocate frame by frame.
const std::vector<Call>& calls();
void clear_calls();

// Failures on demand.
void fail_device_creation(bool on);
void hide_resource(const std::string& name, bool hidden = true);
void fail_buffer_creation(const std::string& name, bool on = true);
void fail_lock(const std::string& name, bool on = true);
// Locks longer than `bytes` come back as two regions, the first `bytes`
// long, as a lock across the end of a circular buffer would; 0 turns it off.
void split_locks_at(uint32_t bytes);
void set_active_window(WindowHandle window);
// Forgets every failure order and the call log.
void reset();

// Emulated time. Advancing moves every playing buffer on by that long at its
// own rate: a looping buffer wraps, a once-played buffer stops at its end and
// goes back to its start. `sink` receives what played, span by span.
struct PlayedSpan {
    std::string_view name;
    const WaveFormat& format;
    const uint8_t* data; // the span's first byte
    uint32_t bytes;
    double start_seconds; // from the start of this advance
    int32_t volume;
};
void advance(double seconds, const std::function<void(const PlayedSpan&)>& sink = {});
double elapsed_seconds();

// Files, mappings and views the module holds open.
size_t open_files();
size_t open_mappings();
size_t open_views();

} // namespace platform_stand_in
