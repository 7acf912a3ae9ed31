// One installed gauge as the host keeps it: its elements in declaration
// order, the text buffers the host lends its strings, the windows it sits
// on, and what the last draw pass recorded of each element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contract/gauge_contract.h"
#include "host/panel_windows.h"

namespace zt6k {

class VariableStore;

// What the host drew of one element on the last draw pass.
struct DrawnElement {
    uint32_t type = 0;
    bool visible = false;
    double values[3] = {0, 0, 0}; // needle/icon/string: [0]; moving image and slider: x, y; sprite: x, y, rotation
    std::string text;
    bool drawn = false;
};

// A gauge's elements from the first declared to the last (the chain runs the other way).
std::vector<ELEMENT_HEADER*> declaration_order(GAUGEHDR* g);

struct InstalledGauge {
    GAUGEHDR* header = nullptr; // null while the gauge is not installed
    std::vector<ELEMENT_HEADER*> elements;
    std::vector<std::unique_ptr<char[]>> text_buffers;
    std::vector<DrawnElement> drawn;
    PanelWindows::WindowNumbers windows;

    // Takes the gauge in: its elements, and a text buffer for every string.
    void install(GAUGEHDR* g, PanelWindows::WindowNumbers on);
    // Takes the text buffers back from the strings and forgets the gauge.
    void release();
    // Refreshes every element's variable sources, calls its callbacks, keeps
    // its string text and records value and visibility.
    void draw(VariableStore& vars);
};

} // namespace zt6k
