// vormelik elec_conv_zt6k: the three static converters that make the 115 V and
// 26 V AC from the DC network (converter 1, converter 2, emergency converter),
// each with a three-position selector, and the two converter fault lights.
// Once per frame it decides which converters run and publishes the AC supply
// flags.
//
// Reads the TR and generator flags and the essential DC bus as the gauges that
// ran before left them, and the night-lighting flag for the picture set.
// Writes the AC supply flags.
#include <array>
#include <cstdint>

#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/electrical.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"

namespace {

// Converter states: 0 stopped; converter 1: 1 running; converter 2: 1 feeding
// its own side, 2 feeding both sides; emergency: 1 running in automatic, 2 forced.
uint8_t elec_conv1_state = 0;
uint8_t elec_conv2_state = 0;
uint8_t elec_conv_emerg_state = 0;

// Each selector has three day and three night pictures, one per position.
constexpr unsigned positions = 3;
constexpr unsigned pictures_per_selector = 2 * positions;

enum ConverterElement : unsigned {
    conv1_pictures = 0,
    conv2_pictures = conv1_pictures + pictures_per_selector,
    emerg_pictures = conv2_pictures + pictures_per_selector,
    night_frame = emerg_pictures + pictures_per_selector,
    conv1_fault_light,
    conv2_fault_light,
    conv_background,
    conv_element_count,
};

uint8_t* const selectors[] = {&elec_conv1_sw, &elec_conv2_sw, &elec_conv_emerg_sw};

// Areas column by column (converter 1, converter 2, emergency), top to bottom:
// top sets 1, middle 0, bottom 2.
int32_t converter_click(int area, uint32_t) {
    constexpr uint8_t position_of_row[] = {1, 0, 2};
    move_switch(*selectors[area / 3], position_of_row[area % 3]);
    return 0;
}

void show_selector(GAUGEHDR* g, unsigned first, uint8_t position, bool night) {
    // Day pictures come first, then the night set; only the current position shows.
    const int which = position >= positions ? -1 : static_cast<int>(night ? positions + position : position);
    element_show_one_of(g, first, pictures_per_selector, which);
}

void run_converters() {
    const bool generator = elec_gen1_online == 1 || elec_gen2_online == 1;
    const bool conv1_input = elec_tr2_online == 1 || generator;
    const bool conv2_input = elec_tr1_online == 1 || generator;

    if (elec_conv1_sw == 1) {
        elec_conv1_state = conv1_input;
        switch (elec_conv2_sw) {
        case 1: elec_conv2_state = conv2_input ? 1 : 0; break;
        case 2: elec_conv2_state = conv2_input ? (elec_conv1_state == 0 ? 2 : 1) : 0; break;
        default: elec_conv2_state = 0; break;
        }
    } else {
        elec_conv1_state = 0;
        if (elec_conv1_sw == 2) {
            elec_conv2_state = conv2_input ? 2 : 0; // whatever converter 2's own selector says
        } else {
            switch (elec_conv2_sw) {
            case 1: elec_conv2_state = conv2_input ? 1 : 0; break;
            case 2: elec_conv2_state = conv2_input ? 2 : 0; break;
            default: elec_conv2_state = 0; break;
            }
        }
    }

    const bool ess = elec_dc_ess_powered == 1;
    switch (elec_conv_emerg_sw) {
    case 1:
        if (!ess) {
            elec_conv_emerg_state = 0;
            break;
        }
        if ((elec_conv1_state == 0 && elec_conv1_sw == 1) || (elec_conv2_state == 0 && elec_conv1_sw == 2))
            elec_conv_emerg_state = 1;
        // A normal converter feeding the essential buses stops it again.
        if (elec_conv1_state == 1 || elec_conv2_state == 2) elec_conv_emerg_state = 0;
        break;
    case 2: elec_conv_emerg_state = ess ? 2 : 0; break;
    default: elec_conv_emerg_state = 0; break;
    }
}

void converter_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const bool night = light_night_on == 1;
    show_selector(g, conv1_pictures, elec_conv1_sw, night);
    show_selector(g, conv2_pictures, elec_conv2_sw, night);
    show_selector(g, emerg_pictures, elec_conv_emerg_sw, night);
    element_set_visible(g, night_frame, night);

    run_converters();

    const bool ess = elec_dc_ess_powered == 1;
    const bool emergency_missing = elec_conv_emerg_sw != 0 && elec_conv_emerg_state == 0;
    element_set_visible(g, conv1_fault_light,
                        ess && elec_conv1_state == 0 && (elec_conv1_sw == 1 || emergency_missing));
    element_set_visible(g, conv2_fault_light,
                        ess && elec_conv2_state == 0 && (elec_conv2_sw == 1 || emergency_missing));

    const bool normal_ac = elec_conv1_state == 1 || elec_conv2_state == 2;
    const bool essential_ac = normal_ac || elec_conv_emerg_state != 0;
    elec_ac_bus_a_powered = normal_ac;
    elec_ac_bus_b_powered = normal_ac;
    elec_ac_ess1_powered = essential_ac;
    elec_ac_ess2_powered = essential_ac;
    elec_ac26_powered = elec_ac_bus_a_powered;
    elec_ac_level_ind_powered = elec_ac_bus_a_powered;
    elec_ac_press_ind_powered = elec_ac_bus_a_powered;
}

constexpr gauge::ElementSpec selector_picture(unsigned element) {
    const unsigned selector = element / pictures_per_selector;
    const int32_t x = 8 + static_cast<int32_t>(selector) * 54;
    return gauge::icon(440 + element, x, 30, gauge::image::lamp);
}

constexpr std::array<gauge::ElementSpec, conv_element_count> converter_elements() {
    std::array<gauge::ElementSpec, conv_element_count> e{};
    for (unsigned i = 0; i < night_frame; ++i) e[i] = selector_picture(i);
    e[night_frame] = gauge::icon(458, 0, 0, gauge::image::lamp);
    e[conv1_fault_light] = gauge::icon(459, 20, 4, gauge::image::lamp);
    e[conv2_fault_light] = gauge::icon(460, 74, 4, gauge::image::lamp);
    e[conv_background] = gauge::static_image(461, 0, 0, gauge::image::plain);
    return e;
}

// One column of three areas per selector, in the order converter_click reads them.
constexpr std::array<gauge::AreaSpec, 9> converter_areas() {
    constexpr int32_t column_width = 48, row_height = 28;
    constexpr int32_t cursors[] = {CURSOR_UPARROW, CURSOR_DOWNARROW, CURSOR_HAND};
    std::array<gauge::AreaSpec, 9> a{};
    for (int32_t k = 0; k < static_cast<int32_t>(a.size()); ++k)
        a[k] = gauge::area(8 + (k / 3) * (column_width + 6), 20 + (k % 3) * row_height, column_width, row_height,
                           cursors[k % 3], MOUSE_LEFTSINGLE);
    return a;
}

} // namespace

ZT6K_GAUGE(elec_conv_zt6k, converter_callback, converter_click, converter_elements(), converter_areas());
