// The platform's system services the module calls directly: resources of a
// loaded module found by name through its instance handle, files mapped
// read-only, and the active window.
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

extern "C" {

// What the loader returned for a module (its dlopen handle). The host passes
// it to the module, which finds its own resources through it.
using InstanceHandle = uintptr_t;

constexpr uint32_t RESOURCE_TYPE_RCDATA = 10;

// A module's resources: the directory a module exports under
// PLATFORM_RESOURCE_DIRECTORY_SYMBOL, read-only, in the part of a resource
// section. Names compare without regard to ASCII case.
struct RESOURCE_ENTRY {
    uint32_t type;
    const char* name;
    const uint8_t* begin;
    const uint8_t* end;
};
struct RESOURCE_DIRECTORY {
    uint32_t count;
    const RESOURCE_ENTRY* entries;
};
#define PLATFORM_RESOURCE_DIRECTORY_SYMBOL "ModuleResources"

// Resources: find by type and name, load, lock for reading; the bytes stay
// valid while the module is loaded and nothing is released.
const RESOURCE_ENTRY* platform_find_resource(InstanceHandle module, const char* name, uint32_t type);
const void* platform_load_resource(InstanceHandle module, const RESOURCE_ENTRY* resource);
const void* platform_lock_resource(const void* loaded);
uint32_t platform_sizeof_resource(InstanceHandle module, const RESOURCE_ENTRY* resource);

// Files: opened for reading, shared for reading, existing files only; mapped
// read-only as a whole. A mapping outlives the file handle it was made from,
// and a view outlives its mapping; each is closed or unmapped on its own.
struct PlatformFile;
struct PlatformMapping;
PlatformFile* platform_open_file_for_reading(const char* path);
int32_t platform_file_size(PlatformFile* file, uint64_t* size);
PlatformMapping* platform_create_read_only_mapping(PlatformFile* file);
int32_t platform_close_file(PlatformFile* file);
const void* platform_map_view(PlatformMapping* mapping);
int32_t platform_close_mapping(PlatformMapping* mapping);
int32_t platform_unmap_view(const void* view);

// The window that has the focus (0 when none).
WindowHandle platform_active_window();

} // extern "C"
