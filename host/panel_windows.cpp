/*
 * Stores gauge placements by name and turns window idents into small numbers that index a table of
 * open flags. place() records a list, resolve() numbers its windows, and opening or closing a
 * window updates the flag of a number already given out. Numbers resolved before a later place()
 * still describe the old list.
 */
#include "host/panel_windows.h"

#include <algorithm>

namespace zt6k {

namespace {
constexpr uint32_t on_main_panel[] = {main_panel_window};
}

PanelWindows::PanelWindows() {
    numbers_[main_panel_window] = 0;
    open_by_number_.push_back(1);
}

uint16_t PanelWindows::number_of(uint32_t ident) {
    // The size read here is the index the push_back below fills, so number and flag stay paired.
    // The constructor numbers the main panel, so its flag is not taken from open_.
    auto [it, added] = numbers_.try_emplace(ident, static_cast<uint16_t>(open_by_number_.size()));
    if (added) open_by_number_.push_back(open(ident) ? 1 : 0);
    return it->second;
}

void PanelWindows::open_window(uint32_t ident) {
    open_.insert(ident);
    auto it = numbers_.find(ident);
    if (it != numbers_.end()) open_by_number_[it->second] = 1;
}

void PanelWindows::close_window(uint32_t ident) {
    open_.erase(ident);
    auto it = numbers_.find(ident);
    if (it != numbers_.end() && ident != main_panel_window) open_by_number_[it->second] = 0;
}

void PanelWindows::place(std::string_view gauge, std::span<const uint32_t> windows) {
    std::vector<uint32_t>& on = placements_[std::string(gauge)];
    on.clear();
    for (uint32_t w : windows)
        if (std::find(on.begin(), on.end(), w) == on.end()) on.push_back(w);
    if (on.empty()) on.push_back(main_panel_window);
}

std::span<const uint32_t> PanelWindows::windows_of(std::string_view gauge) const {
    auto it = placements_.find(gauge);
    if (it == placements_.end()) return on_main_panel;
    return it->second;
}

PanelWindows::WindowNumbers PanelWindows::resolve(std::string_view gauge) {
    WindowNumbers numbers;
    for (uint32_t w : windows_of(gauge)) numbers.push_back(number_of(w));
    return numbers;
}

} // namespace zt6k
