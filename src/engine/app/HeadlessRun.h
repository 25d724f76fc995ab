#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/InputScript.h"

namespace baize::engine {

class Application;

struct HeadlessRunOptions {
    double frameSeconds = 1.0 / 60.0;
    // Frames last one frame of the engine's target frame rate and are paced to the wall clock,
    // so a run can wait for a server; frameSeconds is not used then.
    bool realtime = false;
    std::optional<std::int64_t> frames;  // at most this many frames
    std::optional<double> seconds;       // at most this much run time
    // Where to write screenshots: with "{frame}" in it, every frame under its number; otherwise
    // the last frame. Needs an offscreen display. Empty: none.
    std::string screenshot;
    // Where a live script's lines come from (a file descriptor, read without waiting); -1: none.
    int liveInput = -1;
};

struct HeadlessRunResult {
    std::int64_t frames = 0;
    double seconds = 0.0;
    int screenshots = 0;
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

// Runs an application frame by frame at a fixed frame time, feeding the script's steps as they
// fall due. Without a frame or time bound it runs until the frame that receives the script's
// last step (a single frame without a script; for a live script, after its input has ended).
// A quit (scripted or not) ends the run.
class HeadlessRun {
public:
    static HeadlessRunResult Run(Application& app, InputScript script,
                                 const HeadlessRunOptions& options);
};

}  // namespace baize::engine
