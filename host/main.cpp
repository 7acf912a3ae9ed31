// zt6k-host: loads the cockpit module and runs a scenario file or the demo,
// printing a readable timeline of what the cockpit did.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// The sections run in order on one host, so each builds on what the earlier ones installed, set
// and clicked: the engine section, for example, reads the generator bus gauge that the power-up
// section installed. Moving or removing a section can therefore upset the expectations after it.
const char* const demo_scenario = R"demo(# The built-in demo: what the module offers, the debug read-out at work, the
# aircraft powered up and its green hydraulic circuit pressurised, and last
# EASY START from the chooser to both engines at idle.
print census
echo
echo ===== the debug read-out, first page
install "testgauge2k"
set mv_flaps_lh_deg 12.5
frames 3
print text "testgauge2k" 0 "flap angle, deg"
print text "testgauge2k" 1 "VRF speed, kt"
print text "testgauge2k" 2 "total weight, kg"
print text "testgauge2k" 3 "(unused)"
expect text "testgauge2k" 0 == "12.500"
echo
echo ===== a click on the read-out shows the second page
click "testgauge2k" 0
frames 2
print text "testgauge2k" 0 "ground power on the bus"
print text "testgauge2k" 3 "central warning code"
echo
echo ===== power up: master gauge (sounds), battery, then ground power
mode all
set mv_on_ground 1
named "airport_extpwr_connected" 0
install "vormelik toggle_pan_tadg"
install "vormelik elec_mas_sw_zt6k"
install "vormelik elec_bus_bat_zt6k"
install "vormelik elec_bus_gen_zt6k"
install "vormelik elec_ac_sw_zt6k"
install "vormelik elec_break_reset_zt6k"
install "vormelik elec_breaker_zt6k"
install "vormelik elec_dcvolt_sel_zt6k"
install "vormelik elec_amp_batnorm_zt6k"
install "vormelik elec_amp_batstby_zt6k"
install "vormelik elec_amp_gen1_zt6k"
install "vormelik elec_amp_gen2_zt6k"
install "vormelik elec_volt_dc_zt6k"
install "vormelik elec_volt_ac_zt6k"
install "vormelik elec_alt_lh_zt6k"
install "vormelik elec_alt_rh_zt6k"
install "vormelik elec_ac_gndpwr_zt6k"
install "vormelik elec_tr_sw_lh_zt6k"
install "vormelik elec_tr_sw_rh_zt6k"
install "vormelik elec_bus_tr_zt6k"
install "vormelik elec_bus_alt_zt6k"
install "vormelik elec_ac_altvoltsel_zt6k"
install "vormelik elec_volt_alt_zt6k"
install "vormelik elec_ampvolt_line1_zt6k"
install "vormelik elec_ampvolt_line2_zt6k"
install "vormelik elec_conv_zt6k"
install "vormelik commut_batt_zt6k"
install "vormelik tadg_sw_zt6k"
click "vormelik elec_mas_sw_zt6k" 0
click "vormelik commut_batt_zt6k" 0
click "vormelik tadg_sw_zt6k" 1
frames 3
print element "vormelik elec_bus_bat_zt6k" 4 "normal battery bus live"
click "vormelik elec_bus_gen_zt6k" 0
click "vormelik elec_mas_sw_zt6k" 2
click "vormelik elec_ac_gndpwr_zt6k" 0
seconds 6
print element "vormelik elec_bus_gen_zt6k" 0 "ground power on the bus"
print element "vormelik elec_volt_dc_zt6k" 0 "DC voltmeter, V"
expect named "airport_extpwr_connected" == 1
expect element "vormelik elec_bus_gen_zt6k" 0 visible
echo
echo ===== engines at 60 % N2: the generators take over and drive the green pumps
install "vormelik hydrau_greenpress_zt6k"
set mv_eng1_n2_pct 60
set mv_eng2_n2_pct 60
click "vormelik elec_mas_sw_zt6k" 0
click "vormelik elec_ac_gndpwr_zt6k" 2
seconds 6
print element "vormelik elec_bus_gen_zt6k" 2 "LH DC generator on line"
print element "vormelik hydrau_greenpress_zt6k" 0 "green pressure, psi"
expect element "vormelik elec_bus_gen_zt6k" 2 visible
expect element "vormelik hydrau_greenpress_zt6k" 0 >= 2500
echo
echo ===== EASY START: every gauge installed, the chooser, both engines started on ground power
set mv_eng1_n2_pct 0
set mv_eng2_n2_pct 0
set mv_fuel_lb_per_gal 6.7
set mv_fuel_lh1_capacity 1200
set mv_fuel_rh1_capacity 1200
set mv_fuel_lh1_level_raw 8388608
set mv_fuel_rh1_level_raw 8388608
set mv_fuel_lh2_capacity 400
set mv_fuel_rh2_capacity 400
set mv_fuel_lh2_level_raw 8388608
set mv_fuel_rh2_level_raw 8388608
set mv_fuel_total_weight 21440
install all
frames 3
click "vormelik panload" 1
seconds 70
print var mv_eng1_n1_pct mv_eng2_n1_pct mv_eng1_n2_pct mv_eng2_n2_pct
print element "vormelik elec_bus_gen_zt6k" 2 "LH DC generator on line"
print element "vormelik elec_bus_gen_zt6k" 1 "RH DC generator on line"
print element "vormelik hydrau_greenpress_zt6k" 0 "green pressure, psi"
expect var mv_eng1_n2_pct == 58 within 2
expect var mv_eng2_n2_pct == 58 within 2
expect element "vormelik elec_bus_gen_zt6k" 2 visible
expect element "vormelik elec_bus_gen_zt6k" 1 visible
expect element "vormelik hydrau_greenpress_zt6k" 0 >= 2500
)demo";

