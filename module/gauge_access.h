// How callbacks reach and change their elements, and the small time and value
// helpers every gauge shares.
#pragma once

#include <cstdint>
#include <type_traits>

#include "contract/gauge_contract.h"
#include "module/numeric.h"
#include "module/sound.h"

// Element `index` in declaration order (0 = first declared), in constant time
// for every gauge the module declares. Null when the gauge has fewer elements.
ELEMENT_HEADER* element_at(GAUGEHDR* gauge, unsigned index);

// Visibility touches the hide bit and nothing else.
inline void element_show(ELEMENT_HEADER* e) {
    if (e) e->image_flags &= ~IMAGE_HIDDEN;
}
inline void element_hide(ELEMENT_HEADER* e) {
    if (e) e->image_flags |= IMAGE_HIDDEN;
}
inline void element_set_visible(ELEMENT_HEADER* e, bool visible) {
    if (visible)
        element_show(e);
    else
        element_hide(e);
}
// Shows or hides element `index` of a gauge.
inline void element_set_visible(GAUGEHDR* gauge, unsigned index, bool visible) {
    element_set_visible(element_at(gauge, index), visible);
}
inline bool element_visible(const ELEMENT_HEADER* e) { return e && (e->image_flags & IMAGE_HIDDEN) == 0; }

// Shows exactly the elements [first, first + count) whose offset equals `which`
// (a picture chosen among several): the others in the range are hidden.
void element_show_one_of(GAUGEHDR* gauge, unsigned first, unsigned count, int which);

// Moves a switch to `position`, with the CLICK sound only when it really moves.
// Most switches are bytes; a few that hold signed positions are signed bytes.
template <typename Position>
inline void move_switch(Position& sw, std::type_identity_t<Position> position) {
    if (sw == position) return;
    sw = position;
    snd_play(snd_click, SND_ONCE);
}

// Tick-clock timers: a deadline held with an armed byte. Arming looks up the
// tick counter; an armed timer is not re-armed.
void tick_timer_arm(int32_t& deadline, uint8_t& armed, double ticks);
// Looks up the tick counter: true once the deadline has been reached.
bool tick_timer_due(int32_t deadline);
// The tick counter as it is now (looked up).
double tick_now();
// The whole-seconds counter as it is now (looked up).
double seconds_now();
