// zt6k-host as a user meets it from the shell: its command line, what it says
// when a file is wrong, its exit status, the WAV it writes, and memory that
// stays flat however long a run is.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and judges it by what leaves it: exit status, standard
// output, standard error, the files it writes and its peak memory. Each test gets a temporary
// directory of its own, writes its scenarios there with file(), and calls run(), which starts the
// program through the shell inside that directory and hands back one Result. Because that
// directory is also the working directory, tests can name files without a path and compare
// messages that quote the name. TearDown deletes the directory with all that was written to it.
struct Result {
    int status;
    std::string out, err;
    long peak_kb;
};

class HostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the template must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zt6k-program-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a program started next reads the whole text.
        std::ofstream(dir + "/" + name) << text;
        return dir + "/" + name;
    }
    // A file that does not exist reads as an empty string, so a missing output shows up as a
    // failed comparison in the test.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs the program in `dir` with `args`; the exit status, what it printed, its peak memory.
    Result run(const std::string& args) {
        // A sanitizer's quarantine of freed memory would read as growth.
        const std::string command = "cd " + dir +
                                    " && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0 exec " +
                                    ZT6K_HOST_PATH + " " + args + " > " + dir +
                                    "/stdout.txt 2> " + dir + "/stderr.txt";
        // Forking by hand lets wait4 report the resource use of this one child. The `exec` in the
        // command replaces the shell with the program, so status and memory are the program's and
        // not those of a waiting shell.
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if the shell could not be started. _exit leaves without running the
            // exit handlers or flushing the output buffers copied from the test process.
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        // A run ended by a signal has no exit status and becomes -1, which matches none of the
        // statuses the tests expect. The output files are read after the wait, when they are
        // complete.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir + "/stdout.txt"), read(dir + "/stderr.txt"),
                usage.ru_maxrss};
    }
    std::string dir;
};

TEST_F(HostProgram, a_bad_command_line_gives_its_reason_then_the_usage_and_exits_2) {
    const std::string scenario = file("a.scn", "frames 1\n");
    fs::create_directory(dir + "/folder");
    // The last row names a valid scenario twice, so the number of files is the one thing wrong
    // with it.
    const std::pair<std::string, std::string> bad[] = {
        {"--wav", "--wav needs a file name"},
        {"--module", "--module needs a path"},
        {"--frobnicate", "unknown option --frobnicate"},
        {scenario + " " + scenario, "one scenario file at a time"},
    };
    for (const auto& [args, why] : bad) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        // rfind from position 0 can match only at the very start, so a result of 0 means the
        // message begins with the reason.
        EXPECT_EQ(r.err.rfind("zt6k-host: " + why, 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: zt6k-host"), std::string::npos) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST_F(HostProgram, a_scenario_that_cannot_run_names_the_file_and_exits_1) {
    fs::create_directory(dir + "/folder");
    const Result directory = run("folder");
    EXPECT_EQ(directory.status, 1);
    EXPECT_EQ(directory.err, "zt6k-host: folder: is a directory, not a scenario file\n");
    const Result missing = run("nosuch.scn");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open nosuch.scn"), std::string::npos);
    file("bad.scn", "frames 1\nframes 1 2\n");
    const Result bad = run("bad.scn");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "zt6k-host: bad.scn:2: unexpected words after frames: 2\n");
}

TEST_F(HostProgram, a_failed_check_ends_the_run_with_fail_and_exit_1) {
    file("checks.scn", "set mv_on_ground 1\nexpect var mv_on_ground == 0\nexpect var mv_on_ground == 1\n");
    const Result r = run("checks.scn");
    EXPECT_EQ(r.status, 1);
    // From the last FAIL to the end of the output must be exactly the summary, so nothing may be
    // printed after it.
    EXPECT_EQ(r.out.substr(r.out.rfind("FAIL")), "FAIL: 1 of 2 checks failed\n");
    file("good.scn", "set mv_on_ground 1\nexpect var mv_on_ground == 1\n");
    const Result good = run("good.scn");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out.substr(good.out.rfind("PASS")), "PASS: 1 check\n");
}

TEST_F(HostProgram, a_module_named_without_a_slash_is_the_file_in_the_current_directory) {
    fs::copy_file(ZT6K_MODULE_PATH, dir + "/copy.so");
    const Result r = run("--module copy.so --census");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("gauges,"), std::string::npos);
    // With the copy gone the same command must fail; a bare name handed to the system's loader
    // would be searched for in the library directories.
    fs::remove(dir + "/copy.so");
    EXPECT_EQ(run("--module copy.so --census").status, 1) << "not looked for anywhere else";
}

TEST_F(HostProgram, a_wav_that_cannot_be_written_fails_before_the_run) {
    // The echo would reach standard output if even the first line ran, so empty output proves the
    // WAV was tried before the scenario.
    file("a.scn", "echo running\nframes 1\n");
    const Result r = run("--wav no/such/dir/out.wav a.scn");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << "the scenario did not run";
    EXPECT_NE(r.err.find("cannot write no/such/dir/out.wav"), std::string::npos) << r.err;
}

TEST_F(HostProgram, the_wav_lets_the_last_sound_ring_out_and_silence_is_reported) {
    // The master switch clicks on the last frame: the click is still sounding when the run ends.
    file("click.scn", "install \"vormelik toggle_pan_tadg\"\ninstall \"vormelik elec_mas_sw_zt6k\"\nframes 2\n"
                      "click \"vormelik elec_mas_sw_zt6k\" 2\nframes 1\n");
    const Result r = run("--wav click.wav click.scn");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("CLICK starts once"), std::string::npos) << r.out;
    const std::string wav = read(dir + "/click.wav");
    // Three frames at 18 a second are 44100 * 3 / 18 = 7350 samples; at 4 bytes each, after a
    // 44-byte header, that makes 29444 bytes.
    const size_t run_bytes = 44 + 4 * size_t(44100 * 3 / 18);
    EXPECT_GT(wav.size(), run_bytes) << "recorded past the run's three frames";
    EXPECT_LT(wav.size(), 44 + 4 * size_t(44100 * 5.1)) << "no longer than the ring-out allows";
    EXPECT_EQ(r.err.find("nothing sounded"), std::string::npos);

    // No gauge is installed here, so nothing can sound; the program says so but still exits 0.
    file("quiet.scn", "frames 2\n");
    const Result quiet = run("--wav quiet.wav quiet.scn");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_NE(quiet.err.find("nothing sounded during the run"), std::string::npos) << quiet.err;
}

// Every gauge installed, run ten times longer than the key-event log keeps: the peak stays where it was.
TEST_F(HostProgram, a_long_run_holds_flat_memory) {
    file("short.scn", "install all\nseconds 150\n");
    file("long.scn", "install all\nseconds 1500\n");
    const Result short_run = run("short.scn");
    const Result long_run = run("long.scn");
    ASSERT_EQ(short_run.status, 0) << short_run.err;
    ASSERT_EQ(long_run.status, 0) << long_run.err;
    // At 18 frames a second the runs are 2700 and 27000 frames long. Keeping just 100 bytes per
    // frame would add about 2370 kB over the extra 24300 frames, more than the 2048 kB allowed.
    EXPECT_LT(long_run.peak_kb, short_run.peak_kb + 2048)
        << "short " << short_run.peak_kb << " kB, long " << long_run.peak_kb << " kB";
}

} // namespace
