// What the module asked of the sound device, read from the stand-in
// platform's call log: how often a sound was played once or looping, or
// stopped, and whether it is playing now.
#pragma once

#include <cstdint>
#include <string>

#include "platform/stand_in.h"

namespace sound_calls {

namespace pf = platform_stand_in;

constexpr int64_t once = 0, looping = 1;

inline size_t plays(const std::string& sound, int64_t flags) {
    size_t n = 0;
    for (const pf::Call& c : pf::calls())
        n += c.operation == "play" && c.subject == sound && c.argument == flags;
    return n;
}

inline size_t stops(const std::string& sound) {
    size_t n = 0;
    for (const pf::Call& c : pf::calls()) n += c.operation == "stop" && c.subject == sound;
    return n;
}

inline bool playing(const std::string& sound) {
    const auto b = pf::buffer(sound);
    return b && b->playing;
}

} // namespace sound_calls
