#include "host/scenario.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "host/census.h"
#include "contract/host_var_ids.h"
#include "platform/stand_in.h"
#include "contract/key_events.h"

namespace zt6k {

std::vector<std::string> split_scenario_line(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

uint32_t resolve_variable(const std::string& name) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (name == v.name) return v.id;
    char* end = nullptr;
    unsigned long id = std::strtoul(name.c_str(), &end, 0);
    return (end && *end == '\0' && id > 0 && id < 0xFFFFFFFFul) ? static_cast<uint32_t>(id) : 0;
}

std::string key_event_name(uint32_t id) {
    for (const KeyEventInfo& k : key_event_catalogue)
        if (k.id == id) return k.name;
    return "event " + std::to_string(id);
}

namespace {

const char* variable_name(uint32_t id) {
    for (const HostVarInfo& v : host_var_catalogue)
        if (v.id == id) return v.name;
    return "?";
}

std::string format_key_event(const KeyEventRecord& r) {
    return "  frame " + std::to_string(r.frame) + "  " + (r.service == KeyService::send ? "send   " : "trigger") + "  " +
           key_event_name(r.id) + " (" + std::to_string(r.id) + ") = " + std::to_string(static_cast<int32_t>(r.value)) +
           "\n";
}

bool parse_number(const std::string& s, double& out) {
    char* end = nullptr;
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

std::string format_value(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

enum class Op { eq, ne, lt, le, gt, ge };

struct Comparison {
    Op op = Op::eq;
    double expected = 0;
    double tolerance = 0;
    std::string text; // as written, for the check's line
};

// OP VALUE [within TOL] from w[at] to the end of the line; an error message, or empty.
std::string parse_comparison(const std::vector<std::string>& w, size_t at, Comparison& c) {
    static const std::pair<const char*, Op> ops[] = {{"==", Op::eq}, {"!=", Op::ne}, {"<", Op::lt},
                                                     {"<=", Op::le}, {">", Op::gt},  {">=", Op::ge}};
    if (w.size() < at + 2) return "needs OP VALUE (OP one of == != < <= > >=)";
    bool known = false;
    for (const auto& [name, op] : ops)
        if (w[at] == name) c.op = op, known = true;
    if (!known) return "unknown comparison " + w[at] + " (one of == != < <= > >=)";
    if (!parse_finite(w[at + 1], c.expected)) return "not a finite number: " + w[at + 1];
    c.text = w[at] + " " + w[at + 1];
    if (w.size() == at + 2) return {};
    if (w[at + 2] != "within" || w.size() != at + 4) return "unexpected words after the value: " + w[at + 2];
    if (c.op != Op::eq && c.op != Op::ne) return "within only widens == and !=";
    if (!parse_finite(w[at + 3], c.tolerance) || c.tolerance < 0)
        return "within needs a tolerance of 0 or more: " + w[at + 3];
    c.text += " within " + w[at + 3];
    return {};
}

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

bool parse_index(const std::string& s, unsigned& out) {
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str(), &end, 10);
    if (!end || *end != '\0' || s.empty() || v > 100000) return false;
    out = static_cast<unsigned>(v);
    return true;
}

} // namespace

ScenarioRunner::ScenarioRunner(Host& host, std::ostream& out) : host_(host), out_(out) {}

bool ScenarioRunner::fail(const std::string& why) {
    error_ = why;
    return false;
}

void ScenarioRunner::print_new_events() {
    const auto& log = host_.key_events();
    for (; events_printed_ < log.size(); ++events_printed_) out_ << format_key_event(log[events_printed_]);
}

std::string ScenarioRunner::summary() const {
    if (failed_checks_ == 0) return "PASS: " + std::to_string(checks_) + (checks_ == 1 ? " check" : " checks");
    return "FAIL: " + std::to_string(failed_checks_) + " of " + std::to_string(checks_) +
           (checks_ == 1 ? " check failed" : " checks failed");
}

bool ScenarioRunner::run(std::istream& in, const std::string& source_name) {
    std::string line;
    line_number_ = 0;
    while (std::getline(in, line)) {
        ++line_number_;
        if (!run_line(line)) {
            error_ = source_name + ":" + std::to_string(line_number_) + ": " + error_;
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

void ScenarioRunner::report_check(bool ok, const std::string& what, const std::string& actual) {
    ++checks_;
    failed_checks_ += !ok;
    out_ << (ok ? "  ok      " : "  FAILED  ");
    if (line_number_ > 0) out_ << "line " << line_number_ << ": ";
    out_ << what << " (" << actual << ")\n";
}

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
        report_check(v && holds(*v, c), "named \"" + w[2] + "\" " + c.text,
                     v ? "is " + format_value(*v) : std::string("not defined"));
    } else if (kind == "element" || kind == "text") {
        unsigned idx = 0;
        if (w.size() < 4 || !parse_index(w[3], idx)) return fail("expect " + kind + " needs a gauge and an index");
        if (!host_.gauge(w[2])) return fail("no gauge named \"" + w[2] + "\"");
        if (!host_.installed(w[2])) return fail("gauge \"" + w[2] + "\" is not installed");
        if (idx >= host_.element_count(w[2])) return fail("no element " + w[3] + " in \"" + w[2] + "\"");
        const std::string what = "\"" + w[2] + "\" " + kind + " " + w[3] + " ";
        if (kind == "text") {
            if (w.size() != 6 || (w[4] != "==" && w[4] != "!="))
                return fail("expect text needs == or != and a quoted text");
            const std::string t = host_.drawn(w[2], idx).text;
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

bool ScenarioRunner::run_line(const std::string& line) {
    const std::vector<std::string> w = split_scenario_line(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto need = [&](size_t n) { return w.size() >= n; };
    bool moved_time = false;

    if (cmd == "set" || cmd == "pin") {
        if (!need(3)) return fail(cmd + " needs a variable and a value");
        uint32_t id = resolve_variable(w[1]);
        double v = 0;
        if (!id) return fail("unknown variable " + w[1]);
        if (!parse_number(w[2], v)) return fail("not a number: " + w[2]);
        if (cmd == "pin")
            host_.vars().pin(id, v);
        else
            host_.vars().set(id, v);
    } else if (cmd == "unpin") {
        if (!need(2)) return fail("unpin needs a variable");
        uint32_t id = resolve_variable(w[1]);
        if (!id) return fail("unknown variable " + w[1]);
        host_.vars().unpin(id);
    } else if (cmd == "named" || cmd == "calc") {
        double v = 0;
        if (!need(3) || !parse_number(w[2], v)) return fail(cmd + " needs a name and a number");
        if (cmd == "named")
            host_.define_named(w[1], v);
        else
            host_.set_calculator(w[1], v);
    } else if (cmd == "install") {
        if (!need(2)) return fail("install needs a gauge name or 'all'");
        if (w[1] == "all")
            host_.install_all();
        else if (!host_.install(w[1]) && !host_.installed(w[1]))
            return fail("no gauge named \"" + w[1] + "\"");
    } else if (cmd == "remove") {
        if (!need(2) || !host_.remove(w[1])) return fail("no installed gauge to remove");
    } else if (cmd == "click" || cmd == "rclick" || cmd == "hover" || cmd == "hold") {
        unsigned area = 0, frames = 0;
        if (!need(3) || !parse_index(w[2], area)) return fail(cmd + " needs a gauge name and an area number");
        if (!host_.installed(w[1])) return fail("gauge \"" + w[1] + "\" is not installed");
        if (!host_.child_area(w[1], area)) return fail("gauge \"" + w[1] + "\" has no area " + w[2]);
        std::optional<int32_t> r;
        if (cmd == "click") r = host_.click(w[1], area);
        if (cmd == "rclick") r = host_.right_click(w[1], area);
        if (cmd == "hover") r = host_.hover(w[1], area);
        if (cmd == "hold") {
            if (!need(4) || !parse_index(w[3], frames)) return fail("hold needs a number of frames");
            r = host_.hold(w[1], area, static_cast<int>(frames));
            moved_time = true;
        }
        moved_time = true;
        out_ << cmd << " \"" << w[1] << "\" area " << area << (r ? " -> " + std::to_string(*r) : " (not taken)")
             << "\n";
    } else if (cmd == "frames" || cmd == "seconds" || cmd == "ticks") {
        double v = 0;
        if (!need(2) || !parse_number(w[1], v) || v < 0 || v > 1e7) return fail(cmd + " needs a number");
        if (cmd == "frames") host_.run_frames(static_cast<int>(v));
        if (cmd == "seconds") host_.run_seconds(v);
        if (cmd == "ticks") host_.set_ticks(v);
        moved_time = true;
    } else if (cmd == "open" || cmd == "close") {
        double v = 0;
        if (!need(2) || !parse_number(w[1], v)) return fail(cmd + " needs a window ident");
        if (cmd == "open")
            host_.open_window(static_cast<uint32_t>(v));
        else
            host_.close_window(static_cast<uint32_t>(v));
    } else if (cmd == "mode") {
        if (!need(2) || (w[1] != "all" && w[1] != "panel")) return fail("mode is 'all' or 'panel'");
        host_.set_update_policy(w[1] == "all" ? UpdatePolicy::every_installed : UpdatePolicy::panel);
    } else if (cmd == "expect") {
        return run_expect(w);
    } else if (cmd == "echo") {
        for (size_t i = 1; i < w.size(); ++i) out_ << (i > 1 ? " " : "") << w[i];
        out_ << "\n";
    } else if (cmd == "print") {
        if (!need(2)) return fail("print what?");
        const std::string& what = w[1];
        if (what == "census") {
            out_ << format_census(take_census(*host_.linkage()));
        } else if (what == "events") {
            // The whole log of the run, not just what is new.
            for (const KeyEventRecord& r : host_.key_events()) out_ << format_key_event(r);
        } else if (what == "windows") {
            out_ << "open windows:";
            for (uint32_t id : host_.open_windows()) out_ << " " << id;
            out_ << "\n";
        } else if (what == "var") {
            for (size_t i = 2; i < w.size(); ++i) {
                uint32_t id = resolve_variable(w[i]);
                if (!id) return fail("unknown variable " + w[i]);
                out_ << "  " << variable_name(id) << " (" << id << ") = " << host_.vars().get(id) << "\n";
            }
        } else if (what == "element" || what == "text") {
            unsigned idx = 0;
            if (!need(4) || !parse_index(w[3], idx)) return fail("print " + what + " needs a gauge and an index");
            if (idx >= host_.element_count(w[2])) return fail("no element " + w[3] + " in \"" + w[2] + "\"");
            DrawnElement d = host_.drawn(w[2], idx);
            out_ << "  \"" << w[2] << "\" element " << idx << ": ";
            if (what == "text")
                out_ << "\"" << d.text << "\"";
            else
                out_ << element_kind_name(d.type) << " " << (host_.visible(w[2], idx) ? "shown" : "hidden")
                     << " value " << d.values[0];
            out_ << "\n";
        } else if (what == "named") {
            if (!need(3)) return fail("print named needs a name");
            auto v = host_.named(w[2]);
            out_ << "  \"" << w[2] << "\" = " << (v ? std::to_string(*v) : std::string("(not defined)")) << "\n";
        } else {
            return fail("cannot print " + what);
        }
    } else {
        return fail("unknown command " + cmd);
    }
    if (moved_time) {
        print_new_events();
        for (auto& p : probes_) p(host_, out_);
    }
    return true;
}

} // namespace zt6k
