// The sound device of the platform: one device object, static buffers made
// from a PCM wave format and filled through lock/unlock, played once or
// looping, stopped (keeping their position), with a volume in hundredths of a
// decibel, and released. Calls return 0 on success and a negative code on
// failure, as the platform's own services do.
//
// This library is shared by the module and the host in one process, so both
// see the same device; platform/stand_in.h is the host's window onto it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct SoundDevice; // the device object
struct SoundBuffer; // one sound buffer

// A PCM wave format: the leading bytes of a WAV "fmt " chunk, in file layout.
struct WaveFormat {
    uint16_t format_tag; // 1: PCM
    uint16_t channels;
    uint32_t samples_per_sec;
    uint32_t avg_bytes_per_sec;
    uint16_t block_align;
    uint16_t bits_per_sample;
    uint16_t extra_size;
};
// The bytes of a "fmt " chunk that map onto WaveFormat.
constexpr size_t wave_format_bytes = 18;

using WindowHandle = uintptr_t;

// Results.
constexpr int32_t PLATFORM_OK = 0;
constexpr int32_t PLATFORM_ERR_FAIL = -1;
constexpr int32_t PLATFORM_ERR_INVALID = -2;
constexpr int32_t PLATFORM_ERR_NO_DEVICE = -3;
constexpr int32_t PLATFORM_ERR_OUT_OF_MEMORY = -4;

// Cooperative levels.
constexpr uint32_t SOUND_COOP_NORMAL = 1;

// Buffer capability flags.
constexpr uint32_t SOUND_BUFFER_STATIC = 0x00002;
constexpr uint32_t SOUND_BUFFER_CTRL_FREQUENCY = 0x00020;
constexpr uint32_t SOUND_BUFFER_CTRL_PAN = 0x00040;
constexpr uint32_t SOUND_BUFFER_CTRL_VOLUME = 0x00080;
constexpr uint32_t SOUND_BUFFER_CURRENT_POSITION_2 = 0x10000;

// Play flags.
constexpr uint32_t SOUND_PLAY_LOOPING = 1;

// Volume limits, hundredths of a decibel.
constexpr int32_t SOUND_VOLUME_MIN = -10000;
constexpr int32_t SOUND_VOLUME_MAX = 0;

// Largest buffer the device makes.
constexpr uint32_t SOUND_BUFFER_MAX_BYTES = 0x0FFFFFFF;

// What a buffer is made from. `size` is sizeof(SoundBufferDesc).
struct SoundBufferDesc {
    uint32_t size;
    uint32_t flags;
    uint32_t buffer_bytes;
    uint32_t reserved;
    const WaveFormat* format;
    uint8_t algorithm_3d[16]; // all zero: no 3-D processing
};

// Device. A null `device_id` is the default device; `outer` must be null (no aggregation).
int32_t platform_sound_create(const void* device_id, SoundDevice** device, void* outer);
int32_t platform_sound_set_cooperative_level(SoundDevice* device, WindowHandle window, uint32_t level);
int32_t platform_sound_create_buffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** buffer);
// Releasing the device leaves its remaining buffers valid to call and release, but silent.
int32_t platform_sound_release(SoundDevice* device);

// Buffers. A lock of `bytes` from `offset` gives one region, or two when it
// wraps past the end of the buffer; the second is null otherwise.
int32_t platform_buffer_lock(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                             void** region2, uint32_t* bytes2, uint32_t flags);
int32_t platform_buffer_unlock(SoundBuffer* buffer, void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);
// A buffer that is playing keeps its position; the looping flag takes the new value.
int32_t platform_buffer_play(SoundBuffer* buffer, uint32_t flags);
// Stopping keeps the position where the buffer stopped.
int32_t platform_buffer_stop(SoundBuffer* buffer);
// Volumes outside -10000..0 are brought to the nearer limit.
int32_t platform_buffer_set_volume(SoundBuffer* buffer, int32_t volume);
int32_t platform_buffer_release(SoundBuffer* buffer);

} // extern "C"

static_assert(offsetof(WaveFormat, samples_per_sec) == 4);
static_assert(offsetof(WaveFormat, avg_bytes_per_sec) == 8);
static_assert(offsetof(WaveFormat, block_align) == 12);
static_assert(offsetof(WaveFormat, bits_per_sample) == 14);
static_assert(offsetof(WaveFormat, extra_size) == 16);
static_assert(sizeof(WaveFormat) >= wave_format_bytes);
static_assert(offsetof(SoundBufferDesc, format) == 16);
static_assert(sizeof(SoundBufferDesc) == 40);
