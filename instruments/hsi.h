// Shared state of HSI.
#pragma once

#include <cstdint>

// State that the HSI owns and other gauges read, with its values at load.
inline uint32_t hsi_heading_bug_copy_deg = 0;
inline uint32_t hsi_heading_bug_deg = 0;