// Finds the module beside the running executable, whatever the current directory is. A program at
// /opt/demo/zt6k-host gives /opt/demo/zt6kwpn3.so; if the link cannot be read, the current
// directory is used instead.
std::string default_module_path() {
    char exe[PATH_MAX];
    // readlink() writes no terminator, so one byte is held back for the one added below.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "./zt6kwpn3.so";
    exe[n] = '\0';
    std::string dir(exe);
    // Cuts at the last slash and drops it, which is why the slash is put back in the return. For a
    // program in the root directory this leaves an empty string, and the result is still a valid
    // absolute path.
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/zt6kwpn3.so";
}

// The stream is a parameter because --help prints to standard output, while a bad command line
// prints to standard error.
void usage(std::ostream& out) {
    out << "usage: zt6k-host [--module PATH] [--census] [--demo] [--wav FILE] [SCENARIO-FILE]\n"
           "  --module PATH  the module to load (default: zt6kwpn3.so beside this program)\n"
           "  --census       print the module's gauge table and stop\n"
           "  --demo         run the built-in demo (the default without a scenario)\n"
           "  --wav FILE     write what the cockpit sounded like during the run to FILE\n";
}

// A bad command line: the reason, then the usage, on stderr.
int usage_error(const std::string& why) {
    std::cerr << "zt6k-host: " << zt6k::printable(why) << "\n";
    usage(std::cerr);
    // Status 2 marks a bad command line; failures after parsing return 1.
    return 2;
}

// The longest the recording goes on after the run for the sounds still ringing.
constexpr double ring_out_seconds = 5.0;

} // namespace

