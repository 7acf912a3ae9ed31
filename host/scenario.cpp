/*
 * Runs a text script against a Host: a line is split into words, the first word picks the command,
 * and the rest are validated before the host is driven. A malformed line goes through fail(),
 * which leaves its text in error_ and returns false, and run() then adds the source and line
 * number and stops. A check that does not hold is merely counted, and makes the run fail at its
 * end. Key events and probe output are flushed at frame ends and after commands that move time,
 * with events_printed_ as the shared cursor that keeps the timeline from printing an event twice.
 */
#include "host/scenario.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "host/census.h"
#include "host/models/engines.h"
#include "host/models/flight.h"
#include "contract/host_var_ids.h"
#include "platform/stand_in.h"
#include "contract/key_events.h"

namespace zt6k {

// Splits on spaces, tabs and carriage returns, so a line ending in CR LF reads like any other. An
// unterminated quote returns no words, just as a blank line does, so the caller must look at
// `error` to tell them apart. `error` is written in that case alone and has to start out empty.
std::vector<std::string> split_scenario_line(const std::string& line, std::string* error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # starts a comment only where a word would begin: in `echo a#b` it stays part of the
        // word, in `echo a #b` it ends the line.
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                if (error) *error = "unterminated quote: " + line.substr(i);
                return {};
            }
            // There are no escapes inside quotes, and "" gives an empty word, which still counts
            // as a word. The next word may start right after the closing quote, so "a"b makes two
            // words.
            w = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

// Writes control bytes as hex escapes, so a tab becomes \x09 and cannot break the output's lines.
// Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // The loop variable is unsigned char because a signed one would make bytes from 0x80 up
        // negative, and they would pass the < 0x20 test and be escaped.
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Tries the catalogue's names first, then reads the word as a number. Returns 0 for a word that is
// neither, so 0 can never be used as an id.
uint32_t resolve_variable(const std::string& name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    char* end = nullptr;
    // Base 0 takes decimal, hex and octal: 16, 0x10 and 020 all give 16. Trailing characters are
    // refused, and so is an overflow, since strtoul then returns its largest value, which the
    // upper bound shuts out.
    unsigned long id = std::strtoul(name.c_str(), &end, 0);
    return (end && *end == '\0' && id > 0 && id < 0xFFFFFFFFul) ? static_cast<uint32_t>(id) : 0;
}

// An id the catalogue lacks still gets a usable label, such as "event 70000" for id 70000.
std::string key_event_name(uint32_t id) {
    for (const KeyEventInfo& k : key_event_catalogue)
        if (k.id == id) return k.name;
    return "event " + std::to_string(id);
}

namespace {

// The reverse of the name lookup in resolve_variable(). An id typed as a number need not be in the
// catalogue and then shows as "?".
const char* variable_name(uint32_t id) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (v.id == id) return v.name;
    return "?";
}

// What an element shows: a moving image's strip position (a drum's digit), a
// sprite's rotation (a card, a horizon), else its one value.
int shown_value_index(uint32_t type) {
    if (type == ELEMENT_MOVING_IMAGE) return 1;
    if (type == ELEMENT_SPRITE) return 2;
    return 0;
}

// The value is printed as a signed 32-bit number, so the bit pattern 0xFFFFFFFF reads -1. "send"
// is padded to the width of "trigger" to keep the columns aligned.
std::string format_key_event(const KeyEventRecord& r) {
    return "  frame " + std::to_string(r.frame) + "  " + (r.service == KeyService::send ? "send   " : "trigger") + "  " +
           key_event_name(r.id) + " (" + std::to_string(r.id) + ") = " + std::to_string(static_cast<int32_t>(r.value)) +
           "\n";
}

// The whole word must be consumed, so "12ft" fails, but `out` may have been written even then:
// callers must test the result before using it. strtod also accepts "inf" and "nan", which is why
// the commands go through parse_finite() or a function built on it.
bool parse_number(const std::string& s, double& out) {
    char* end = nullptr;
    // A hex word is read as an integer, so 0x1F gives 31, while a hex float such as 0x1p3 is
    // refused at the p.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        out = static_cast<double>(std::strtoll(s.c_str(), &end, 16));
    } else {
        out = std::strtod(s.c_str(), &end);
    }
    return end && *end == '\0' && !s.empty();
}

