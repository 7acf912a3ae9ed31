// Small pieces the flight instruments share: needles that turn by their value
// alone (no dial table), and the clamp-in-place that many needles apply to the
// value they draw.
#pragma once

#include <algorithm>

#include "module/gauge_builder.h"

namespace instrument {

// A needle whose value is already its angle: the element record's own factor
// maps it onto the picture, so it carries no nonlinearity table.
constexpr gauge::ElementSpec plain_needle(const gauge::NeedleSpec& n) {
    gauge::ElementSpec s = gauge::static_image(n.resource, n.x, n.y, n.flags, n.failures);
    s.type = ELEMENT_NEEDLE;
    s.offset_x = n.pivot_x;
    s.offset_y = n.pivot_y;
    s.vars[0] = n.var;
    s.callbacks[0] = n.callback;
    s.max_speed = n.max_speed;
    return s;
}

// Clamps a stored value where it lives and returns it: readers later in the
// same frame see what was drawn.
template <class T>
double clamp_in_place(T& value, T lo, T hi) {
    value = std::clamp(value, lo, hi);
    return static_cast<double>(value);
}

} // namespace instrument
