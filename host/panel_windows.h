// The panel windows of the stand-in host: which are open, on which windows
// each gauge sits (a gauge may sit on several), and the update policy that
// decides whether that matters.
//
// Placements are kept by gauge name, since gauges come and go. A frame never
// looks at a name: when a gauge is installed, or its placement changes, its
// windows are resolved to small window numbers, and opening or closing a
// window sets a flag by number, so deciding whether a gauge sits on an open
// window reads a flag or two.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt6k {

// Which installed gauges get their per-frame update.
enum class UpdatePolicy {
    every_installed, // unit-test default: every installed gauge updates and draws
    panel,           // gauges on no open window stand still
};

inline constexpr uint32_t main_panel_window = 0; // always open

class PanelWindows {
public:
    PanelWindows();

    bool open(uint32_t ident) const { return open_.count(ident) != 0; }
    void open_window(uint32_t ident);
    void close_window(uint32_t ident);
    const std::set<uint32_t>& open_windows() const { return open_; }

    // Places a gauge on these windows (and on no other); no windows at all
    // puts it back on the main panel.
    void place(std::string_view gauge, std::span<const uint32_t> windows);
    // The windows a gauge sits on, its own window first; the main panel for a
    // gauge never placed.
    std::span<const uint32_t> windows_of(std::string_view gauge) const;

    // A gauge's windows as window numbers, for sits_on_open_window().
    using WindowNumbers = std::vector<uint16_t>;
    WindowNumbers resolve(std::string_view gauge);
    bool sits_on_open_window(const WindowNumbers& windows) const {
        for (uint16_t w : windows)
            if (open_by_number_[w]) return true;
        return false;
    }

private:
    uint16_t number_of(uint32_t ident);

    std::set<uint32_t> open_;
    std::map<std::string, std::vector<uint32_t>, std::less<>> placements_;
    std::map<uint32_t, uint16_t> numbers_;  // ident -> window number, for every window a gauge was placed on
    std::vector<uint8_t> open_by_number_;   // by window number; the main panel's (0) is always set
};

} // namespace zt6k