// A finite number: what a check compares against must mean something.
bool parse_finite(const std::string& s, double& out) {
    return parse_number(s, out) && std::isfinite(out);
}

// Ten significant digits without trailing zeros: 250 prints as 250 and 0.1 as 0.1, not as the long
// binary approximation.
std::string format_value(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

enum class Op { eq, ne, lt, le, gt, ge };

struct Comparison {
    Op op = Op::eq;
    double expected = 0;
    // Used by == and != alone; 0 makes them exact.
    double tolerance = 0;
    std::string text; // as written, for the check's line
};

// OP VALUE [within TOL] from w[at] to the end of the line; an error message, or empty.
std::string parse_comparison(const std::vector<std::string>& w, size_t at, Comparison& c) {
    static const std::pair<const char*, Op> ops[] = {{"==", Op::eq}, {"!=", Op::ne}, {"<", Op::lt},
                                                     {"<=", Op::le}, {">", Op::gt},  {">=", Op::ge}};
    // Guards the reads of w[at] and w[at + 1] below. In `expect var X == 100 within 0.5`, `at` is
    // 3, so "==" is word 3, "100" word 4, "within" word 5 and "0.5" word 6.
    if (w.size() < at + 2) return "needs OP VALUE (OP one of == != < <= > >=)";
    bool known = false;
    for (const auto& [name, op] : ops)
        if (w[at] == name) c.op = op, known = true;
    if (!known) return "unknown comparison " + w[at] + " (one of == != < <= > >=)";
    if (!parse_finite(w[at + 1], c.expected)) return "not a finite number: " + w[at + 1];
    c.text = w[at] + " " + w[at + 1];
    if (w.size() == at + 2) return {};
    // The tail must be exactly two words. In the example above the size is 7, which is at + 4; a
    // missing tolerance or a further word ends here.
    if (w[at + 2] != "within" || w.size() != at + 4) return "unexpected words after the value: " + w[at + 2];
    if (c.op != Op::eq && c.op != Op::ne) return "within only widens == and !=";
    if (!parse_finite(w[at + 3], c.tolerance) || c.tolerance < 0)
        return "within needs a tolerance of 0 or more: " + w[at + 3];
    c.text += " within " + w[at + 3];
    return {};
}

// The tolerance is inclusive: 100.5 meets == 100 within 0.5. With a NaN as the actual value every
// comparison is false except !=, which holds because `near` is false.
bool holds(double actual, const Comparison& c) {
    const bool near = std::fabs(actual - c.expected) <= c.tolerance;
    switch (c.op) {
    case Op::eq: return near;
    case Op::ne: return !near;
    case Op::lt: return actual < c.expected;
    case Op::le: return actual <= c.expected;
    case Op::gt: return actual > c.expected;
    case Op::ge: return actual >= c.expected;
    }
    return false;
}

// A whole number from 0 to `max`: what counts (frames, ticks, idents, areas)
// is never rounded, so "frames 2.7" is an error rather than 2 frames.
bool parse_count(const std::string& s, uint64_t max, uint64_t& out) {
    double v = 0;
    // The range is tested before the cast, as converting a double that does not fit the integer
    // type is undefined. Since the word is read as a number first, 1e3 is accepted as 1000 and
    // 0x10 as 16.
    if (!parse_finite(s, v) || v < 0 || v > static_cast<double>(max) || v != std::floor(v)) return false;
    out = static_cast<uint64_t>(v);
    return true;
}

std::string count_error(const std::string& what, const std::string& word, uint64_t max) {
    return what + " needs a whole number from 0 to " + std::to_string(max) + ", not " + word;
}

const char* const census_heading = "gauge table: position, name, width, elements, mouse areas, tooltip\n";

// Decimal digits only, unlike parse_count(): 010 is 10 here and 0x10 is refused. strtoul wraps
// "-1" to its largest value, which the cap turns away.
bool parse_index(const std::string& s, unsigned& out) {
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str(), &end, 10);
    if (!end || *end != '\0' || s.empty() || v > 100000) return false;
    out = static_cast<unsigned>(v);
    return true;
}


// A finite number from `lo` to `hi`: where a command places the aircraft or a
// station, a slip of the finger is an error, not an aircraft on the far side of the world.
bool parse_in_range(const std::string& s, double lo, double hi, double& out) {
    return parse_finite(s, out) && out >= lo && out <= hi;
}

