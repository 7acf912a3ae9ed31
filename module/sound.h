// The cockpit's sounds: one device, 23 buffers loaded from the module's WAV
// resources, and the operations gauges use on them. Every operation is safe
// on a null handle: a missing device or sound is silence.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sound_device.h" // the platform's SoundDevice, SoundBuffer and WaveFormat
#include "platform/platform_system.h"

constexpr uint32_t SND_ONCE = 0;
constexpr uint32_t SND_LOOPING = 1;

// The one device, null until created and again after release.
extern SoundDevice* snd_device;
// Where the sounds are loaded from; stored when the device is created.
extern InstanceHandle snd_module_instance;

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

// The sounds whose volume is a word of the table, in table order, with the
// resource names they load from: the master frame loads them, the master
// volume knob sets them again.
struct SndTableSound {
    const char* name;
    SoundBuffer** handle;
};
extern const SndTableSound snd_volume_table_sounds[16];
// Gives each loaded sound of the table its word of the table.
void snd_apply_volume_table();

// Stores `instance`, creates the device and sets its cooperative level to
// normal on the active window. Without a device every sound is silent.
uint32_t snd_device_create(InstanceHandle instance);
// Releases the device, if any, and sets it to null.
uint32_t snd_device_release();

// Loads one sound: the module's resource of that name, or else a file of that
// name. Null when there is no device or the sound cannot be loaded.
SoundBuffer* snd_load_wav(const char* name);

// Playing a sound that is still playing does not restart it.
uint32_t snd_play(SoundBuffer* sound, uint32_t flags);
// The play position stays where the sound stopped.
uint32_t snd_stop(SoundBuffer* sound);
// Brought into -10000..0 before it is applied.
uint32_t snd_set_volume(SoundBuffer* sound, int32_t volume);
// Releases the sound and sets its handle to null.
uint32_t snd_release(SoundBuffer*& sound);

// Reads a WAV image of `image_size` bytes. Outputs that are null are not
// asked for. Returns 1 when every requested chunk was found.
uint32_t snd_parse_wav(const uint8_t* image, size_t image_size, WaveFormat* format, const uint8_t** data,
                       uint32_t* data_size);
// A WAV resource of the module, read in place (resource memory stays valid
// while the module is loaded).
uint32_t snd_get_wav_resource(InstanceHandle instance, const char* name, WaveFormat* format, const uint8_t** data,
                              uint32_t* data_size);
// A WAV file mapped read-only. On success the caller owns `*view` and unmaps
// it with platform_unmap_view once the samples have been copied.
uint32_t snd_get_wav_file(const char* path, WaveFormat* format, const uint8_t** data, uint32_t* data_size,
                          const void** view);
// Copies `bytes` of samples into the start of the buffer.
uint32_t snd_fill_buffer(SoundBuffer* sound, const uint8_t* data, uint32_t bytes);

// A system's sounds as it starts, runs and stops: an entry sound as it comes
// on, a hum that loops once `entry_ticks` have passed, and an exit sound when
// it stops while humming. `state` is 0 idle, 1 starting, 2 entry played,
// 3 humming; `deadline` is the hum's start on the tick counter. A start cut
// short keeps its deadline, so when the system comes back the hum follows as
// soon as the deadline has passed, without a second entry sound. The handles
// are read at each step, so a sound loaded later is heard.
struct SoundSequence {
    SoundBuffer* const* entry;
    SoundBuffer* const* hum;
    SoundBuffer* const* exit;
    double entry_ticks;
};
void snd_sequence_step(const SoundSequence& sounds, uint8_t& state, uint32_t& deadline, bool running);
