// A list of switch positions written in one go, in the order listed: how the
// start-up sequence and the start presets set other systems' switches. Each
// entry names a byte of its owner's header and the value it gets.
#pragma once

#include <cstdint>
#include <span>

struct SwitchWrite {
    constexpr SwitchWrite(uint8_t& byte, uint8_t v) : unsigned_byte(&byte), value(v) {}
    // The fuel-heat selectors are signed.
    constexpr SwitchWrite(int8_t& byte, int8_t v) : signed_byte(&byte), value(v) {}

    uint8_t* unsigned_byte = nullptr;
    int8_t* signed_byte = nullptr;
    int value;
};

inline void write_switches(std::span<const SwitchWrite> list) {
    for (const SwitchWrite& w : list) {
        if (w.unsigned_byte)
            *w.unsigned_byte = static_cast<uint8_t>(w.value);
        else
            *w.signed_byte = static_cast<int8_t>(w.value);
    }
}