std::string range_error(const std::string& what, const std::string& word, double lo, double hi) {
    return what + " needs a number from " + format_value(lo) + " to " + format_value(hi) + ", not " + word;
}

// What one line of a track reads: the host values the module itself sees,
// so a track prints the same whether the flight model or the scenario wrote them.
void print_track_heading(std::ostream& out) {
    out << "  track:     t s    hdg      alt     ias     vs   bank     cdi      gs    ralt ft\n";
}

// Reads the variables by name on each call, so it shows their state at that moment. The bank's
// sign is flipped, so a stored 5 prints as -5.0, and the radio altitude is turned from metres into
// feet, so 100 m prints as 328.
void print_track_line(Host& host, std::ostream& out) {
    const VariableStore& v = host.vars();
    char buf[160];
    std::snprintf(buf, sizeof buf, "  track %9.1f  %5.1f  %7.0f  %6.1f  %5.0f  %5.1f  %6.1f  %6.1f  %7.0f\n",
                  host.ticks() / ticks_per_second, v.get(var("mv_heading_deg")), v.get(var("mv_altitude_ft")),
                  v.get(var("mv_indicated_airspeed")), v.get(var("mv_vertical_speed_raw")) / 1.30048,
                  -v.get(var("mv_bank_deg")), v.get(var("mv_nav1_cdi")), v.get(var("mv_nav1_gs_dev")),
                  v.get(var("mv_radio_altitude_m")) * 3.281);
    out << buf;
}

} // namespace

ScenarioRunner::ScenarioRunner(Host& host, std::ostream& out)
    : host_(host), out_(out), alive_(std::make_shared<ScenarioRunner*>(this)) {
    // Starts the cursor at the log's present count, so events from before this runner was made are
    // not printed in its timeline.
    events_printed_ = host_.key_log().received();
    // The hook captures a shared cell that points to the runner, not `this`. The host can thus
    // call it after the runner is gone, finding a live cell with a null pointer in it.
    host_.on_frame_end([alive = alive_](Host&) {
        if (*alive) (*alive)->flush_timeline();
    });
}

// Clears the cell rather than removing the hook, which then does nothing at later frame ends.
ScenarioRunner::~ScenarioRunner() { *alive_ = nullptr; }

// Returns false whatever the text, so a parser can write `return fail(...)` in one step. Callers
// pass raw words from the script, and printable() escapes them here.
bool ScenarioRunner::fail(const std::string& why) {
    error_ = printable(why);
    return false;
}

// events_printed_ counts events since the log began, not positions in the kept list, so it stays
// meaningful when old records are dropped. With 1200 received and 1000 kept, first_kept is 200; a
// cursor at 150 reports 50 events as lost and goes on from kept[0].
void ScenarioRunner::print_new_events() {
    const KeyEventLog& log = host_.key_log();
    const auto& kept = log.records();
    const uint64_t first_kept = log.received() - kept.size();
    if (events_printed_ < first_kept) {
        out_ << "  (" << first_kept - events_printed_ << " key events not printed: no longer kept)\n";
        events_printed_ = first_kept;
    }
    for (; events_printed_ < log.received(); ++events_printed_) {
        const KeyEventRecord& r = kept[events_printed_ - first_kept];
        if (collapse_repeats_) {
            // An autopilot resends its targets every frame: while a track runs,
            // only a change of value is news.
            const auto [at, first] = last_printed_value_.try_emplace(r.id, r.value);
            // `first` is true when this id had no entry yet, so its first value is printed. Values
            // 5, 5, 6 print 5 and 6 and count one repeat. The loop still advances the cursor on
            // `continue`, so a skipped event does not come back in a later flush.
            if (!first && at->second == r.value) {
                ++repeats_not_printed_;
                continue;
            }
            at->second = r.value;
        }
        out_ << format_key_event(r);
    }
}

// Events go first, so what the probes print follows the key events logged up to that point.
void ScenarioRunner::flush_timeline() {
    print_new_events();
    for (auto& p : probes_) p(host_, out_);
}

