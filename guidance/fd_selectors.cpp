// vormelik fdsw_zt6k, its wide twin vormelik fdswide_zt6k and the trim knob
// vormelik fdtrim_zt6k: the flight-director mode selector (OFF, FI, VOR LOC,
// APP) and the pitch reference in whole degrees.
//
// Writes `fd_mode_sw` and `fd_pitch_ref_deg`, which the flight-director
// computer and the ADI read. Reads `light_panel_sw`, `elec_pp42_powered` and
// `elec_dc_ess_powered` for the night pictures. No sound, no key event.
#include "guidance/fd_selectors.h"

#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

// The values are positions in the element list of fdsw_zt6k, so the two must keep the same order.
// The night and day knobs also need the same order within their groups, APP, VOR LOC, FI, OFF,
// because the callback walks both with one index.
enum FdswElement : unsigned {
    night_knob_app, night_knob_vorloc, night_knob_fi, night_knob_off, night_knob_spare, night_labels,
    night_background, day_knob_app, day_knob_vorloc, day_knob_fi, day_knob_off, day_knob_at_load, day_labels,
    fdsw_background,
};
// Positions in the element list of fdswide_zt6k; the callback switches only the first, and the
// other three stay as built.
enum FdswideElement : unsigned { wide_night_knob, wide_pointer, wide_day_knob, wide_background };
enum FdtrimElement : unsigned { trim_night_label, trim_night_knob, trim_day_label, trim_day_knob };

// The value 1 is skipped: neither clicks nor steps store it, and if it is ever found it is drawn
// as OFF.
constexpr uint8_t mode_off = 0, mode_fi = 2, mode_vorloc = 3, mode_app = 4;

// Night pictures need the panel light switch at 3 or more and at least one of the two supplies;
// losing one supply alone keeps them lit.
bool selectors_lit() { return light_panel_sw >= 3 && (elec_pp42_powered == 1 || elec_dc_ess_powered == 1); }

// ---------------------------------------------------------------- element callbacks

double mode_value(ELEMENT_HEADER*) { return fd_mode_sw; }

// 0 and 1 share the OFF mark.
constexpr NONLINEARITY mode_marks[] = {
    {0, 0, 0, -60}, {0, 0, 1, -60}, {0, 0, 2, -20}, {0, 0, 3, 20}, {0, 0, 4, 60},
};

// ---------------------------------------------------------------- mouse callbacks

uint8_t mode_down(uint8_t m) { return m == 0 || m == mode_fi ? mode_off : static_cast<uint8_t>(m - 1); }
// Together with mode_down this steps 0, 2, 3, 4 and back without wrapping: up from 0 gives 2, down
// from 2 gives 0, and both ends hold.
uint8_t mode_up(uint8_t m) { return m >= mode_app ? mode_app : m == 0 ? mode_fi : static_cast<uint8_t>(m + 1); }

// Numbered in the order of the mouse areas given to fdsw_zt6k. The first four pick a mode
// directly, the last two step from the current one.
enum FdswArea : int { area_off, area_fi, area_vorloc, area_app, area_down, area_up };

int32_t fdsw_click(int area, uint32_t) {
    switch (area) {
    case area_off: fd_mode_sw = mode_off; break;
    case area_fi: fd_mode_sw = mode_fi; break;
    case area_vorloc: fd_mode_sw = mode_vorloc; break;
    case area_app: fd_mode_sw = mode_app; break;
    case area_down: fd_mode_sw = mode_down(fd_mode_sw); break;
    default: fd_mode_sw = mode_up(fd_mode_sw); break;
    }
    return 0;
}

// Works on the same fd_mode_sw as the narrow selector, so a click on either gauge moves both.
int32_t fdswide_click(int area, uint32_t) {
    fd_mode_sw = area == 0 ? mode_down(fd_mode_sw) : mode_up(fd_mode_sw);
    return 0;
}

