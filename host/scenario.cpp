#include "host/scenario.h"

#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "host/census.h"
#include "host/models/engines.h"
#include "contract/host_var_ids.h"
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

// What an element shows: a moving image's strip position (a drum's digit), a
// sprite's rotation (a card, a horizon), else its one value.
int shown_value_index(uint32_t type) {
    if (type == ELEMENT_MOVING_IMAGE) return 1;
    if (type == ELEMENT_SPRITE) return 2;
    return 0;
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

bool ScenarioRunner::run(std::istream& in, const std::string& source_name) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!run_line(line)) {
            error_ = source_name + ":" + std::to_string(number) + ": " + error_;
            return false;
        }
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
    } else if (cmd == "engines") {
        if (!need(2) || (w[1] != "on" && w[1] != "off")) return fail("engines is 'on' or 'off'");
        set_engine_model(host_, w[1] == "on");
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
                     << " value " << d.values[shown_value_index(d.type)];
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
