// The cockpit's sounds: one device, 23 buffers loaded from the module's WAV
// resources, and the operations gauges use on them. Every operation is safe
// on a null handle: a missing device or sound is silence.
#pragma once

#include <cstddef>
#include <cstdint>

struct SoundBuffer; // the platform's sound buffer

// The PCM format record a buffer is created with.
struct WaveFormat {
    uint16_t format_tag;
    uint16_t channels;
    uint32_t samples_per_sec;
    uint32_t avg_bytes_per_sec;
    uint16_t block_align;
    uint16_t bits_per_sample;
    uint16_t extra_size;
};

constexpr uint32_t SND_ONCE = 0;
constexpr uint32_t SND_LOOPING = 1;

extern SoundBuffer* snd_click;
extern SoundBuffer* snd_hi;
extern SoundBuffer* snd_lo;
extern SoundBuffer* snd_gongmono;
extern SoundBuffer* snd_klaxoncont;
extern SoundBuffer* snd_sonnerie;
extern SoundBuffer* snd_brakessnd;
extern SoundBuffer* snd_crecelle;
extern SoundBuffer* snd_klaxongear;
extern SoundBuffer* snd_cachemetal;
extern SoundBuffer* snd_v80kts;
extern SoundBuffer* snd_v1kts;
extern SoundBuffer* snd_vrkts;
extern SoundBuffer* snd_aircond;
extern SoundBuffer* snd_aircondent;
extern SoundBuffer* snd_aircondsort;
extern SoundBuffer* snd_gpwsglideslope;
extern SoundBuffer* snd_gpwspullup;
extern SoundBuffer* snd_altre;
extern SoundBuffer* snd_elecmid;
extern SoundBuffer* snd_elecent;
extern SoundBuffer* snd_elecsort;
extern SoundBuffer* snd_airbrakessnd;

// Volumes in hundredths of a decibel. The table follows the master volume knob.
extern int16_t snd_volume_table[16];
extern int16_t snd_gpwsglideslope_volume;
extern int16_t snd_gpwspullup_volume;
extern int16_t snd_altre_volume;
extern int16_t snd_elecmid_volume;
extern int16_t snd_elecent_volume;
extern int16_t snd_elecsort_volume;
extern int16_t snd_airbrakessnd_volume;

uint32_t snd_play(SoundBuffer* sound, uint32_t flags);
uint32_t snd_stop(SoundBuffer* sound);
uint32_t snd_set_volume(SoundBuffer* sound, int32_t volume);

// Reads a WAV image of `image_size` bytes. Outputs that are null are not
// asked for. Returns 1 when every requested chunk was found.
uint32_t snd_parse_wav(const uint8_t* image, size_t image_size, WaveFormat* format, const uint8_t** data,
                       uint32_t* data_size);