// Both prefixes are six characters long, and run() relies on that to cut "FAIL: " off. The plural
// follows the total, as in "1 of 5 checks failed", and a script without checks passes with "0
// checks".
std::string ScenarioRunner::summary() const {
    if (failed_checks_ == 0) return "PASS: " + std::to_string(checks_) + (checks_ == 1 ? " check" : " checks");
    return "FAIL: " + std::to_string(failed_checks_) + " of " + std::to_string(checks_) +
           (checks_ == 1 ? " check failed" : " checks failed");
}

// Stops at the first line that cannot be run and prints no summary then. The check counters are
// not reset here, so a second run on the same runner adds to the first one's totals.
bool ScenarioRunner::run(std::istream& in, const std::string& source_name) {
    std::string line;
    line_number_ = 0;
    while (std::getline(in, line)) {
        ++line_number_;
        if (!run_line(line)) {
            error_ = source_name + ":" + std::to_string(line_number_) + ": " + error_;
            // Zero marks that no script is being read, so checks made through run_line() directly
            // print no line number. Each way out of the loop has to restore it.
            line_number_ = 0;
            return false;
        }
    }
    line_number_ = 0;
    out_ << summary() << "\n";
    if (failed_checks_ != 0) {
        error_ = source_name + ": " + summary().substr(6);
        return false;
    }
    return true;
}

// Records the result and returns nothing, so a failed check does not stop the script. `!ok` adds 1
// to the failures, or 0.
void ScenarioRunner::report_check(bool ok, const std::string& what, const std::string& actual) {
    ++checks_;
    failed_checks_ += !ok;
    out_ << (ok ? "  ok      " : "  FAILED  ");
    if (line_number_ > 0) out_ << "line " << line_number_ << ": ";
    out_ << printable(what) << " (" << printable(actual) << ")\n";
}

// Returns false only when the line is malformed or names something that does not exist. A
// comparison that does not hold still returns true after report_check() has counted it, so the
// following lines run.
bool ScenarioRunner::run_expect(const std::vector<std::string>& w) {
    if (w.size() < 2) return fail("expect what? (var, named, element, text or sound)");
    const std::string& kind = w[1];
    Comparison c;
    if (kind == "var") {
        if (w.size() < 3) return fail("expect var needs a variable");
        const uint32_t id = resolve_variable(w[2]);
        if (!id) return fail("unknown variable " + w[2]);
        if (std::string e = parse_comparison(w, 3, c); !e.empty()) return fail("expect var " + e);
        const double v = host_.vars().get(id);
        report_check(holds(v, c), w[2] + " " + c.text, "is " + format_value(v));
    } else if (kind == "named") {
        if (w.size() < 3) return fail("expect named needs a name");
        if (std::string e = parse_comparison(w, 3, c); !e.empty()) return fail("expect named " + e);
        const std::optional<double> v = host_.named(w[2]);
        // A name that is not defined fails the check with any operator, != included, rather than
        // ending the script as an unknown variable does.
        report_check(v && holds(*v, c), "named \"" + w[2] + "\" " + c.text,
                     v ? "is " + format_value(*v) : std::string("not defined"));
    } else if (kind == "element" || kind == "text") {
        unsigned idx = 0;
        if (w.size() < 4 || !parse_index(w[3], idx)) return fail("expect " + kind + " needs a gauge and an index");
        // The gauge must exist, be installed and have this element before drawn() or visible() is
        // asked about it; each test yields its own message.
        if (!host_.gauge(w[2])) return fail("no gauge named \"" + w[2] + "\"");
        if (!host_.installed(w[2])) return fail("gauge \"" + w[2] + "\" is not installed");
        if (idx >= host_.element_count(w[2])) return fail("no element " + w[3] + " in \"" + w[2] + "\"");
        const std::string what = "\"" + w[2] + "\" " + kind + " " + w[3] + " ";
        if (kind == "text") {
            if (w.size() != 6 || (w[4] != "==" && w[4] != "!="))
                return fail("expect text needs == or != and a quoted text");
            const std::string t = host_.drawn(w[2], idx).text;
            // Compares two truths: whether the texts match and whether a match was asked for. With
            // "ON" drawn, `!= "OFF"` gives false == false, so the check holds.
            report_check((t == w[5]) == (w[4] == "=="), what + w[4] + " \"" + w[5] + "\"", "is \"" + t + "\"");
        } else if (w.size() == 5 && (w[4] == "visible" || w[4] == "hidden")) {
            const bool shown = host_.visible(w[2], idx);
            report_check(shown == (w[4] == "visible"), what + w[4], shown ? "visible" : "hidden");
        } else {
            if (std::string e = parse_comparison(w, 4, c); !e.empty())
                return fail("expect element needs visible, hidden or OP VALUE: " + e);
            const double v = host_.drawn(w[2], idx).values[0];
            report_check(holds(v, c), what + c.text, "is " + format_value(v));
        }
    } else if (kind == "sound") {
        if (w.size() < 4) return fail("expect sound needs a name and playing, stopped or starts OP COUNT");
        const std::optional<platform_stand_in::BufferState> b = platform_stand_in::buffer(w[2]);
        const std::string what = "sound " + w[2] + " ";
        if (w[3] == "playing" || w[3] == "stopped") {
            if (w.size() != 4) return fail("unexpected words after " + w[3]);
            const bool playing = b && b->playing;
            // Without the test of `b`, a sound that is not loaded would pass as stopped, because
            // `playing` is false for it. The same test below keeps `starts == 0` from passing for
            // such a sound.
            report_check(b && playing == (w[3] == "playing"), what + w[3],
                         !b ? "not loaded" : playing ? "playing" : "stopped");
        } else if (w[3] == "starts") {
            if (std::string e = parse_comparison(w, 4, c); !e.empty()) return fail("expect sound starts " + e);
            report_check(b && holds(b->starts, c), what + "starts " + c.text,
                         b ? "started " + std::to_string(b->starts) + " times" : std::string("not loaded"));
        } else {
            return fail("expect sound needs playing, stopped or starts OP COUNT");
        }
    } else {
        return fail("cannot expect " + kind + " (var, named, element, text or sound)");
    }
    return true;
}

