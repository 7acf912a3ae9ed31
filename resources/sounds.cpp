// The module's 23 sounds: the WAV files of resources/sounds/ embedded at build
// time, and the directory through which the platform finds them by name from
// the module's instance handle, as it would in a resource section.
#include <cstdint>
#include <string_view>

#include "platform/platform_system.h"

static_assert(std::string_view(PLATFORM_RESOURCE_DIRECTORY_SYMBOL) == "ModuleResources");

// Each file becomes a read-only byte range [wav_NAME, wav_NAME_end).
#define ZT6K_EMBED_WAV(NAME)                                                                        \
    asm(".pushsection .rodata.wav_" #NAME ",\"a\",@progbits\n"                                   \
        ".balign 16\n"                                                                            \
        ".globl wav_" #NAME "\n.hidden wav_" #NAME "\n"                                          \
        "wav_" #NAME ":\n"                                                                        \
        ".incbin \"" ZT6K_SOUND_DIR "/" #NAME ".wav\"\n"                                         \
        ".globl wav_" #NAME "_end\n.hidden wav_" #NAME "_end\n"                                  \
        "wav_" #NAME "_end:\n"                                                                    \
        ".popsection\n");                                                                         \
    extern "C" const uint8_t wav_##NAME[];                                                        \
    extern "C" const uint8_t wav_##NAME##_end[];

// In load order.
#define ZT6K_SOUNDS(X)                                                                             \
    X(CLICK) X(HI) X(LO) X(GONGMONO) X(KLAXONCONT) X(SONNERIE) X(BRAKESSND) X(CRECELLE) X(KLAXONGEAR) \
    X(CACHEMETAL) X(V80KTS) X(V1KTS) X(VRKTS) X(AIRCOND) X(AIRCONDENT) X(AIRCONDSORT) X(GPWSGLIDESLOPE) \
    X(GPWSPULLUP) X(ALTRE) X(ELECMID) X(ELECENT) X(ELECSORT) X(AIRBRAKESSND)

ZT6K_SOUNDS(ZT6K_EMBED_WAV)

namespace {
#define ZT6K_SOUND_ENTRY(NAME) {RESOURCE_TYPE_RCDATA, #NAME, wav_##NAME, wav_##NAME##_end},
constinit const RESOURCE_ENTRY sound_resources[] = {ZT6K_SOUNDS(ZT6K_SOUND_ENTRY)};
#undef ZT6K_SOUND_ENTRY
} // namespace

extern "C" __attribute__((visibility("default"))) constinit const RESOURCE_DIRECTORY ModuleResources = {
    sizeof sound_resources / sizeof sound_resources[0], sound_resources};
