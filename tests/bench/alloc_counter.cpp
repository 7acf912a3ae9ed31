/*
 * Tallies heap allocations while a flag is set, with every counted path going through one helper.
 * Under AddressSanitizer a malloc hook feeds that helper and the operators stay untouched;
 * otherwise global new and delete are replaced by versions built on malloc and free. Starting
 * installs the hooks, clears the tally and raises the flag; stopping lowers it and returns the
 * tally.
 */
#include "tests/bench/alloc_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZT6K_ALLOC_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT6K_ALLOC_HOOKS 1
#endif
#endif

namespace {
// One thread: the host drives everything on its own.
bool counting = false;
uint64_t allocations = 0;

inline void note_allocation() {
    if (counting) ++allocations;
}
} // namespace

#ifdef ZT6K_ALLOC_HOOKS

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void on_malloc(const volatile void*, size_t) { note_allocation(); }
void on_free(const volatile void*) {}
void install_hooks() {
    // The static initialiser registers the hooks once, however often counting starts; a second
    // registration would count each allocation twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
    (void)installed;
}
} // namespace

#else

namespace {
void install_hooks() {}

void* allocate(size_t n) {
    note_allocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* allocate_aligned(size_t n, std::align_val_t a) {
    note_allocation();
    const size_t align = static_cast<size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 32 gives 51 / 32
    // * 32 = 32. Zero bytes round to 0, so one whole alignment unit is requested instead.
    const size_t rounded = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    note_allocation();
    // Null here means failure, so a zero-size request asks for one byte.
    return std::malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    note_allocation();
    return std::malloc(n ? n : 1);
}
void* operator new(size_t n, std::align_val_t a) { return allocate_aligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return allocate_aligned(n, a); }
// malloc and aligned_alloc memory are both released by free, so every form of delete can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

#endif

namespace zt6k::bench {

void start_counting_allocations() {
    install_hooks();
    allocations = 0;
    counting = true;
}

uint64_t stop_counting_allocations() {
    counting = false;
    return allocations;
}

} // namespace zt6k::bench
