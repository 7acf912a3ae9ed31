// The header of every gauge, in Linkage order. A gauge file defines its own
// header; Linkage lists them all.
#pragma once

#include "gauge_contract.h"

extern GAUGEHDR testgauge2k_gauge;
