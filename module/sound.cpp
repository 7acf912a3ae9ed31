// Placeholder until the sound engine lands: no device, every sound silent.
#include "sound.h"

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

int16_t snd_volume_table[16] = {-2000, -2600, -2600, -1500, -800,  -1500, -1500, -1500,
                                -1500, -1000, -1000, -1000, -1000, -1000, -1000, -1000};
int16_t snd_gpwsglideslope_volume = -1000;
int16_t snd_gpwspullup_volume = -1000;
int16_t snd_altre_volume = -1000;
int16_t snd_elecmid_volume = 0;
int16_t snd_elecent_volume = 0;
int16_t snd_elecsort_volume = 0;
int16_t snd_airbrakessnd_volume = -10000;

uint32_t snd_play(SoundBuffer*, uint32_t) { return 1; }
uint32_t snd_stop(SoundBuffer*) { return 1; }
uint32_t snd_set_volume(SoundBuffer*, int32_t) { return 1; }
uint32_t snd_parse_wav(const uint8_t*, size_t, WaveFormat*, const uint8_t**, uint32_t*) { return 0; }
