// The stand-in system services: a module's resources through its loader
// handle, read-only file mappings, the active window; and the failure orders
// and call log the host sets and reads.
#include "platform/platform_system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "platform/stand_in.h"
#include "platform/state.h"

using platform_stand_in::detail::log_call;
using platform_stand_in::detail::state;

// The object's address is the handle the caller holds. No destructor closes `fd`, so whoever drops
// the object must close the descriptor first, as `platform_close_file` does.
struct PlatformFile {
    int fd = -1;
};

// Holds its own duplicate of the file's descriptor, so it stays usable after that file is closed.
// `size` is the file's length when the mapping was created and sets the length of its views.
struct PlatformMapping {
    int fd = -1;
    uint64_t size = 0;
};

namespace platform_stand_in::detail {
// A function-local static, built on first use, so callers in other translation units get a
// constructed object whatever the initialisation order.
State& state() {
    static State s;
    return s;
}
} // namespace platform_stand_in::detail

namespace {

// Owns every open handle. `views` maps a view's start address to its length, because `munmap`
// needs the length and the caller passes back only the address.
struct Files {
    std::vector<std::unique_ptr<PlatformFile>> files;
    std::vector<std::unique_ptr<PlatformMapping>> mappings;
    std::map<const void*, size_t> views;
};

Files& files() {
    static Files f;
    return f;
}

// Erasing the entry destroys the object, so `item` dangles after a true result; its descriptor has
// to be closed beforehand.
template <class T>
bool forget(std::vector<std::unique_ptr<T>>& list, T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](auto& p) { return p.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Compares addresses without dereferencing `item`, so a null or foreign pointer yields null
// instead of being read.
template <class T>
T* known(std::vector<std::unique_ptr<T>>& list, T* item) {
    for (auto& p : list)
        if (p.get() == item) return item;
    return nullptr;
}

// Compares without regard to case; a null on either side never matches, not even another null. The
// loop stops at the first terminator, so "ABC" against "abcd" ends with the terminator facing 'd'
// and is unequal.
bool same_name(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// The null check matters: on glibc a null handle given to `dlsym` means the default search scope,
// so a symbol from another module could be found. A module that lacks the symbol also yields null.
const RESOURCE_DIRECTORY* directory_of(InstanceHandle module) {
    if (!module) return nullptr;
    return static_cast<const RESOURCE_DIRECTORY*>(
        dlsym(reinterpret_cast<void*>(module), PLATFORM_RESOURCE_DIRECTORY_SYMBOL));
}

// The range is half-open: with a count of 3, entries 0 to 2 are accepted and `entries + 3` is
// refused.
bool belongs_to(InstanceHandle module, const RESOURCE_ENTRY* resource) {
    const RESOURCE_DIRECTORY* dir = directory_of(module);
    if (!dir || !resource) return false;
    return resource >= dir->entries && resource < dir->entries + dir->count;
}

} // namespace

extern "C" {

const RESOURCE_ENTRY* platform_find_resource(InstanceHandle module, const char* name, uint32_t type) {
    auto& st = state();
    const std::string subject = name ? name : "";
    st.last_looked_up = subject;
    const RESOURCE_DIRECTORY* dir = directory_of(module);
    const RESOURCE_ENTRY* found = nullptr;
    // A hidden name skips the search and ends like a missing one, with null and a logged failure.
    // Otherwise the first entry matching both type and name wins.
    if (dir && name && !st.hidden_resources.count(subject)) {
        for (uint32_t i = 0; i < dir->count && !found; ++i) {
            const RESOURCE_ENTRY& e = dir->entries[i];
            if (e.type == type && same_name(e.name, name)) found = &e;
        }
    }
    log_call("find_resource", subject, type, found ? PLATFORM_OK : PLATFORM_ERR_FAIL);
    return found;
}

// Hands out a pointer into the module's own data, not a copy, so it is good only while the module
// stays loaded.
const void* platform_load_resource(InstanceHandle module, const RESOURCE_ENTRY* resource) {
    const bool ok = belongs_to(module, resource);
    log_call("load_resource", ok ? resource->name : "", 0, ok ? PLATFORM_OK : PLATFORM_ERR_INVALID);
    return ok ? resource->begin : nullptr;
}

const void* platform_lock_resource(const void* loaded) {
    log_call("lock_resource", "", 0, loaded ? PLATFORM_OK : PLATFORM_ERR_INVALID);
    return loaded;
}

uint32_t platform_sizeof_resource(InstanceHandle module, const RESOURCE_ENTRY* resource) {
    // Without the order check, an entry whose end precedes its beginning would give a negative
    // difference that the cast turns into a huge size.
    const bool ok = belongs_to(module, resource) && resource->end >= resource->begin;
    const uint32_t size = ok ? static_cast<uint32_t>(resource->end - resource->begin) : 0;
    log_call("sizeof_resource", ok ? resource->name : "", size, ok ? PLATFORM_OK : PLATFORM_ERR_INVALID);
    return size;
}

PlatformFile* platform_open_file_for_reading(const char* path) {
    auto& st = state();
    st.last_looked_up = path ? path : "";
    int fd = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
    struct stat info {};
    // Opening a directory read-only can succeed, so the type is checked here; `st_mode` is read
    // only once `fstat` has filled it.
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        log_call("open_file", st.last_looked_up, 0, PLATFORM_ERR_FAIL);
        return nullptr;
    }
    auto f = std::make_unique<PlatformFile>();
    f->fd = fd;
    // Taken before the move, which leaves `f` empty.
    PlatformFile* out = f.get();
    files().files.push_back(std::move(f));
    log_call("open_file", st.last_looked_up, 0, PLATFORM_OK);
    return out;
}

int32_t platform_file_size(PlatformFile* file, uint64_t* size) {
    PlatformFile* f = known(files().files, file);
    struct stat info {};
    // On failure `*size` is left untouched.
    if (!f || !size || fstat(f->fd, &info) != 0) return log_call("file_size", "", 0, PLATFORM_ERR_INVALID);
    *size = static_cast<uint64_t>(info.st_size);
    return log_call("file_size", "", static_cast<int64_t>(*size), PLATFORM_OK);
}

PlatformMapping* platform_create_read_only_mapping(PlatformFile* file) {
    PlatformFile* f = known(files().files, file);
    struct stat info {};
    // An empty file cannot be mapped.
    if (!f || fstat(f->fd, &info) != 0 || info.st_size <= 0) {
        log_call("create_mapping", "", 0, PLATFORM_ERR_FAIL);
        return nullptr;
    }
    // A separate descriptor lets the caller close the file straight after creating the mapping.
    const int fd = fcntl(f->fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        log_call("create_mapping", "", 0, PLATFORM_ERR_FAIL);
        return nullptr;
    }
    auto m = std::make_unique<PlatformMapping>();
    m->fd = fd;
    m->size = static_cast<uint64_t>(info.st_size);
    PlatformMapping* out = m.get();
    files().mappings.push_back(std::move(m));
    log_call("create_mapping", "", static_cast<int64_t>(out->size), PLATFORM_OK);
    return out;
}

int32_t platform_close_file(PlatformFile* file) {
    PlatformFile* f = known(files().files, file);
    if (!f) return log_call("close_file", "", 0, PLATFORM_ERR_INVALID);
    // Must precede `forget`, which destroys `f` and with it the descriptor number.
    close(f->fd);
    forget(files().files, f);
    return log_call("close_file", "", 0, PLATFORM_OK);
}

const void* platform_map_view(PlatformMapping* mapping) {
    PlatformMapping* m = known(files().mappings, mapping);
    if (!m) {
        log_call("map_view", "", 0, PLATFORM_ERR_INVALID);
        return nullptr;
    }
    // Failure is reported as `MAP_FAILED`, not null, hence the test below that turns it into null
    // for the caller.
    void* view = mmap(nullptr, m->size, PROT_READ, MAP_PRIVATE, m->fd, 0);
    if (view == MAP_FAILED) {
        log_call("map_view", "", 0, PLATFORM_ERR_FAIL);
        return nullptr;
    }
    files().views[view] = m->size;
    log_call("map_view", "", static_cast<int64_t>(m->size), PLATFORM_OK);
    return view;
}

// Views already mapped stay valid, since closing a descriptor does not unmap its pages; each still
// needs `platform_unmap_view`.
int32_t platform_close_mapping(PlatformMapping* mapping) {
    PlatformMapping* m = known(files().mappings, mapping);
    if (!m) return log_call("close_mapping", "", 0, PLATFORM_ERR_INVALID);
    close(m->fd);
    forget(files().mappings, m);
    return log_call("close_mapping", "", 0, PLATFORM_OK);
}

// Accepts only the exact start address that `platform_map_view` returned; a pointer further into
// the view is refused.
int32_t platform_unmap_view(const void* view) {
    auto& views = files().views;
    auto it = views.find(view);
    if (it == views.end()) return log_call("unmap_view", "", 0, PLATFORM_ERR_INVALID);
    munmap(const_cast<void*>(view), it->second);
    views.erase(it);
    return log_call("unmap_view", "", 0, PLATFORM_OK);
}

WindowHandle platform_active_window() {
    const WindowHandle w = state().active_window;
    log_call("active_window", "", static_cast<int64_t>(w), PLATFORM_OK);
    return w;
}

} // extern "C"

namespace platform_stand_in {

// Returns the live vector, not a snapshot: copy it to keep the entries across `clear_calls`.
const std::vector<Call>& calls() { return detail::state().calls; }
void clear_calls() { detail::state().calls.clear(); }

void fail_device_creation(bool on) { detail::state().fail_device = on; }

// Hiding does not nest: one call with false undoes any number of calls with true.
void hide_resource(const std::string& name, bool hidden) {
    if (hidden)
        detail::state().hidden_resources.insert(name);
    else
        detail::state().hidden_resources.erase(name);
}

void fail_buffer_creation(const std::string& name, bool on) {
    if (on)
        detail::state().failing_buffers.insert(name);
    else
        detail::state().failing_buffers.erase(name);
}

void fail_lock(const std::string& name, bool on) {
    if (on)
        detail::state().failing_locks.insert(name);
    else
        detail::state().failing_locks.erase(name);
}

void split_locks_at(uint32_t bytes) { detail::state().lock_split = bytes; }
void set_active_window(WindowHandle window) { detail::state().active_window = window; }

// Assigns in place, so references from `state()` stay valid. The handles in `Files` are separate
// and remain open.
void reset() { detail::state() = detail::State{}; }

// These counts show handles not yet released: after opening a file, mapping it and closing the
// file, they read 0 files, 1 mapping and 0 views.
size_t open_files() { return files().files.size(); }
size_t open_mappings() { return files().mappings.size(); }
size_t open_views() { return files().views.size(); }

} // namespace platform_stand_in