// Works in stages: parse the arguments, check the scenario and WAV files, load the module, run,
// then finish the recording. The cheap checks come first so that a mistyped file name is reported
// before the module is loaded.
int main(int argc, char** argv) {
    std::string module = default_module_path();
    std::string scenario;
    std::string wav_path;
    bool census_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--module" || a == "--wav") {
            // The argument after the option is taken as its value whatever it looks like, and ++i
            // keeps the loop from reading it again as an option.
            if (i + 1 >= argc) return usage_error(a + (a == "--wav" ? " needs a file name" : " needs a path"));
            (a == "--wav" ? wav_path : module) = argv[++i];
        } else if (a == "--census") {
            census_only = true;
        } else if (a == "--demo") {
            // An empty scenario name stands for the demo, so this drops a file named earlier. A
            // file named after --demo is still accepted and is then the one that runs.
            scenario.clear();
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            // Returns at once, so arguments after --help are not looked at.
            return 0;
        } else if (!a.empty() && a[0] != '-') {
            if (!scenario.empty()) return usage_error("one scenario file at a time: " + scenario + " and " + a);
            scenario = a;
        } else {
            // Also reached by an empty argument and by a lone dash.
            return usage_error("unknown option " + a);
        }
    }
    // A name without a slash is the file in the current directory, not a
    // library for the loader to search for.
    if (module.find('/') == std::string::npos) module = "./" + module;

    // Declared outside the block because the runner reads from it much later. It stays unopened
    // when the demo is chosen.
    std::ifstream file;
    if (!scenario.empty()) {
        // With the error code, is_directory() does not throw on a path it cannot examine; it
        // returns false, and the open below reports the problem.
        std::error_code ec;
        // Opening a directory for reading can succeed on Linux and fail only at the first read, so
        // it is caught here with a clear message.
        if (std::filesystem::is_directory(scenario, ec)) {
            std::cerr << "zt6k-host: " << zt6k::printable(scenario) << ": is a directory, not a scenario file\n";
            return 1;
        }
        file.open(scenario);
        if (!file) {
            std::cerr << "zt6k-host: cannot open " << zt6k::printable(scenario) << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }
    // Whether the WAV can be written is known before the run, not after it.
    if (!wav_path.empty()) {
        // Mode "wb" creates the file or empties an existing one, so an older recording is gone
        // from here on, even if the module then fails to load.
        std::FILE* f = std::fopen(wav_path.c_str(), "wb");
        if (!f) {
            std::cerr << "zt6k-host: cannot write " << zt6k::printable(wav_path) << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        std::fclose(f);
    }

    // Declared before the recorder and the runner, so it is destroyed after them; the runner is
    // handed this host and must not outlive it.
    zt6k::Host host;
    if (!host.load_shared(module)) {
        std::cerr << "zt6k-host: " << zt6k::printable(host.error()) << "\n";
        return 1;
    }
    // Needs the linkage that loading has just provided, but no gauge is installed here and no
    // scenario runs.
    if (census_only) {
        std::cout << zt6k::format_census(zt6k::take_census(*host.linkage()));
        return 0;
    }
    // Stays empty without --wav, and the recording steps after the run test for that. It is filled
    // before the run starts.
    std::optional<zt6k::SoundRecorder> recorder;
    if (!wav_path.empty()) recorder.emplace();
    zt6k::ScenarioRunner runner(host, std::cout);
    runner.add_probe(zt6k::sound_probe());
    bool ok;
    if (scenario.empty()) {
        // Wrapping the text in a stream lets the demo go through the same runner as a scenario
        // file.
        std::istringstream in(demo_scenario);
        ok = runner.run(in, "demo");
    } else {
        ok = runner.run(file, zt6k::printable(scenario));
    }
    // A failed run does not return here: the recording made up to that point is still written, and
    // the failure shows in the exit status at the end.
    if (!ok) std::cerr << "zt6k-host: " << runner.error() << "\n";
    if (recorder) {
        // Must come before write_wav(), so that the tail of the sounds is part of the file.
        recorder->ring_out(ring_out_seconds);
        // Silence is only a warning; the file is still written and the exit status does not
        // change.
        if (!recorder->sounded())
            std::cerr << "zt6k-host: nothing sounded during the run; " << zt6k::printable(wav_path) << " holds silence\n";
        // A failed write returns 1 even when the scenario itself passed.
        if (std::string why; !recorder->write_wav(wav_path, &why)) {
            std::cerr << "zt6k-host: cannot write " << zt6k::printable(wav_path) << ": " << why << "\n";
            return 1;
        }
    }
    return ok ? 0 : 1;
}
