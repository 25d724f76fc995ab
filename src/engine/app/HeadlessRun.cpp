/*
 * Drives an Application without a window and keeps its own run time, the sum of the frame lengths
 * handed out so far. That run time, not the wall clock, decides which script steps and screenshots
 * are due, so a fixed frame length gives the same schedule on a slow or a fast machine. Real-time
 * mode also sleeps between frames. Failures found here end the run with a text in the result, next
 * to the counts reached by then.
 */
#include "engine/app/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/QuotedInput.h"
#include "engine/app/ScriptReader.h"
#include "engine/render/OffscreenRenderer.h"

namespace baize::engine {
namespace {

// Replaces the first "{frame}" with the number padded to five digits: "shot{frame}.png" at frame 7
// gives "shot00007.png". Longer numbers are not cut.
std::string FramePath(const std::string& pattern, std::int64_t frame) {
    const std::string token = "{frame}";
    std::string out = pattern;
    const auto at = out.find(token);
    if (at != std::string::npos) {
        char number[24];
        std::snprintf(number, sizeof number, "%05lld", static_cast<long long>(frame));
        out.replace(at, token.size(), number);
    }
    return out;
}

// False, with the path and the reason in the run's error, when the file was not written.
bool Shoot(Application& app, const std::string& path, HeadlessRunResult& result) {
    std::string reason;
    if (!app.Offscreen()->SaveScreenshot(path, &reason)) {
        result.error = "screenshot " + QuotedInput(path) + " not written: " + reason;
        return false;
    }
    ++result.screenshots;
    return true;
}

}  // namespace

HeadlessRunResult HeadlessRun::Run(Application& app, InputScript script,
                                   const HeadlessRunOptions& options) {
    HeadlessRunResult result;
    // A frame length of zero or less would keep run time from advancing, so a bound in seconds
    // would not be reached.
    const double dt = options.frameSeconds > 0.0 ? options.frameSeconds : 1.0 / 60.0;
    const bool everyFrame = options.screenshot.find("{frame}") != std::string::npos;
    if ((!options.screenshot.empty() || !script.Screenshots().empty()) && !app.Offscreen()) {
        result.error = "screenshots need the offscreen display";
        return result;
    }
    std::optional<ScriptReader> reader;
    if (script.AwaitsInput()) {
        if (options.liveInput < 0) {
            result.error = "a live script needs its input";
            return result;
        }
        reader.emplace(options.liveInput);
    }
    const bool bounded = options.frames.has_value() || options.seconds.has_value();
    // A quit wins over the bounds. The 1e-9 allows for rounding: sixty additions of 1/60 may land
    // just below 1.0, and a one-second run would then get a 61st frame. Unbounded, a script whose
    // last step is at 0.5 s ends after frame 31, the first to start at 0.5.
    auto more = [&] {
        if (app.GetEngine().QuitRequested()) {
            return false;
        }
        if (options.frames && result.frames >= *options.frames) {
            return false;
        }
        if (options.seconds && result.seconds >= *options.seconds - 1e-9) {
            return false;
        }
        if (!bounded) {
            return result.frames == 0 || !script.Finished();
        }
        return true;
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point due = Clock::now();
    while (more()) {
        if (reader) {
            try {
                reader->Pump(script, result.seconds);
            } catch (const std::exception& e) {
                result.error = e.what();
                return result;
            }
        }
        for (const InputEvent& e : script.Take(result.seconds)) {
            app.GetRenderer().Events().Push(e);
        }
        // Collected before the frame but written after it, so the picture shows the effect of
        // input due at the same time.
        const std::vector<std::string> shots = script.TakeScreenshots(result.seconds);
        // The target may change from frame to frame (the root context sets it on creation).
        const double frame =
            options.realtime ? FrameBudgetSeconds(app.GetEngine().TargetFrameRate()) : dt;
        app.RunFrame(frame);
        ++result.frames;
        result.seconds += frame;
        if (options.realtime) {
            // The deadline moves by the ideal frame length rather than from the moment of waking,
            // so small oversleeps do not add up.
            due +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
            // A frame that ran late is not made up for by shorter ones.
            const auto now = Clock::now();
            if (due > now) {
                std::this_thread::sleep_until(due);
            } else {
                due = now;
            }
        }
        // The count has already gone up, so the first file is number 1.
        if (everyFrame && !Shoot(app, FramePath(options.screenshot, result.frames), result)) {
            return result;
        }
        for (const std::string& path : shots) {
            if (!Shoot(app, path, result)) {
                return result;
            }
        }
    }
    if (!options.screenshot.empty() && !everyFrame) {
        // The return value can be dropped because Shoot leaves its failure in result.
        Shoot(app, options.screenshot, result);
    }
    return result;
}

}  // namespace baize::engine
