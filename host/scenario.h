// Scenario files: a line-based script that drives the host, for users and for
// the demo. One command a line; '#' starts a comment; names with spaces are
// written in double quotes.
//
//   set VAR VALUE | pin VAR VALUE | unpin VAR       VAR: catalogue name (mv_on_ground) or id
//   named "NAME" VALUE | calc "EXPRESSION" VALUE
//   install "GAUGE" | install all | remove "GAUGE"
//   click|rclick|hover "GAUGE" AREA | hold "GAUGE" AREA FRAMES
//   frames N | seconds S | ticks T
//   open IDENT | close IDENT | mode all|panel | engines on|off
//   print census|events|windows | print var VAR... | print element "GAUGE" INDEX
//   print text "GAUGE" INDEX | print named "NAME" | echo TEXT...
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/host.h"

namespace zt6k {

class ScenarioRunner {
public:
    ScenarioRunner(Host& host, std::ostream& out);
    // Runs every line; stops at the first bad line and returns false with error() set.
    bool run(std::istream& in, const std::string& source_name);
    bool run_line(const std::string& line);
    const std::string& error() const { return error_; }
    // Prints the key events sent since the last call.
    void print_new_events();
    // Extra lines printed after each command that moved time (sounds, lamps, supply...).
    void add_probe(std::function<void(Host&, std::ostream&)> probe) { probes_.push_back(std::move(probe)); }

private:
    bool fail(const std::string& why);
    Host& host_;
    std::ostream& out_;
    std::string error_;
    size_t events_printed_ = 0;
    std::vector<std::function<void(Host&, std::ostream&)>> probes_;
};

std::vector<std::string> split_scenario_line(const std::string& line);
// A host variable id from a catalogue name or a number; 0 when unknown.
uint32_t resolve_variable(const std::string& name);
std::string key_event_name(uint32_t id);

} // namespace zt6k
