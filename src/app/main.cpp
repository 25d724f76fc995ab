/*
 * Parses the arguments and takes the first path that applies: a parse error, the help, the
 * version, a client run, or a one-line status. Help and version are answered before a display is
 * looked for. Only the client run builds a ClientStart, which RunClient receives together with the
 * parsed options and the choice of window.
 */
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ClientStart.h"
#include "engine/app/CommandLine.h"

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintHelp() {
    std::printf(
        "Usage: baize [options]\n"
        "Online snooker and pool client.\n\n"
        "Options:\n"
        "  --help             show this help and exit\n"
        "  --version          print the version and exit\n"
        "  --headless         run without a window, even where a display exists\n"
        "  --script FILE      feed timed input; one step a line: '<seconds> press|move|release\n"
        "                     <x> <y>', '<seconds> back', '<seconds> key <code>', '<seconds>\n"
        "                     focus on|off', '<seconds> screenshot <path>' (PNG; needs\n"
        "                     --screenshot), '<seconds> quit'; '+<seconds>' counts from the\n"
        "                     step before; FILE '-' reads standard input as it arrives\n"
        "  --screenshot PATH  write the last frame as PNG ({frame} in PATH: every frame)\n"
        "  --frames N         stop after N frames (at most 5184000: 24 hours at 60 a second)\n"
        "  --seconds S        stop after S seconds of run time (at most 86400: 24 hours)\n"
        "  --realtime         pace headless frames to real time at the target frame rate\n"
        "  --notification ID  the run was launched from the scheduled reminder ID\n");
}

// Reading the link through an error_code keeps a failure from throwing; the working directory then
// stands in for the program's folder.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : path.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    using baize::engine::CommandLine;
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "baize: %s\n", e.what());
        // Bad arguments end with status 2 and a message on stderr, so standard output stays empty.
        return 2;
    }
    if (line.help) {
        PrintHelp();
        return 0;
    }
    if (line.version) {
        std::printf("baize %s\n", kVersion);
        return 0;
    }
    // With --headless the display is not even asked for, since the && stops at its first false
    // operand.
    const bool window = !line.headless && baize::engine::HasDisplay();
    // A run without a window starts only if the options ask for one; otherwise control falls
    // through to the status line.
    if (window || line.AsksForRun()) {
        // This object lives in this block and is passed by reference, not copied, so the reference
        // holds only until RunClient returns.
        baize::app::ClientStart start(line.notification);
        return baize::engine::RunClient(line, window, std::ref(start));
    }
    // For a program at /opt/baize/bin/baize this gives /opt/baize/lib/libKestrum.so. The file is
    // only tested for existence here, not loaded.
    const auto physics = ExecutableFolder().parent_path() / "lib" / "libKestrum.so";
    std::printf("baize %s: online snooker and pool client; physics library %s\n", kVersion,
                std::filesystem::exists(physics) ? "present" : "not built");
    return 0;
}
