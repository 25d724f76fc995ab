#include "engine/app/CommandLine.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRun.h"
#include "engine/ui/Canvas.h"

namespace baize::engine {
namespace {

const std::string& ValueOf(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) {
        throw std::invalid_argument("option '" + args[i] + "' needs a value");
    }
    return args[++i];
}

int ParseFrames(const std::string& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::logic_error&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || value < 1) {
        throw std::invalid_argument("--frames needs a whole number of 1 or more, not '" + text +
                                    "'");
    }
    return value;
}

double ParseSeconds(const std::string& text) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::logic_error&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || !std::isfinite(value) || value <= 0.0) {
        throw std::invalid_argument("--seconds needs a number above 0, not '" + text + "'");
    }
    return value;
}

// The empty canvas a run shows when no start-up flow puts its own objects in.
void AddRootCanvas(Application& app) {
    SceneObject& root = app.GetEngine().GetScene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (a == "--version") {
            line.version = true;
        } else if (a == "--headless") {
            line.headless = true;
        } else if (a == "--script") {
            line.script = ValueOf(args, i);
        } else if (a == "--screenshot") {
            line.screenshot = ValueOf(args, i);
        } else if (a == "--frames") {
            line.frames = ParseFrames(ValueOf(args, i));
        } else if (a == "--seconds") {
            line.seconds = ParseSeconds(ValueOf(args, i));
        } else {
            throw std::invalid_argument("unknown option '" + a + "' (see --help)");
        }
    }
    return line;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

int RunClient(const CommandLine& line, bool withWindow,
              const std::function<void(Application&)>& start) {
    try {
        InputScript script;
        if (!line.script.empty()) {
            script = InputScript::Load(line.script);
        }
        ApplicationOptions options;
        if (withWindow) {
            options.display = ApplicationOptions::Display::Window;
            options.realSound = true;
        } else {
            options.display = line.screenshot.empty() ? ApplicationOptions::Display::None
                                                      : ApplicationOptions::Display::Offscreen;
        }
        Application app(options);
        if (start) {
            start(app);
        } else {
            AddRootCanvas(app);
        }
        if (!withWindow) {
            HeadlessRunOptions run;
            run.frames = line.frames;
            run.seconds = line.seconds;
            run.screenshot = line.screenshot;
            const HeadlessRunResult result = HeadlessRun::Run(app, std::move(script), run);
            if (!result.Ok()) {
                std::fprintf(stderr, "baize: %s\n", result.error.c_str());
                return 1;
            }
            std::printf("baize: ran %d frames (%.3f s), %d screenshots\n", result.frames,
                        result.seconds, result.screenshots);
            return 0;
        }
        // The window runs on real time until it is closed or a bound is reached.
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        double elapsed = 0.0;
        int frames = 0;
        while (!app.GetEngine().QuitRequested()) {
            if ((line.frames && frames >= *line.frames) ||
                (line.seconds && elapsed >= *line.seconds)) {
                break;
            }
            for (const InputEvent& e : script.Take(elapsed)) {
                app.GetRenderer().Events().Push(e);
            }
            const Uint64 start = SDL_GetPerformanceCounter();
            const double dt = static_cast<double>(start - last) / frequency;
            last = start;
            app.RunFrame(dt);
            elapsed += dt;
            ++frames;
            // Sleep off what is left of a 60 Hz frame.
            const double work =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            if (work < 1.0 / 60.0) {
                SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - work) * 1000.0));
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "baize: %s\n", e.what());
        return 1;
    }
}

}  // namespace baize::engine
