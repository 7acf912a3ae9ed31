// zt6k-host: loads the cockpit module and runs a scenario file or the demo,
// printing a readable timeline of what the cockpit did.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "host/census.h"
#include "host/host.h"
#include "host/scenario.h"
#include "host/sound_output.h"

namespace {

const char* const demo_scenario = R"(# The built-in demo: what the module offers, then the debug read-out at work.
print census
echo --- debug read-out, first page
install "testgauge2k"
set mv_flaps_lh_deg 12.5
frames 3
print text "testgauge2k" 0
print text "testgauge2k" 1
print text "testgauge2k" 2
print text "testgauge2k" 3
echo --- a click on the read-out shows the second page
click "testgauge2k" 0
frames 2
print text "testgauge2k" 0
print text "testgauge2k" 3
echo --- every key event of the run
print events
)";

std::string default_module_path() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "./zt6kwpn3.so";
    exe[n] = '\0';
    std::string dir(exe);
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/zt6kwpn3.so";
}

void usage() {
    std::cout << "usage: zt6k-host [--module PATH] [--census] [--demo] [--wav FILE] [SCENARIO-FILE]\n"
                 "  --module PATH  the module to load (default: zt6kwpn3.so beside this program)\n"
                 "  --census       print the module's gauge table and stop\n"
                 "  --demo         run the built-in demo (the default without a scenario)\n"
                 "  --wav FILE     write what the cockpit sounded like during the run to FILE\n";
}

} // namespace

int main(int argc, char** argv) {
    std::string module = default_module_path();
    std::string scenario;
    std::string wav_path;
    bool census_only = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--module" && i + 1 < argc) {
            module = argv[++i];
        } else if (a == "--wav" && i + 1 < argc) {
            wav_path = argv[++i];
        } else if (a == "--census") {
            census_only = true;
        } else if (a == "--demo") {
            scenario.clear();
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] != '-') {
            scenario = a;
        } else {
            usage();
            return 2;
        }
    }

    zt6k::Host host;
    if (!host.load_shared(module)) {
        std::cerr << "zt6k-host: " << host.error() << "\n";
        return 1;
    }
    if (census_only) {
        std::cout << zt6k::format_census(zt6k::take_census(*host.linkage()));
        return 0;
    }
    std::optional<zt6k::SoundRecorder> recorder;
    if (!wav_path.empty()) recorder.emplace();
    zt6k::ScenarioRunner runner(host, std::cout);
    runner.add_probe(zt6k::sound_probe());
    bool ok;
    if (scenario.empty()) {
        std::istringstream in(demo_scenario);
        ok = runner.run(in, "demo");
    } else {
        std::ifstream in(scenario);
        if (!in) {
            std::cerr << "zt6k-host: cannot open " << scenario << "\n";
            return 1;
        }
        ok = runner.run(in, scenario);
    }
    if (!ok) {
        std::cerr << "zt6k-host: " << runner.error() << "\n";
        return 1;
    }
    if (recorder && !recorder->write_wav(wav_path)) {
        std::cerr << "zt6k-host: cannot write " << wav_path << "\n";
        return 1;
    }
    return 0;
}
