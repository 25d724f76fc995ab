/*
 * Turns the argument list into a CommandLine and runs the client from it. Parse reports bad
 * arguments by throwing, which its caller must catch, while RunClient catches exceptions itself
 * and answers with an exit code. RunClient loads the script, builds the Application and its
 * content, then either hands over to HeadlessRun or drives the window loop here. In both cases
 * scripted events go into the renderer's event queue before the frame that handles them.
 */
#include "engine/app/CommandLine.h"

#include <SDL.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRun.h"
#include "engine/app/InputScript.h"
#include "engine/app/QuotedInput.h"
#include "engine/app/ScriptReader.h"
#include "engine/ui/Canvas.h"

namespace baize::engine {
namespace {

// Moves i onto the value, so the loop in Parse does not read it as an option. The next argument is
// taken as it is, even if it starts with dashes: "--script --headless" names a script
// "--headless".
const std::string& ValueOf(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) {
        throw std::invalid_argument("option " + QuotedInput(args[i]) + " needs a value");
    }
    return args[++i];
}

// An empty script or screenshot text means "not given" in the rest of this code, so an explicit
// empty value is refused here instead of being quietly ignored. Returns the caller's string by
// reference, not a copy.
const std::string& NonEmpty(const std::string& option, const std::string& value, const char* what) {
    if (value.empty()) {
        throw std::invalid_argument(option + " needs " + what + ", not an empty text");
    }
    return value;
}

// Tells malformed numbers from oversized ones, so that the message fits. "12x" stops before the
// end and "-5" has a sign, so both get the first message; "99999999999999999999" consists of
// digits but overflows 64 bits, so it passes the first check and is reported as too large. The
// highest accepted count is 24 * 60 * 60 * 60 = 5184000.
std::int64_t ParseFrames(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    const bool whole = !text.empty() && stop == end &&
                       (error == std::errc{} || error == std::errc::result_out_of_range);
    if (!whole || text[0] == '-' || (error == std::errc{} && value < 1)) {
        throw std::invalid_argument("--frames needs a whole number of 1 or more, not " +
                                    QuotedInput(text));
    }
    if (error == std::errc::result_out_of_range || value > CommandLine::kMaxFrames) {
        throw std::invalid_argument("--frames " + QuotedInput(text) + " is too large: at most " +
                                    std::to_string(CommandLine::kMaxFrames) +
                                    " (24 hours at 60 frames a second)");
    }
    return value;
}

double ParseSeconds(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // NaN needs its own test because comparisons with it are false, so it would pass both this
    // lower bound and the upper one below.
    if (text.empty() || end != text.c_str() + text.size() || std::isnan(value) || value <= 0.0) {
        throw std::invalid_argument("--seconds needs a number above 0, not " + QuotedInput(text));
    }
    // Also infinity and what overflows to it.
    if (value > InputScript::kMaxTime) {
        throw std::invalid_argument("--seconds " + QuotedInput(text) +
                                    " is too large: at most 86400 (24 hours)");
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

// Options are read from left to right and a repeated one overwrites the earlier value: "--frames 5
// --frames 9" gives 9. Reading goes on after --help or --version, so a bad option later in the
// line still throws.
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
        } else if (a == "--realtime") {
            line.realtime = true;
        } else if (a == "--script") {
            line.script = NonEmpty(a, ValueOf(args, i), "a file");
        } else if (a == "--screenshot") {
            line.screenshot = NonEmpty(a, ValueOf(args, i), "a path");
        } else if (a == "--frames") {
            line.frames = ParseFrames(ValueOf(args, i));
        } else if (a == "--seconds") {
            line.seconds = ParseSeconds(ValueOf(args, i));
        } else if (a == "--notification") {
            line.notification = NonEmpty(a, ValueOf(args, i), "a notification id");
        } else {
            throw std::invalid_argument("unknown option " + QuotedInput(a) + " (see --help)");
        }
    }
    return line;
}

// Used by the window loop and by real-time headless runs, so both pace alike. A target of 30 gives
// 1.0 / 30, about 0.033 s.
double FrameBudgetSeconds(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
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
        // The script is loaded before the Application exists, so a bad script file ends the run
        // before a window opens.
        InputScript script;
        const bool live = line.script == "-";
        if (live) {
            script = InputScript::Live();
        } else if (!line.script.empty()) {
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
            run.realtime = line.realtime;
            // Standard input is passed on for a live script alone; -1 tells the headless run that
            // there is no live source.
            run.liveInput = live ? STDIN_FILENO : -1;
            const HeadlessRunResult result = HeadlessRun::Run(app, std::move(script), run);
            if (!result.Ok()) {
                std::fprintf(stderr, "baize: %s\n", result.error.c_str());
                return 1;
            }
            std::printf("baize: ran %lld frames (%.3f s), %d screenshots\n",
                        static_cast<long long>(result.frames), result.seconds, result.screenshots);
            return 0;
        }
        // The window runs on real time until it is closed or a bound is reached.
        Uint64 last = SDL_GetPerformanceCounter();
        // Counter ticks per second; a tick difference divided by this gives seconds.
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        double elapsed = 0.0;
        std::int64_t frames = 0;
        ScriptReader reader(STDIN_FILENO);
        while (!app.GetEngine().QuitRequested()) {
            // Tested before a frame starts, so --frames 3 runs exactly three frames unless a quit
            // comes first. The time bound can be overshot by part of a frame, because elapsed
            // grows after the frame has run.
            if ((line.frames && frames >= *line.frames) ||
                (line.seconds && elapsed >= *line.seconds)) {
                break;
            }
            // New lines are read before Take, so a step that is already due goes into this frame.
            if (live) {
                reader.Pump(script, elapsed);
            }
            for (const InputEvent& e : script.Take(elapsed)) {
                app.GetRenderer().Events().Push(e);
            }
            const Uint64 start = SDL_GetPerformanceCounter();
            // Measured from one frame start to the next, so it includes the sleep at the end of
            // the previous frame. With a 60 Hz budget, 4 ms of work and a 12 ms sleep, the next dt
            // is about 16 ms.
            const double dt = static_cast<double>(start - last) / frequency;
            last = start;
            app.RunFrame(dt);
            elapsed += dt;
            ++frames;
            // Sleep off what is left of the frame; the target may change from frame to frame.
            const double budget = FrameBudgetSeconds(app.GetEngine().TargetFrameRate());
            const double work =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            if (work < budget) {
                // SDL_Delay takes whole milliseconds and the cast rounds down: 16.67 - 4 = 12.67
                // ms left becomes a delay of 12. Since dt is measured, the rounding does not make
                // elapsed drift from real time.
                SDL_Delay(static_cast<Uint32>((budget - work) * 1000.0));
            }
        }
        return 0;
    } catch (const std::exception& e) {
        // Reached by a bad script, a failed start-up or an exception out of a frame alike.
        std::fprintf(stderr, "baize: %s\n", e.what());
        return 1;
    }
}

}  // namespace baize::engine
