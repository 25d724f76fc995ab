#include "engine/app/HeadlessRun.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/render/OffscreenRenderer.h"

namespace baize::engine {
namespace {

std::string FramePath(const std::string& pattern, int frame) {
    const std::string token = "{frame}";
    std::string out = pattern;
    const auto at = out.find(token);
    if (at != std::string::npos) {
        char number[16];
        std::snprintf(number, sizeof number, "%05d", frame);
        out.replace(at, token.size(), number);
    }
    return out;
}

}  // namespace

HeadlessRunResult HeadlessRun::Run(Application& app, InputScript script,
                                   const HeadlessRunOptions& options) {
    HeadlessRunResult result;
    const double dt = options.frameSeconds > 0.0 ? options.frameSeconds : 1.0 / 60.0;
    const bool everyFrame = options.screenshot.find("{frame}") != std::string::npos;
    if (!options.screenshot.empty() && !app.Offscreen()) {
        result.error = "screenshots need the offscreen display";
        return result;
    }
    const bool bounded = options.frames.has_value() || options.seconds.has_value();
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
    while (more()) {
        for (const InputEvent& e : script.Take(result.seconds)) {
            app.GetRenderer().Events().Push(e);
        }
        app.RunFrame(dt);
        ++result.frames;
        result.seconds += dt;
        if (everyFrame) {
            std::string error;
            if (!app.Offscreen()->SaveScreenshot(FramePath(options.screenshot, result.frames),
                                                 &error)) {
                result.error = error;
                return result;
            }
            ++result.screenshots;
        }
    }
    if (!options.screenshot.empty() && !everyFrame) {
        std::string error;
        if (!app.Offscreen()->SaveScreenshot(options.screenshot, &error)) {
            result.error = error;
            return result;
        }
        ++result.screenshots;
    }
    return result;
}

}  // namespace baize::engine