// Runs one command and can be called without run(). The branches check word count, surplus words
// and values before acting, so a line refused for its words has not changed the host.
bool ScenarioRunner::run_line(const std::string& line) {
    std::string split_error;
    const std::vector<std::string> w = split_scenario_line(line, &split_error);
    if (!split_error.empty()) return fail(split_error);
    // A blank line or one holding just a comment succeeds and does nothing.
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    // The count includes the command word itself, so need(3) means two arguments.
    auto need = [&](size_t n) { return w.size() >= n; };
    // Words past the last one a command reads are a mistake, never ignored.
    auto extra = [&](size_t n) { return w.size() > n ? fail("unexpected words after " + cmd + ": " + w[n]) : true; };
    // A gauge the module has, and when `installed`, one that is installed.
    auto known_gauge = [&](const std::string& name, bool installed) {
        if (!host_.gauge(name)) return fail("no gauge named \"" + name + "\"");
        if (installed && !host_.installed(name)) return fail("gauge \"" + name + "\" is not installed");
        return true;
    };
    // Set by the branches that advance or change time; it makes the end of the function flush the
    // timeline. Branches that return early skip that flush.
    bool moved_time = false;

    if (cmd == "set" || cmd == "pin") {
        if (!need(3)) return fail(cmd + " needs a variable and a value");
        if (!extra(3)) return false;
        uint32_t id = resolve_variable(w[1]);
        double v = 0;
        if (!id) return fail("unknown variable " + w[1]);
        if (!parse_finite(w[2], v)) return fail("not a finite number: " + w[2]);
        if (cmd == "pin")
            host_.vars().pin(id, v);
        else
            host_.vars().set(id, v);
    } else if (cmd == "unpin") {
        if (!need(2)) return fail("unpin needs a variable");
        if (!extra(2)) return false;
        uint32_t id = resolve_variable(w[1]);
        if (!id) return fail("unknown variable " + w[1]);
        host_.vars().unpin(id);
    } else if (cmd == "named" || cmd == "calc") {
        double v = 0;
        if (!need(3)) return fail(cmd + " needs a name and a number");
        if (!extra(3)) return false;
        if (!parse_finite(w[2], v)) return fail("not a finite number: " + w[2]);
        if (cmd == "named")
            host_.define_named(w[1], v);
        else
            host_.set_calculator(w[1], v);
    } else if (cmd == "install") {
        if (!need(2)) return fail("install needs a gauge name or 'all'");
        if (!extra(2)) return false;
        // Asking again for an installed gauge is no error: a refused install fails the line only
        // if the gauge is not installed either.
        if (w[1] == "all")
            host_.install_all();
        else if (!host_.install(w[1]) && !host_.installed(w[1]))
            return fail("no gauge named \"" + w[1] + "\"");
    } else if (cmd == "remove") {
        if (!need(2)) return fail("remove needs a gauge name");
        // extra() and known_gauge() have already called fail(), so error_ is filled when this
        // returns false.
        if (!extra(2) || !known_gauge(w[1], true)) return false;
        host_.remove(w[1]);
    } else if (cmd == "click" || cmd == "rclick" || cmd == "hover" || cmd == "hold") {
        // hold takes a frame count as its fourth word; the other three commands stop at the area.
        const size_t words = cmd == "hold" ? 4 : 3;
        uint64_t area = 0, frames = 0;
        if (!need(words))
            return fail(cmd + " needs a gauge name and an area number" + (cmd == "hold" ? " and frames" : ""));
        if (!extra(words) || !known_gauge(w[1], true)) return false;
        if (!parse_count(w[2], max_area, area)) return fail(count_error(cmd + " area", w[2], max_area));
        if (!host_.child_area(w[1], static_cast<unsigned>(area)))
            return fail("gauge \"" + w[1] + "\" has no area " + w[2]);
        if (cmd == "hold" && !parse_count(w[3], max_frames, frames))
            return fail(count_error("hold", w[3], max_frames));
        const unsigned a = static_cast<unsigned>(area);
        // Stays empty when the host returns no result, and the line then ends in "(not taken)"
        // instead of "-> " and the number.
        std::optional<int32_t> r;
        if (cmd == "click") r = host_.click(w[1], a);
        if (cmd == "rclick") r = host_.right_click(w[1], a);
        if (cmd == "hover") r = host_.hover(w[1], a);
        if (cmd == "hold") r = host_.hold(w[1], a, static_cast<int>(frames));
        moved_time = true;
        out_ << cmd << " \"" << w[1] << "\" area " << area << (r ? " -> " + std::to_string(*r) : " (not taken)")
             << "\n";
    } else if (cmd == "frames" || cmd == "ticks") {
        const uint64_t cap = cmd == "frames" ? max_frames : max_ticks;
        uint64_t n = 0;
        if (!need(2)) return fail(cmd + " needs a number");
        if (!extra(2)) return false;
        if (!parse_count(w[1], cap, n)) return fail(count_error(cmd, w[1], cap));
        if (cmd == "frames") host_.run_frames(static_cast<int>(n));
        if (cmd == "ticks") host_.set_ticks(static_cast<double>(n));
        moved_time = true;
    } else if (cmd == "seconds") {
        double v = 0;
        if (!need(2)) return fail("seconds needs a number");
        if (!extra(2)) return false;
        // Fractions are allowed here, unlike for frames and ticks, so this checks the range
        // without asking for a whole number.
        if (!parse_finite(w[1], v) || v < 0 || v > max_seconds)
            return fail("seconds needs a number from 0 to " + std::to_string(max_seconds) + ", not " + w[1]);
        host_.run_seconds(v);
        moved_time = true;
    } else if (cmd == "open" || cmd == "close") {
        uint64_t ident = 0;
        if (!need(2)) return fail(cmd + " needs a window ident");
        if (!extra(2)) return false;
        // The upper limit is the largest ident, and a double holds every whole number up to it
        // exactly, so the casts below lose nothing.
        if (!parse_count(w[1], UINT32_MAX, ident)) return fail(count_error(cmd + " window ident", w[1], UINT32_MAX));
        if (cmd == "open")
            host_.open_window(static_cast<uint32_t>(ident));
        else
            host_.close_window(static_cast<uint32_t>(ident));
    } else if (cmd == "mode") {
        if (!need(2) || (w[1] != "all" && w[1] != "panel")) return fail("mode is 'all' or 'panel'");
        if (!extra(2)) return false;
        host_.set_update_policy(w[1] == "all" ? UpdatePolicy::every_installed : UpdatePolicy::panel);
    } else if (cmd == "engines") {
        if (!need(2) || (w[1] != "on" && w[1] != "off")) return fail("engines is 'on' or 'off'");
        if (!extra(2)) return false;
        set_engine_model(host_, w[1] == "on");
    } else if (cmd == "flight") {
        if (!need(2) || (w[1] != "on" && w[1] != "off")) return fail("flight is 'on' or 'off'");
        if (!extra(2)) return false;
        flight_model(host_).enabled = w[1] == "on";
    } else if (cmd == "aircraft" || cmd == "vor" || cmd == "ils" || cmd == "wind" || cmd == "terrain") {
        // One argument's name for error messages and its limits, both inclusive: a heading of 360
        // is accepted as well as 0.
        struct Field {
            const char* name;
            double lo, hi;
        };
        static const Field north{"north nm", -1000, 1000}, east{"east nm", -1000, 1000},
            feet{"altitude ft", -1500, 60000}, heading{"heading", 0, 360}, ias{"airspeed kt", 90, 500},
            course{"course", 0, 360}, elevation{"elevation ft", -1500, 15000}, from{"wind from", 0, 360},
            knots{"wind kt", 0, 200}, ground{"terrain ft", -1500, 15000};
        // The chosen command's arguments in word order, so word i + 1 fills x[i]. `ils 10 5 270
        // 400` gives north 10, east 5, course 270 and elevation 400, with x[4] left at 0.
        std::vector<const Field*> fields;
        const char* usage = "";
        if (cmd == "aircraft") fields = {&north, &east, &feet, &heading, &ias}, usage = "NORTH EAST FEET HEADING IAS";
        if (cmd == "vor") fields = {&north, &east}, usage = "NORTH EAST";
        if (cmd == "ils") fields = {&north, &east, &course, &elevation}, usage = "NORTH EAST COURSE ELEVATION";
        if (cmd == "wind") fields = {&from, &knots}, usage = "FROM KNOTS";
        if (cmd == "terrain") fields = {&ground}, usage = "FEET";
        if (!need(fields.size() + 1)) return fail(cmd + " needs " + usage);
        if (!extra(fields.size() + 1)) return false;
        // Sized for the longest list, the five fields of aircraft; a command with more fields
        // needs a larger array.
        double x[5] = {};
        for (size_t i = 0; i < fields.size(); ++i)
            if (!parse_in_range(w[i + 1], fields[i]->lo, fields[i]->hi, x[i]))
                return fail(range_error(cmd + " " + fields[i]->name, w[i + 1], fields[i]->lo, fields[i]->hi));
        // The model is touched only after every word has parsed, so a bad last word leaves it as
        // it was.
        FlightModel& m = flight_model(host_);
        if (cmd == "aircraft") {
            // Compares with the terrain height set so far, so a script with high ground gives
            // terrain before aircraft. An altitude equal to the terrain is accepted.
            if (x[2] < m.terrain_ft) return fail("aircraft altitude " + w[3] + " ft is below the terrain");
            m.place(host_, x[0], x[1], x[2], x[3], x[4]);
        }
        // There is one station at a time: vor and ils both overwrite it. A vor reads no course or
        // elevation, so both are set to 0.
        if (cmd == "vor") m.station = {NavStation::Kind::vor, x[0], x[1], 0, 0};
        if (cmd == "ils") m.station = {NavStation::Kind::ils, x[0], x[1], x[2], x[3]};
        if (cmd == "wind") m.wind_from_deg = x[0], m.wind_kt = x[1];
        if (cmd == "terrain") m.terrain_ft = x[0];
    } else if (cmd == "track") {
        double span = 0, every = 0;
        if (!need(3)) return fail("track needs SECONDS and EVERY (seconds between lines)");
        if (!extra(3)) return false;
        if (!parse_in_range(w[1], 0, max_seconds, span)) return fail(range_error("track seconds", w[1], 0, max_seconds));
        // One frame in seconds is the shortest interval accepted, as track lines can be printed
        // only between frames.
        const double frame_s = host_.ticks_per_frame() / ticks_per_second;
        if (!parse_in_range(w[2], frame_s, max_seconds, every))
            return fail(range_error("track every", w[2], frame_s, max_seconds));
        // Works in whole frames so that rounding does not build up over a long track. With a frame
        // of 0.1 s, `track 10 3` gives 100 frames in steps of 30, 30, 30 and 10, and lines at 0,
        // 3, 6, 9 and 10 seconds.
        const long total = std::lround(span / frame_s), step = std::max(1L, std::lround(every / frame_s));
        print_track_heading(out_);
        print_track_line(host_, out_);
        collapse_repeats_ = true;
        // Forgets the values of an earlier track, so the first event of each id is printed again
        // in this one.
        last_printed_value_.clear();
        for (long done = 0; done < total;) {
            const long n = std::min(step, total - done);
            // Frame by frame, so key events and sounds keep their place in the timeline.
            host_.run_frames(static_cast<int>(n));
            done += n;
            // The count covers the step just run and is printed before that step's track line,
            // then cleared for the next.
            if (repeats_not_printed_)
                out_ << "  (" << repeats_not_printed_ << " key events repeating their last value not printed)\n";
            repeats_not_printed_ = 0;
            print_track_line(host_, out_);
        }
        // Must be reached once collapsing is on, or later commands would go on hiding repeated
        // events; nothing between the two returns early.
        collapse_repeats_ = false;
        moved_time = true;
    } else if (cmd == "expect") {
        return run_expect(w);
    } else if (cmd == "echo") {
        std::string text;
        // Joins the words with one space, so runs of spaces shrink unless they stand inside
        // quotes.
        for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
        out_ << printable(text) << "\n";
    } else if (cmd == "print") {
        if (!need(2)) return fail("print what?");
        const std::string& what = w[1];
        if (what == "census") {
            if (!extra(2)) return false;
            out_ << census_heading << format_census(take_census(*host_.linkage()));
        } else if (what == "events") {
            if (!extra(2)) return false;
            // The whole log of the run, not just what is new.
            const uint64_t dropped = host_.key_log().received() - host_.key_events().size();
            if (dropped) out_ << "  (" << dropped << " earlier key events no longer kept)\n";
            // Does not move events_printed_, so listing the log has no effect on what the timeline
            // prints next.
            for (const KeyEventRecord& r : host_.key_events()) out_ << format_key_event(r);
        } else if (what == "windows") {
            if (!extra(2)) return false;
            out_ << "open windows:";
            for (uint32_t id : host_.open_windows()) out_ << " " << id;
            out_ << "\n";
        } else if (what == "var") {
            if (!need(3)) return fail("print var needs a variable");
            // A first pass checks all the names, so one unknown variable fails the line before
            // anything is printed.
            for (size_t i = 2; i < w.size(); ++i)
                if (!resolve_variable(w[i])) return fail("unknown variable " + w[i]);
            for (size_t i = 2; i < w.size(); ++i) {
                const uint32_t id = resolve_variable(w[i]);
                out_ << "  " << variable_name(id) << " (" << id << ") = " << host_.vars().get(id) << "\n";
            }
        } else if (what == "element" || what == "text") {
            unsigned idx = 0;
            if (!need(4) || !parse_index(w[3], idx)) return fail("print " + what + " needs a gauge and an index");
            // A fifth word is the optional label. Unlike expect, this accepts a gauge that exists
            // but is not installed.
            if (!extra(5) || !known_gauge(w[2], false)) return false;
            if (idx >= host_.element_count(w[2])) return fail("no element " + w[3] + " in \"" + w[2] + "\"");
            DrawnElement d = host_.drawn(w[2], idx);
            // A label, when given, names what the element shows in place of its gauge and index.
            if (w.size() == 5)
                out_ << "  " << printable(w[4]) << ": ";
            else
                out_ << "  \"" << w[2] << "\" element " << idx << ": ";
            // For an element, the value shown depends on its type: a sprite prints values[2], a
            // moving image values[1], others values[0].
            if (what == "text")
                out_ << "\"" << printable(d.text) << "\"";
            else
                out_ << element_kind_name(d.type) << " " << (host_.visible(w[2], idx) ? "shown" : "hidden")
                     << " value " << d.values[shown_value_index(d.type)];
            out_ << "\n";
        } else if (what == "named") {
            if (!need(3)) return fail("print named needs a name");
            if (!extra(3)) return false;
            auto v = host_.named(w[2]);
            // std::to_string prints six decimals, so 1.5 shows as 1.500000, where expect would
            // show 1.5.
            out_ << "  \"" << w[2] << "\" = " << (v ? std::to_string(*v) : std::string("(not defined)")) << "\n";
        } else {
            return fail("cannot print " + what);
        }
    } else {
        return fail("unknown command " + cmd);
    }
    // Picks up events the command logged after its last frame end; those the hook has printed are
    // already behind the cursor.
    if (moved_time) flush_timeline();
    return true;
}

} // namespace zt6k
