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
//   expect var VAR OP VALUE [within TOL] | expect named "NAME" OP VALUE [within TOL]
//   expect element "GAUGE" INDEX visible|hidden | expect element "GAUGE" INDEX OP VALUE [within TOL]
//   expect text "GAUGE" INDEX ==|!= "TEXT" | expect sound NAME playing|stopped
//   expect sound NAME starts OP COUNT
//     OP is one of == != < <= > >=; `within` widens == and != by a tolerance.
//
// An expect prints one line, ok or FAILED, and a failed one fails the run
// without stopping it, so every check of a story is reported. The run ends
// with one summary line: "PASS: n checks" or "FAIL: k of n checks failed".
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace zt6k {

// The most one command may run or jump, so a typing slip cannot hang a run.
constexpr uint64_t max_frames = 10'000'000;         // frames N, hold ... N
constexpr double max_seconds = 10'000'000;          // seconds S
constexpr uint64_t max_ticks = 4'294'967'295;       // ticks T: the tick counter's range
constexpr uint64_t max_area = 1'000;                // click ... AREA

class ScenarioRunner {
public:
    // Prints the timeline to `out` as the host runs: after every frame, what
    // that frame did, so key events and sounds come out in frame order.
    ScenarioRunner(Host& host, std::ostream& out);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;
    // Runs every line, then prints the summary of the checks. Stops at the first
    // bad line; returns false with error() set on a bad line or a failed check.
    bool run(std::istream& in, const std::string& source_name);
    // One line; false with error() set when the line is bad (a failed check is not).
    bool run_line(const std::string& line);
    const std::string& error() const { return error_; }
    size_t checks() const { return checks_; }
    size_t failed_checks() const { return failed_checks_; }
    // "PASS: n checks" or "FAIL: k of n checks failed".
    std::string summary() const;
    // Prints the key events sent since the last call.
    void print_new_events();
    // Prints the key events and what the probes report since the last call.
    void flush_timeline();
    // Extra lines printed after each command that moved time (sounds, lamps, supply...).
    void add_probe(std::function<void(Host&, std::ostream&)> probe) { probes_.push_back(std::move(probe)); }

private:
    bool fail(const std::string& why);
    bool run_expect(const std::vector<std::string>& w);
    void report_check(bool ok, const std::string& what, const std::string& actual);
    Host& host_;
    std::ostream& out_;
    std::string error_;
    uint64_t events_printed_ = 0; // key events received up to here are printed
    size_t checks_ = 0;
    size_t failed_checks_ = 0;
    int line_number_ = 0;
    // Read by the host's frame hook: null once this runner is gone.
    std::shared_ptr<ScenarioRunner*> alive_;
    std::vector<std::function<void(Host&, std::ostream&)>> probes_;
    // While a track runs, a key event repeating the value last printed for
    // its id is counted, not printed.
    bool collapse_repeats_ = false;
    std::map<uint32_t, uint32_t> last_printed_value_;
    uint64_t repeats_not_printed_ = 0;
};

// The words of a line; a quoted word may hold spaces and '#'. A quote left
// open sets `error` (when given) and yields no words.
std::vector<std::string> split_scenario_line(const std::string& line, std::string* error = nullptr);
// `text` with its control bytes written as \xNN, so a message that repeats
// what it read never puts raw control bytes on a terminal.
std::string printable(const std::string& text);
// A host variable id from a catalogue name or a number; 0 when unknown.
uint32_t resolve_variable(const std::string& name);
std::string key_event_name(uint32_t id);

} // namespace zt6k
