// The sound engine: the device, the WAV loader and the operations on a sound.
// The master frame logic creates the device and loads the sounds when its
// gauge is installed and releases them when it is removed; every other gauge
// only plays, stops or sets volumes. A null device or handle is silence, and
// nothing is reported.
#include "module/sound.h"

#include "module/gauge_access.h"

#include <algorithm>
#include <cstring>
#include <iterator>

SoundDevice* snd_device = nullptr;
InstanceHandle snd_module_instance = 0;

// These handles are null until loaded, and snd_release sets them back to null. Tables and
// sequences hold the addresses of these pointers, not their values, so a reload is seen everywhere
// without updating anything else.
SoundBuffer* snd_click = nullptr;
SoundBuffer* snd_hi = nullptr;
SoundBuffer* snd_lo = nullptr;
SoundBuffer* snd_gongmono = nullptr;
SoundBuffer* snd_klaxoncont = nullptr;
SoundBuffer* snd_sonnerie = nullptr;
SoundBuffer* snd_brakessnd = nullptr;
SoundBuffer* snd_crecelle = nullptr;
SoundBuffer* snd_klaxongear = nullptr;
SoundBuffer* snd_cachemetal = nullptr;
SoundBuffer* snd_v80kts = nullptr;
SoundBuffer* snd_v1kts = nullptr;
SoundBuffer* snd_vrkts = nullptr;
SoundBuffer* snd_aircond = nullptr;
SoundBuffer* snd_aircondent = nullptr;
SoundBuffer* snd_aircondsort = nullptr;
SoundBuffer* snd_gpwsglideslope = nullptr;
SoundBuffer* snd_gpwspullup = nullptr;
SoundBuffer* snd_altre = nullptr;
SoundBuffer* snd_elecmid = nullptr;
SoundBuffer* snd_elecent = nullptr;
SoundBuffer* snd_elecsort = nullptr;
SoundBuffer* snd_airbrakessnd = nullptr;

// Entry i belongs to entry i of snd_volume_table_sounds, so both must be reordered together: entry
// 4, -800 or -8 dB, is KLAXONCONT.
int16_t snd_volume_table[16] = {-2000, -2600, -2600, -1500, -800,  -1500, -1500, -1500,
                                -1500, -1000, -1000, -1000, -1000, -1000, -1000, -1000};
// The volumes from here on lie outside the table, so snd_apply_volume_table leaves their sounds
// alone.
int16_t snd_gpwsglideslope_volume = -1000;
int16_t snd_gpwspullup_volume = -1000;
int16_t snd_altre_volume = -1000;
int16_t snd_elecmid_volume = 0;
int16_t snd_elecent_volume = 0;
int16_t snd_elecsort_volume = 0;
// This is the bottom of the accepted range, so the sound starts at the lowest volume until another
// one is set.
int16_t snd_airbrakessnd_volume = -10000;

const SndTableSound snd_volume_table_sounds[16] = {
    {"CLICK", &snd_click},           {"HI", &snd_hi},
    {"LO", &snd_lo},                 {"GONGMONO", &snd_gongmono},
    {"KLAXONCONT", &snd_klaxoncont}, {"SONNERIE", &snd_sonnerie},
    {"BRAKESSND", &snd_brakessnd},   {"CRECELLE", &snd_crecelle},
    {"KLAXONGEAR", &snd_klaxongear}, {"CACHEMETAL", &snd_cachemetal},
    {"V80KTS", &snd_v80kts},         {"V1KTS", &snd_v1kts},
    {"VRKTS", &snd_vrkts},           {"AIRCOND", &snd_aircond},
    {"AIRCONDENT", &snd_aircondent}, {"AIRCONDSORT", &snd_aircondsort},
};
// snd_apply_volume_table uses one index for both arrays, so unequal lengths would read past the
// shorter one.
static_assert(std::size(snd_volume_table_sounds) == std::size(snd_volume_table));

