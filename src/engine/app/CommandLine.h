#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace baize::engine {

// The client's command line:
//   --headless          no window, even where a display exists
//   --script FILE       timed input (see InputScript); "-": a live script on standard input
//   --screenshot PATH   write frames as PNG (see HeadlessRunOptions)
//   --frames N          stop after N frames (at most 24 hours of frames at 60 a second)
//   --seconds S         stop after S seconds of run time (at most 24 hours)
//   --realtime          headless frames paced to real time at the target frame rate
//   --notification ID   the run was launched from the local notification ID
//   --help, --version
struct CommandLine {
    static constexpr std::int64_t kMaxFrames = 24 * 60 * 60 * 60;

    bool help = false;
    bool version = false;
    bool headless = false;
    bool realtime = false;
    std::string script;
    std::string screenshot;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> notification;

    // Any option that asks for a run (rather than the one-line summary).
    bool AsksForRun() const {
        return headless || realtime || !script.empty() || !screenshot.empty() || frames || seconds;
    }

    // Throws std::invalid_argument with a message for the user.
    static CommandLine Parse(const std::vector<std::string>& arguments);
};

// How long a window frame may take at the engine's target frame rate: 1 / target seconds, or a
// 60 Hz frame for a target of -1 or 0 (none set).
double FrameBudgetSeconds(int targetFrameRate);

// Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY set and not empty).
bool HasDisplay();

class Application;

// Runs the client as the command line asks: headless (offscreen when screenshots are wanted)
// or in a window. `start` builds the scene's content once, before the first frame.
// Returns the process exit code; problems are written to stderr.
int RunClient(const CommandLine& line, bool withWindow,
              const std::function<void(Application&)>& start = {});

}  // namespace baize::engine
