#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRun.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptReader.h"
#include "engine/app/ScriptedApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace baize::engine {
namespace {

std::vector<double> Times(const InputScript& script) {
    std::vector<double> out;
    for (const auto& step : script.Steps()) {
        out.push_back(step.time);
    }
    return out;
}

TEST(LiveScriptTest, LinesCountFromTheirReadingAndTheScriptEndsWithItsInput) {
    InputScript script = InputScript::Live();
    EXPECT_TRUE(script.AwaitsInput());
    EXPECT_FALSE(script.Finished());
    // A line in two parts becomes a step only once whole; "+" counts from the step before.
    script.Feed(
        "\xEF\xBB\xBF"
        "0.5 press 1 2\n+0.1 rel",
        0.0);
    EXPECT_EQ(Times(script), (std::vector<double>{0.5}));
    script.Feed("ease 1 2\r\n", 0.2);
    EXPECT_EQ(Times(script), (std::vector<double>{0.5, 0.6}));
    EXPECT_EQ(script.Take(0.6).size(), 2u);
    EXPECT_FALSE(script.Finished());  // more may come
    // Read late: "+" counts from the reading, an absolute time already past is due at once.
    script.Feed("+0.25 back\n", 3.0);
    script.Feed("3.3 screenshot a.png\n", 3.4);
    ASSERT_EQ(script.Steps().size(), 3u);
    EXPECT_DOUBLE_EQ(script.Steps()[2].time, 3.25);
    EXPECT_TRUE(script.Take(3.2).empty());
    EXPECT_EQ(script.Take(3.25).size(), 1u);
    EXPECT_EQ(script.TakeScreenshots(3.4), (std::vector<std::string>{"a.png"}));
    // The end of the input takes a last line without its end; then the script can finish.
    script.Feed("+1 qu", 4.0);
    script.Feed("it", 4.2);
    script.EndOfInput(4.5);
    EXPECT_FALSE(script.AwaitsInput());
    ASSERT_EQ(script.Steps().size(), 4u);
    EXPECT_DOUBLE_EQ(script.Steps()[3].time, 5.5);
    EXPECT_EQ(script.Steps()[3].event.type, InputEventType::Quit);
    EXPECT_FALSE(script.Finished());
    script.Take(5.5);
    EXPECT_TRUE(script.Finished());
    script.Feed("9 back\n", 6.0);  // after its end nothing is taken
    EXPECT_EQ(script.Steps().size(), 4u);
}

TEST(LiveScriptTest, AMalformedLineNamesItsLineAcrossFeeds) {
    InputScript script = InputScript::Live();
    script.Feed("# driven\n1 back\n", 0.0);
    try {
        script.Feed("0.5 back\n", 2.0);
        ADD_FAILURE() << "a decreasing time was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "input script line 3: times must not decrease");
    }
    // A file script is whole: feeding it changes nothing.
    InputScript file;
    file.Feed("0 back\n", 0.0);
    EXPECT_TRUE(file.Steps().empty());
    EXPECT_TRUE(file.Finished());
}

// A pipe whose ends close with the test.
struct Pipe {
    Pipe() {
        if (::pipe(fds) != 0) {
            throw std::runtime_error("no pipe");
        }
    }
    ~Pipe() {
        CloseWriter();
        if (fds[0] >= 0) {
            ::close(fds[0]);
        }
    }
    void Write(const std::string& text) const {
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriter() {
        if (fds[1] >= 0) {
            ::close(fds[1]);
            fds[1] = -1;
        }
    }
    int fds[2] = {-1, -1};
};

TEST(LiveScriptTest, ARunTakesItsStepsFromAPipeWithoutWaitingForIt) {
    Application app(scripted::AppOptions(ApplicationOptions::Display::None));
    Button& button = scripted::AddButton(app);
    int clicks = 0;
    auto wire = button.AddOnClick([&] { ++clicks; });
    HeadlessRunOptions options;
    options.frameSeconds = 0.1;
    {
        // Nothing written yet and the writer still open: the bound ends the run, no frame waits.
        Pipe pipe;
        options.liveInput = pipe.fds[0];
        options.frames = 4;
        const HeadlessRunResult result = HeadlessRun::Run(app, InputScript::Live(), options);
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.frames, 4);
    }
    {
        // Without a bound the run ends with the frame of the last step after the input's end.
        Pipe pipe;
        pipe.Write("+0.1 press 130 120\n+0.1 release 130 120\n");
        pipe.CloseWriter();
        options.liveInput = pipe.fds[0];
        options.frames.reset();
        const HeadlessRunResult result = HeadlessRun::Run(app, InputScript::Live(), options);
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(result.frames, 3);  // read at 0, pressed at 0.1, released at 0.2
    }
    {
        Pipe pipe;
        pipe.Write("0 back\n0 jump\n");
        options.liveInput = pipe.fds[0];
        options.frames = 10;
        const HeadlessRunResult result = HeadlessRun::Run(app, InputScript::Live(), options);
        EXPECT_EQ(result.error, "input script line 2: unknown action 'jump'");
    }
    // A live script with nothing to read from, and a descriptor that is not open, are errors.
    options.liveInput = -1;
    EXPECT_EQ(HeadlessRun::Run(app, InputScript::Live(), options).error,
              "a live script needs its input");
    int closed = -1;
    {
        Pipe pipe;
        closed = pipe.fds[0];
    }
    options.liveInput = closed;
    EXPECT_EQ(HeadlessRun::Run(app, InputScript::Live(), options).error,
              "cannot read the input script: not open");
}

}  // namespace
}  // namespace baize::engine