namespace {

// Static buffer, with frequency, pan and volume control and the precise
// play-position behaviour.
constexpr uint32_t buffer_flags = SOUND_BUFFER_STATIC | SOUND_BUFFER_CTRL_FREQUENCY | SOUND_BUFFER_CTRL_PAN |
                                  SOUND_BUFFER_CTRL_VOLUME | SOUND_BUFFER_CURRENT_POSITION_2;
static_assert(buffer_flags == 0x100E2);

// The smallest "fmt " chunk a format can be read from.
constexpr uint32_t min_format_chunk = 14;

// Assembles the value byte by byte, lowest first as RIFF stores it, so neither the alignment of p
// nor the byte order of the machine matters: 10 00 00 00 in hex gives 16.
uint32_t read_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The array type admits only four-character literals, which is why "fmt " must keep its trailing
// space.
bool is_id(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// Makes a buffer from a format and samples; null when it cannot be made or filled.
SoundBuffer* make_buffer(const WaveFormat& format, const uint8_t* data, uint32_t bytes) {
    SoundBufferDesc desc{};
    desc.size = sizeof desc;
    desc.flags = buffer_flags;
    desc.buffer_bytes = bytes;
    desc.format = &format;
    SoundBuffer* buffer = nullptr;
    if (platform_sound_create_buffer(snd_device, &desc, &buffer) != PLATFORM_OK || !buffer) return nullptr;
    // snd_release takes its argument by reference and nulls it, so after a failed fill the return
    // below hands back null and not a released buffer.
    if (!snd_fill_buffer(buffer, data, bytes)) snd_release(buffer);
    return buffer;
}

} // namespace

// Returns 1 even when no device could be made; callers learn of that from a null snd_device. A
// device already held is not released here, so start_sounds releases it first.
uint32_t snd_device_create(InstanceHandle instance) {
    snd_module_instance = instance;
    SoundDevice* device = nullptr;
    if (platform_sound_create(nullptr, &device, nullptr) != PLATFORM_OK || !device) {
        snd_device = nullptr;
        return 1;
    }
    snd_device = device;
    platform_sound_set_cooperative_level(snd_device, platform_active_window(), SOUND_COOP_NORMAL);
    return 1;
}

// release_sounds calls this last, after every buffer made from the device has been released.
uint32_t snd_device_release() {
    if (snd_device) platform_sound_release(snd_device);
    snd_device = nullptr;
    return 1;
}

SoundBuffer* snd_load_wav(const char* name) {
    if (!snd_device || !name) return nullptr;
    WaveFormat format{};
    const uint8_t* data = nullptr;
    uint32_t bytes = 0;
    // A resource that parses settles the matter: if its buffer cannot be made, the result is null
    // and no file is tried. Its samples are read in place, so there is nothing to unmap.
    if (snd_get_wav_resource(snd_module_instance, name, &format, &data, &bytes))
        return make_buffer(format, data, bytes);

    const void* view = nullptr;
    if (!snd_get_wav_file(name, &format, &data, &bytes, &view)) return nullptr;
    // data points into the mapped view, so the samples must be copied into the buffer before the
    // view is unmapped.
    SoundBuffer* buffer = make_buffer(format, data, bytes);
    platform_unmap_view(view);
    return buffer;
}

// The chunk walk reads nothing outside the image: it stops at the declared
// RIFF length or at the end of the bytes actually there, whichever comes
// first, and a chunk that runs past the end makes the image unreadable.
uint32_t snd_parse_wav(const uint8_t* image, size_t image_size, WaveFormat* format, const uint8_t** data,
                       uint32_t* data_size) {
    if (format) *format = WaveFormat{};
    if (data) *data = nullptr;
    if (data_size) *data_size = 0;
    // The 12 bytes are "RIFF", a 32-bit length and "WAVE"; the first chunk follows at offset 12.
    if (!image || image_size < 12) return 0;
    if (!is_id(image, "RIFF") || !is_id(image + 8, "WAVE")) return 0;

    const bool want_format = format != nullptr;
    const bool want_data = data != nullptr || data_size != nullptr;
    bool have_format = false;
    bool have_data = false;
    // The RIFF length leaves out its own 8-byte header: a 144-byte file declares 136. The sum is
    // taken in 64 bits so that a length near 2^32 cannot wrap to a small end.
    const uint64_t declared_end = uint64_t(read_u32(image + 4)) + 8;
    uint64_t offset = 12;
    while (offset < declared_end) {
        if (offset + 8 > image_size) return 0;
        const uint8_t* chunk = image + offset;
        const uint32_t size = read_u32(chunk + 4);
        // offset is 64 bits wide, so a huge chunk size cannot wrap this sum and slip past the
        // test.
        if (offset + 8 + size > image_size) return 0;
        const uint8_t* body = chunk + 8;
        // Only the first chunk of each kind counts; later duplicates and unknown chunks are
        // stepped over.
        if (is_id(chunk, "fmt ") && want_format && !have_format) {
            if (size < min_format_chunk) return 0;
            // A 14- or 16-byte chunk leaves the rest of the record zero.
            std::memcpy(format, body, std::min<size_t>(size, wave_format_bytes));
            have_format = true;
            // The two chunks may come in either order, and the walk ends once both are found, so
            // damage after them does no harm.
            if (have_data || !want_data) return 1;
        } else if (is_id(chunk, "data") && want_data && !have_data) {
            if (data) *data = body;
            if (data_size) *data_size = size;
            have_data = true;
            if (have_format || !want_format) return 1;
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a 5-byte
        // chunk at offset 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        offset += 8 + uint64_t(size) + (size & 1u);
    }
    return 0;
}

uint32_t snd_get_wav_resource(InstanceHandle instance, const char* name, WaveFormat* format, const uint8_t** data,
                              uint32_t* data_size) {
    const RESOURCE_ENTRY* resource = platform_find_resource(instance, name, RESOURCE_TYPE_RCDATA);
    if (!resource) return 0;
    const void* loaded = platform_load_resource(instance, resource);
    if (!loaded) return 0;
    const auto* image = static_cast<const uint8_t*>(platform_lock_resource(loaded));
    if (!image) return 0;
    const uint32_t size = platform_sizeof_resource(instance, resource);
    return snd_parse_wav(image, size, format, data, data_size);
}

uint32_t snd_get_wav_file(const char* path, WaveFormat* format, const uint8_t** data, uint32_t* data_size,
                          const void** view) {
    if (view) *view = nullptr;
    if (!path || !view) return 0;
    PlatformFile* file = platform_open_file_for_reading(path);
    if (!file) return 0;
    uint64_t file_size = 0;
    if (platform_file_size(file, &file_size) != PLATFORM_OK) {
        platform_close_file(file);
        return 0;
    }
    PlatformMapping* mapping = platform_create_read_only_mapping(file);
    // Each handle is closed as soon as the next stage has been tried, which leaves the view as the
    // one thing to release later. This relies on a mapping outliving its file handle and a view
    // outliving its mapping handle.
    platform_close_file(file);
    if (!mapping) return 0;
    const void* mapped = platform_map_view(mapping);
    platform_close_mapping(mapping);
    if (!mapped) return 0;
    if (!snd_parse_wav(static_cast<const uint8_t*>(mapped), file_size, format, data, data_size)) {
        // *view is still null here, so the caller has nothing to unmap after a failure.
        platform_unmap_view(mapped);
        return 0;
    }
    *view = mapped;
    return 1;
}

uint32_t snd_fill_buffer(SoundBuffer* sound, const uint8_t* data, uint32_t bytes) {
    if (!sound || !data || bytes == 0) return 0;
    void* first = nullptr;
    void* second = nullptr;
    uint32_t first_bytes = 0;
    uint32_t second_bytes = 0;
    // The lock may return the range in two pieces. With 100 bytes and regions of 60 and 40, the
    // first copy takes 60 and the second continues at data + 60.
    if (platform_buffer_lock(sound, 0, bytes, &first, &first_bytes, &second, &second_bytes, 0) != PLATFORM_OK)
        return 0;
    // Each region takes no more than it holds and no more than there is.
    const uint32_t into_first = std::min(first_bytes, bytes);
    if (first) std::memcpy(first, data, into_first);
    if (second) std::memcpy(second, data + into_first, std::min(second_bytes, bytes - into_first));
    // The unlock gets the regions and sizes exactly as the lock returned them, not the number of
    // bytes copied.
    platform_buffer_unlock(sound, first, first_bytes, second, second_bytes);
    return 1;
}

uint32_t snd_play(SoundBuffer* sound, uint32_t flags) {
    // Only the SND_LOOPING bit is looked at; other bits in flags have no effect.
    if (sound) platform_buffer_play(sound, flags & SND_LOOPING ? SOUND_PLAY_LOOPING : 0);
    return 1;
}

uint32_t snd_stop(SoundBuffer* sound) {
    if (sound) platform_buffer_stop(sound);
    return 1;
}

uint32_t snd_set_volume(SoundBuffer* sound, int32_t volume) {
    // The parameter is wider than the stored 16-bit volumes, so computed values can overshoot and
    // still be clamped: 500 becomes 0 and -12000 becomes -10000.
    if (sound) platform_buffer_set_volume(sound, std::clamp(volume, SOUND_VOLUME_MIN, SOUND_VOLUME_MAX));
    return 1;
}

uint32_t snd_release(SoundBuffer*& sound) {
    if (sound) platform_buffer_release(sound);
    sound = nullptr;
    return 1;
}

// The caller keeps state and deadline between calls and passes the same pair each time. With
// entry_ticks 50 and a start at tick 1000, the first call sets deadline 1050 and plays the entry
// sound; the first call at or after 1050 starts the hum.
void snd_sequence_step(const SoundSequence& sounds, uint8_t& state, uint32_t& deadline, bool running) {
    if (!running) {
        // Only a running hum is stopped and answered with the exit sound; in any other state
        // nothing changes, which is how an interrupted start keeps its deadline.
        if (state == 3) {
            snd_stop(*sounds.hum);
            snd_play(*sounds.exit, SND_ONCE);
            state = 0;
        }
        return;
    }
    const double ticks = tick_now();
    if (state == 0) {
        deadline = to_u32(ticks + sounds.entry_ticks);
        state = 1;
    }
    // This is a separate test, not an else of the one above, so a start moves from 0 through 1 to
    // 2 within a single call.
    if (state == 1 && ticks < static_cast<double>(deadline)) {
        snd_play(*sounds.entry, SND_ONCE);
        state = 2;
    } else if (state == 2 && static_cast<double>(deadline) <= ticks) {
        snd_play(*sounds.hum, SND_LOOPING);
        deadline = 0;
        state = 3;
    }
}

// Has to run after the sounds are loaded, as in start_sounds, and again whenever the table
// changes, because a buffer does not follow the table by itself.
void snd_apply_volume_table() {
    for (size_t i = 0; i < std::size(snd_volume_table_sounds); ++i)
        if (*snd_volume_table_sounds[i].handle) snd_set_volume(*snd_volume_table_sounds[i].handle, snd_volume_table[i]);
}