// The limits test the value before the step, so a half degree left by the
// ADI's buttons passes a limit by 0.5 for one step.
int32_t fdtrim_click(int area, uint32_t) {
    // A reference, so each branch changes the shared pitch reference in place.
    double& r = fd_pitch_ref_deg;
    // From -22.5 a step down gives -23.5, and the next one returns -23.0; upwards, 22.5 gives 23.5
    // and then 23.0. The middle area sets zero, which also drops a leftover half degree.
    if (area == 0)
        r = r > -23.0 ? r - 1.0 : -23.0;
    else if (area == 1)
        r = 0.0;
    else
        r = r >= 23.0 ? 23.0 : r + 1.0;
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

void fdsw_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Read once per update, so the night and day pictures switch on the same answer.
    const bool lit = selectors_lit();
    element_set_visible(gauge, night_background, lit);
    element_set_visible(gauge, night_labels, lit);
    element_set_visible(gauge, day_labels, !lit);
    // This picture is built visible, so it has to be hidden here or it would stay on beside the
    // knob chosen below.
    element_set_visible(gauge, day_knob_at_load, false);
    // Modes 0 and 1, and any unexpected value, keep this default, so one knob is still shown.
    unsigned which = night_knob_off;
    switch (fd_mode_sw) {
    case mode_app: which = night_knob_app; break;
    case mode_vorloc: which = night_knob_vorloc; break;
    case mode_fi: which = night_knob_fi; break;
    default: break;
    }
    // Comparing k with which works because night_knob_app is 0. In VOR LOC which is 1, so element
    // 1 shows when lit and element 8 when not. The loop ends before night_knob_spare, which stays
    // hidden as built.
    for (unsigned k = 0; k < 4; ++k) {
        element_set_visible(gauge, night_knob_app + k, lit && k == which);
        element_set_visible(gauge, day_knob_app + k, !lit && k == which);
    }
}

void fdswide_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // The day knob is not switched off when lit; only the night knob comes and goes.
    element_set_visible(gauge, wide_night_knob, selectors_lit());
}

void fdtrim_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Night and day elements get opposite states, so one pair is visible at a time.
    const bool lit = selectors_lit();
    element_set_visible(gauge, trim_night_knob, lit);
    element_set_visible(gauge, trim_night_label, lit);
    element_set_visible(gauge, trim_day_knob, !lit);
    element_set_visible(gauge, trim_day_label, !lit);
}

constexpr uint32_t hidden_plain = gauge::image::hidden | gauge::image::plain;
constexpr uint32_t plain = gauge::image::plain;

// The three needles share position, value callback and scale, so pointer and knobs turn together:
// mode 3 puts each at 20. Only picture and starting flags differ.
constexpr gauge::ElementSpec wide_needle(uint32_t resource, uint32_t flags) {
    return gauge::needle({resource, 80, 40, 10, 30, flags, 0, mode_value}, mode_marks);
}

} // namespace

// Night pictures start hidden, so the day set shows until the first update. The APP rectangle, x
// 70 to 90 and y 40 to 52, lies inside the step-up rectangle, x 45 to 90 and y 20 to 80; keep
// their order, which FdswArea also relies on.
ZT6K_GAUGE(fdsw_zt6k, fdsw_callback, fdsw_click,
           gauge::elements(gauge::icon(3901, 30, 20, hidden_plain), gauge::icon(3902, 30, 20, hidden_plain),
                           gauge::icon(3903, 30, 20, hidden_plain), gauge::icon(3904, 30, 20, hidden_plain),
                           gauge::icon(3905, 30, 20, hidden_plain), gauge::icon(3906, 0, 0, hidden_plain),
                           gauge::icon(3907, 0, 0, hidden_plain), gauge::icon(3911, 30, 20, hidden_plain),
                           gauge::icon(3912, 30, 20, hidden_plain), gauge::icon(3913, 30, 20, hidden_plain),
                           gauge::icon(3914, 30, 20, hidden_plain), gauge::icon(3915, 30, 20, plain),
                           gauge::icon(3916, 0, 0, plain), gauge::static_image(3900, 0, 0, plain)),
           gauge::areas(gauge::area(0, 40, 20, 12, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(10, 5, 20, 12, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(50, 5, 30, 12, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(70, 40, 20, 12, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(0, 55, 45, 25, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(45, 20, 45, 60, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

ZT6K_GAUGE(fdswide_zt6k, fdswide_callback, fdswide_click,
           gauge::elements(wide_needle(3921, hidden_plain), wide_needle(3922, plain), wide_needle(3923, plain),
                           gauge::static_image(3920, 0, 0, plain)),
           gauge::areas(gauge::area(60, 40, 40, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(60, 10, 40, 30, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

// The outer areas repeat while the button is held, so the reference runs on in whole degrees until
// its limit; the middle reset needs a single click.
ZT6K_GAUGE(fdtrim_zt6k, fdtrim_callback, fdtrim_click,
           gauge::elements(gauge::icon(3931, 0, 0, hidden_plain), gauge::icon(3932, 0, 0, hidden_plain),
                           gauge::icon(3933, 0, 0, plain), gauge::static_image(3930, 0, 0, plain)),
           gauge::areas(gauge::area(0, 0, 30, 60, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(30, 0, 30, 60, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(60, 0, 30, 60, CURSOR_UPARROW, MOUSE_LEFTREPEAT)));
