// Feeds the WAV reader arbitrary images, asking for every combination of its
// outputs. Beyond what the sanitizers catch (any read outside the image, which
// the fuzzer hands over in a buffer of exactly its size), a result of 1 must
// describe sound data that lies wholly inside the image.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "module/sound.h"

namespace {

[[noreturn]] void broken(const char* what, size_t size, unsigned outputs) {
    std::fprintf(stderr, "WAV reader: %s (image of %zu bytes, outputs %u)\n", what, size, outputs);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* image, size_t size) {
    for (unsigned outputs = 0; outputs < 8; ++outputs) {
        WaveFormat format{};
        const uint8_t* data = nullptr;
        uint32_t data_size = 0;
        const uint32_t found = snd_parse_wav(image, size, outputs & 1 ? &format : nullptr,
                                             outputs & 2 ? &data : nullptr, outputs & 4 ? &data_size : nullptr);
        if (found > 1) broken("result neither 0 nor 1", size, outputs);
        if (!found || !data) continue;
        if (data < image || data > image + size) broken("data pointer outside the image", size, outputs);
        if ((outputs & 4) && data_size > size_t(image + size - data))
            broken("data size runs past the end of the image", size, outputs);
    }
    // An image of no bytes at all, and no image.
    if (snd_parse_wav(image, 0, nullptr, nullptr, nullptr) > 1) broken("empty image", 0, 0);
    return 0;
}
