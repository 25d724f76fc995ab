/*
 * Drives an application without a window and checks what comes out: clicks, focus changes, frame
 * counts, saved pictures and error texts. Most tests build an Application, turn text into an
 * InputScript, and pass both with HeadlessRunOptions to HeadlessRun::Run, then look at the result
 * and at the application's state. Time is counted in fixed steps of frameSeconds, so a step's time
 * decides which frame takes it and the expected counts are exact. Other tests exercise the script
 * parser, the command line parser and the quoting of bad input alone, mostly as tables of input
 * and expected text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/HeadlessRun.h"
#include "engine/app/InputScript.h"
#include "engine/app/QuotedInput.h"
#include "engine/app/ScriptedApp.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

ApplicationOptions Options(ApplicationOptions::Display display) {
    return scripted::AppOptions(display);
}

using scripted::AddButton;

TEST(HeadlessDriverTest, ScriptPressesAButton) {
    testing::TempDir dir;
    const auto script = dir.Path() / "press.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream still open at the Load below could leave the script partly unwritten.
    std::ofstream(script) << "# press and release on the button (window pixels, y down)\n"
                             "0.05 move 20 20\n"
                             "0.10 press 130 120\n"
                             "0.20 release 130 120\n"
                             "\n"
                             "0.30 press 10 10\n"
                             "0.35 release 10 10\n"
                             "0.40 back\n";
    Application app(Options(ApplicationOptions::Display::None));
    Button& button = AddButton(app);
    int clicks = 0;
    std::vector<std::int64_t> frames;
    auto wire = button.AddOnClick([&] {
        ++clicks;
        // Read inside the handler, so it records the frame during which the click fires and not
        // the count after the run.
        frames.push_back(app.GetEngine().GetTime().FrameCount());
    });
    HeadlessRunOptions options;
    options.frameSeconds = 0.05;
    const HeadlessRunResult result =
        HeadlessRun::Run(app, InputScript::Load(script.string()), options);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(clicks, 1);  // the second press misses
    // Frame k starts at (k - 1) x 0.05 s: the release at 0.20 s lands in frame 5.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{5}));
    // The last step is at 0.40 s and 0.40 / 0.05 = 8, so frame 9 is the one that starts there. No
    // bound is set in the options; the end of the script ends the run.
    EXPECT_EQ(result.frames, 9);  // up to the frame with the last step
    EXPECT_EQ(app.BackPresses(), 1);
    // Still set after the run because the back step fell in the last frame; a later frame in the
    // script would make this check depend on how long the flag lasts.
    EXPECT_TRUE(Input::BackPressed());
}

// Records the focus changes the application reports to components.
class FocusRecorder final : public Cloneable<FocusRecorder, Component> {
public:
    // Points at a vector owned by the test. The handler uses it without a null check, so it has to
    // be set before the first focus change is delivered.
    std::vector<bool>* seen = nullptr;

protected:
    void OnApplicationFocus(bool focused) override { seen->push_back(focused); }
};

TEST(HeadlessDriverTest, ScriptedFocusReachesComponents) {
    // The last two steps share a time, so one frame takes both. Each must still reach the
    // component, in script order; merging them into the final state would lose the middle true
    // from the expected list.
    std::istringstream script("0.05 focus off\n0.10 focus on\n0.10 focus off\n");
    Application app(Options(ApplicationOptions::Display::None));
    std::vector<bool> seen;
    app.GetEngine().GetScene().CreateObject("Listener").AddComponent<FocusRecorder>().seen = &seen;
    HeadlessRunOptions options;
    options.frameSeconds = 0.05;
    ASSERT_TRUE(HeadlessRun::Run(app, InputScript::Parse(script), options).Ok());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(app.GetEngine().Focused());
}

TEST(HeadlessDriverTest, BoundsQuitAndScreenshots) {
    testing::TempDir dir;
    {
        Application app(Options(ApplicationOptions::Display::None));
        // Quit at 0.5 s with frames of 0.1 s lands in frame 6, which starts at 5 x 0.1 s. The
        // bound of 100 frames is set as well but is not reached, so the script decides the count.
        std::istringstream script("0.5 quit\n");
        HeadlessRunOptions options;
        options.frameSeconds = 0.1;
        options.frames = 100;
        EXPECT_EQ(HeadlessRun::Run(app, InputScript::Parse(script), options).frames, 6);
        // The frame bound of 100 stays in force beside this one, and the nearer bound wins. Frames
        // start at 0, 0.1 and 0.2 s; a fourth would start at 0.3 s, past 0.25, which leaves 3.
        options.seconds = 0.25;
        Application again(Options(ApplicationOptions::Display::None));
        EXPECT_EQ(HeadlessRun::Run(again, InputScript{}, options).frames, 3);
    }
    {
        Application app(Options(ApplicationOptions::Display::None));
        HeadlessRunOptions options;
        options.screenshot = (dir.Path() / "shot.png").string();
        EXPECT_FALSE(HeadlessRun::Run(app, InputScript{}, options).Ok());  // nothing to shoot
    }
    Application app(Options(ApplicationOptions::Display::Offscreen));
    AddButton(app);
    HeadlessRunOptions options;
    options.frames = 3;
    // With {frame} in the path each frame gets its own picture. The number starts at 1 and is
    // padded to five digits, so three frames give three files, the last being frame-00003.png.
    options.screenshot = (dir.Path() / "frame-{frame}.png").string();
    const HeadlessRunResult result = HeadlessRun::Run(app, InputScript{}, options);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.screenshots, 3);
    // Decoding the written file checks the whole way from drawing to disk, not just that a file
    // exists.
    const ImageResult shot = TextureLoader::DecodeFile((dir.Path() / "frame-00003.png").string());
    ASSERT_TRUE(shot) << shot.error;
    // The button's green at its centre: screen (140, 120) is window row 240 - 120.
    const auto* pixel = static_cast<const std::uint8_t*>(shot.surface->pixels) +
                        (240 - 120) * shot.surface->pitch + 140 * 4;
    // The bytes of a pixel are read as red, green, blue in that order, so these three values also
    // catch swapped channels.
    EXPECT_EQ(pixel[0], 40);
    EXPECT_EQ(pixel[1], 160);
    EXPECT_EQ(pixel[2], 60);
}

TEST(HeadlessDriverTest, ScriptedScreenshotsCatchTheFrameOfTheirTime) {
    testing::TempDir dir;
    const std::string early = (dir.Path() / "early.png").string();
    const std::string late = (dir.Path() / "late.png").string();
    {
        // Without the offscreen display there is nothing to shoot: an error, not a silent skip.
        Application app(Options(ApplicationOptions::Display::None));
        std::istringstream script("0.1 screenshot " + early + "\n");
        HeadlessRunOptions options;
        options.frameSeconds = 0.1;
        // The run has to report failure and also leave no file behind, which the next check
        // covers.
        EXPECT_FALSE(HeadlessRun::Run(app, InputScript::Parse(script), options).Ok());
        EXPECT_FALSE(std::filesystem::exists(early));
    }
    Application app(Options(ApplicationOptions::Display::Offscreen));
    Button& button = AddButton(app);
    // The button turns red between the two shots; each shot must show its own frame.
    std::istringstream script("0.1 screenshot " + early + "\n0.3 screenshot " + late + "\n");
    // Screenshot lines are kept apart from the input steps: Steps() stays empty, yet EndTime()
    // counts them. That is how a script holding only screenshots can still keep a run going until
    // the last one is taken.
    InputScript parsed = InputScript::Parse(script);
    EXPECT_EQ(parsed.EndTime(), 0.3);
    EXPECT_TRUE(parsed.Steps().empty());
    HeadlessRunOptions options;
    options.frameSeconds = 0.1;
    // Two frames start at 0 and 0.1 s, so the early shot is due in the second. The one at 0.3 s
    // would need frame 4.
    options.frames = 2;
    HeadlessRunResult first = HeadlessRun::Run(app, std::move(parsed), options);
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_EQ(first.screenshots, 1);  // the late one is beyond the run
    EXPECT_TRUE(std::filesystem::exists(early));
    EXPECT_FALSE(std::filesystem::exists(late));
    // Changed after the first run has returned. If early.png showed this red, the picture would
    // have been taken from a later frame than its own.
    button.TargetGraphic()->SetColor(Color::FromRgba8(200, 30, 30));
    std::istringstream again("0.1 screenshot " + late + "\n");
    // Without a frame bound the script's end decides the length of the second run.
    options.frames.reset();
    // The same application runs again, but script times and the reported frame count start afresh:
    // 0.1 s is again the second frame, hence 2 and not 4.
    HeadlessRunResult second = HeadlessRun::Run(app, InputScript::Parse(again), options);
    ASSERT_TRUE(second.Ok()) << second.error;
    EXPECT_EQ(second.screenshots, 1);
    EXPECT_EQ(second.frames, 2);  // runs until the frame that takes the last step
    // Gives the red byte at the button's centre, or -1 when the picture cannot be decoded, a value
    // no byte can have. It uses EXPECT and an explicit return because the fatal ASSERT macros only
    // work in functions returning void.
    auto red = [](const std::string& path) {
        const ImageResult shot = TextureLoader::DecodeFile(path);
        EXPECT_TRUE(shot) << shot.error;
        if (!shot) {
            return -1;
        }
        // Rows are stepped by pitch, the length of a row in bytes, which may exceed width x 4
        // because of padding. Within the row, pixel 140 lies 140 x 4 bytes in.
        const auto* pixel = static_cast<const std::uint8_t*>(shot.surface->pixels) +
                            (240 - 120) * shot.surface->pitch + 140 * 4;
        return static_cast<int>(pixel[0]);
    };
    EXPECT_EQ(red(early), 40);
    EXPECT_EQ(red(late), 200);
}

TEST(HeadlessDriverTest, MalformedScriptsNameTheLine) {
    using namespace std::string_literals;
    struct Case {
        // A std::string rather than a C string, so that the case with an embedded NUL keeps its
        // full length.
        std::string text;
        // Only a part of the error text is needed, so some cases give just its start.
        const char* message;
    };
    // Words that are no number give "bad time", while nan, inf, 1e400 and negative values are
    // refused by the range check. Relative times are checked after adding: 86000 + 500 = 86500
    // exceeds 86400. Literals are split after \xBF because a hex escape swallows every hex digit
    // that follows, such as the 1 of "1 back".
    const Case cases[] = {
        {"0 press 1\n", "line 1: press needs x and y"},
        {"0.5 move 1 2\n0.4 move 1 2\n", "line 2: times must not decrease"},
        {"abc back\n", "line 1: bad time 'abc'"},
        {"-1 back\n", "line 1: time must be"},
        {"1 jump\n", "line 1: unknown action 'jump'"},
        {"1 back now\n", "line 1: unexpected 'now'"},
        {"nan back\n", "line 1: time must be"},
        // Steps beyond 24 hours would keep a headless run going for ever.
        {"1e300 quit\n", "line 1: time must be a finite number of seconds from 0 to 86400"},
        {"0 back\n2000000 quit\n", "line 2: time must be"},
        {"86400.001 quit\n", "line 1: time must be"},
        {"1e400 quit\n", "line 1: time must be"},
        {"inf quit\n", "line 1: time must be"},
        // A byte-order mark is dropped only where a file starts.
        {"0 back\n\xEF\xBB\xBF"
         "1 back\n",
         "line 2: bad time '\xEF\xBB\xBF"
         "1'"},
        {"0 \0quit\n"s, "line 1: unknown action '\\0quit'"},
        {"1 focus\n", "line 1: focus needs on or off"},
        {"1 focus maybe\n", "line 1: focus needs on or off"},
        {"1 focus off on\n", "line 1: unexpected 'on'"},
        {"0 touch 10 20\n", "line 1: touch needs a finger (0 or more), x and y"},
        {"0 lift -1 10 20\n", "line 1: lift needs a finger"},
        {"1 screenshot\n", "line 1: screenshot needs a path"},
        {"1 screenshot a.png b.png\n", "line 1: unexpected 'b.png'"},
        {"2 screenshot a.png\n1 back\n", "line 2: times must not decrease"},
        // Relative times: a number after the mark, and still within 24 hours.
        {"+ back\n", "line 1: bad time ''"},
        {"++1 back\n", "line 1: bad time '+1'"},
        {"+-1 back\n", "line 1: time must be"},
        {"+abc back\n", "line 1: bad time 'abc'"},
        {"86000 back\n+500 quit\n", "line 2: time must lie within 86400 seconds"},
    };
    // A script that parses without an exception is a failure too. Only std::runtime_error is
    // caught, so another exception type also fails the test.
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            InputScript::Parse(in);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::istringstream keys("0 key 27\n");
    const InputScript script = InputScript::Parse(keys);
    // One key line stands for a whole key stroke. ASSERT is used because the lines below index
    // into the steps.
    ASSERT_EQ(script.Steps().size(), 2u);  // down and up
    EXPECT_EQ(script.Steps()[0].event.type, InputEventType::KeyDown);
    EXPECT_EQ(script.Steps()[1].event.keyCode, 27);
    // The first number after the action is the finger, followed by x and y. Touch and drag share
    // time 0, which is allowed since times must only not decrease, and they keep the order of
    // their lines.
    std::istringstream fingers("0 touch 1 10 20\n0 drag 1 11 21\n0.5 lift 1 11 21\n");
    const InputScript touches = InputScript::Parse(fingers);
    ASSERT_EQ(touches.Steps().size(), 3u);
    EXPECT_EQ(touches.Steps()[0].event.type, InputEventType::TouchDown);
    EXPECT_EQ(touches.Steps()[1].event.type, InputEventType::TouchMove);
    EXPECT_EQ(touches.Steps()[2].event.type, InputEventType::TouchUp);
    EXPECT_EQ(touches.Steps()[2].event.finger, 1);
    EXPECT_EQ(touches.Steps()[1].event.position.x, 11.0f);
    std::istringstream last("86400 quit\n");
    EXPECT_EQ(InputScript::Parse(last).EndTime(), 86400.0);  // 24 hours is still allowed
}

TEST(HeadlessDriverTest, ScriptFilesThatCannotBeReadAreErrors) {
    testing::TempDir dir;
    // Load must throw for these paths; treating an unreadable file as an empty script would let a
    // run pass having done nothing. The message is compared whole, with the path as given and the
    // system's reason.
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.Path().string(), "Is a directory"},
        {(dir.Path() / "missing.txt").string(), "No such file or directory"},
        {"", "No such file or directory"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Load(c.path);
            ADD_FAILURE() << "read: " << c.path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "cannot read input script '" + c.path + "': " + c.reason);
        }
    }
}

TEST(HeadlessDriverTest, ScriptWithByteOrderMarkReadsLikeOneWithout) {
    testing::TempDir dir;
    const auto path = dir.Path() / "bom.txt";
    // The mark has to be dropped before the first time is read, or the line would fail with a bad
    // time.
    std::ofstream(path) << "\xEF\xBB\xBF"
                           "0.5 back\n1 quit\n";
    const InputScript script = InputScript::Load(path.string());
    ASSERT_EQ(script.Steps().size(), 2u);
    EXPECT_EQ(script.Steps()[0].time, 0.5);
    EXPECT_EQ(script.Steps()[0].event.type, InputEventType::Back);
    // Opening without append mode truncates the file, so this replaces the earlier script. Here
    // the mark stands before a comment: if it stayed, the line would not begin with # and would be
    // parsed as a step.
    std::ofstream(path) << "\xEF\xBB\xBF"
                           "# a comment first\n0 back\n";
    EXPECT_EQ(InputScript::Load(path.string()).Steps().size(), 1u);
}

// Error texts repeat at most 80 characters of a bad token, and show a NUL instead of ending there.
TEST(HeadlessDriverTest, ErrorTextsCutWhatTheyEcho) {
    // Far larger than the limit, so a message that copied the whole token would be obvious from
    // its size.
    const std::string huge(10'000'000, 'x');
    const std::string echoed = "'" + std::string(80, 'x') + "...'";
    struct Case {
        std::string script;  // parsed when set, else the command line below
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"0 " + huge + "\n", {}},      {huge + " back\n", {}},
        {"0 back " + huge + "\n", {}}, {"", {huge}},
        {"", {"--frames", huge}},      {"", {"--seconds", huge}},
    };
    for (const Case& c : cases) {
        // Stays empty if nothing is thrown, and then the search for the echoed text fails the
        // case.
        std::string message;
        try {
            if (!c.script.empty()) {
                std::istringstream in(c.script);
                InputScript::Parse(in);
            } else {
                // The two parsers throw different types, std::runtime_error and
                // std::invalid_argument, so the handler catches their common base.
                CommandLine::Parse(c.arguments);
            }
        } catch (const std::exception& e) {
            message = e.what();
        }
        // The failure output is cut as well, or a broken limit would print ten million characters
        // into the log.
        EXPECT_NE(message.find(echoed), std::string::npos) << message.substr(0, 200);
        EXPECT_LT(message.size(), 200u);
    }
}

TEST(HeadlessDriverTest, QuotedInputCutsWholeCharacters) {
    using namespace std::string_literals;
    // Takes a std::string so that a piece made of a NUL repeats correctly; a plain C string would
    // end at once and give an empty piece.
    auto times = [](const std::string& piece, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += piece;
        }
        return out;
    };
    const std::string e80 = times("\xC3\xA9", 80);  // two bytes, one character
    struct Case {
        std::string in;
        std::string out;
    };
    // The limit counts characters, not bytes or output length. 80 two-byte characters make 160
    // bytes and pass uncut, while one more character brings the dots. A NUL counts as one although
    // it is shown as two, so 81 of them give 80 times \0 and then the dots.
    const Case cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {times("a", 80), "'" + times("a", 80) + "'"},
        {times("a", 81), "'" + times("a", 80) + "...'"},
        {e80, "'" + e80 + "'"},
        {e80 + "z", "'" + e80 + "...'"},
        {"a\0b"s, "'a\\0b'"},
        {times("\0"s, 81), "'" + times("\\0", 80) + "...'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotedInput(c.in), c.out);
    }
}

TEST(HeadlessDriverTest, ScreenshotsThatCannotBeWrittenFailTheRun) {
    testing::TempDir dir;
    struct Case {
        std::string screenshot;
        std::string path;  // the file that failed
        const char* reason;
        // How many frames run before the failure ends the run, out of the 2 asked for.
        std::int64_t frames;
    };
    // /dev/full is a Linux device that can be opened but refuses each write for lack of space, so
    // it tests a failure after opening. Paths without {frame} are shot once at the end, hence 2
    // frames; the {frame} path fails in frame 1 and stops there.
    const Case cases[] = {
        {"/dev/full", "/dev/full", "No space left on device", 2},
        {(dir.Path() / "no/such/shot.png").string(), (dir.Path() / "no/such/shot.png").string(),
         "No such file or directory", 2},
        {dir.Path().string(), dir.Path().string(), "Is a directory", 2},
        // Every-frame shots stop at the first that fails.
        {(dir.Path() / "gone/f-{frame}.png").string(), (dir.Path() / "gone/f-00001.png").string(),
         "No such file or directory", 1},
    };
    for (const Case& c : cases) {
        Application app(Options(ApplicationOptions::Display::Offscreen));
        AddButton(app);
        HeadlessRunOptions options;
        options.frames = 2;
        options.screenshot = c.screenshot;
        const HeadlessRunResult result = HeadlessRun::Run(app, InputScript{}, options);
        EXPECT_EQ(result.error, "screenshot '" + c.path + "' not written: " + c.reason);
        EXPECT_EQ(result.screenshots, 0);
        EXPECT_EQ(result.frames, c.frames);
    }
    // A failed write must not remove what was already at the path, here a device of the system.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST(HeadlessDriverTest, CommandLineOptions) {
    const CommandLine line = CommandLine::Parse({"--headless", "--script", "s.txt", "--screenshot",
                                                 "a.png", "--frames", "12", "--seconds", "1.5"});
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.script, "s.txt");
    EXPECT_EQ(line.screenshot, "a.png");
    EXPECT_EQ(line.frames, 12);
    EXPECT_EQ(line.seconds, 1.5);
    EXPECT_TRUE(line.AsksForRun());
    EXPECT_FALSE(line.realtime);
    EXPECT_FALSE(CommandLine::Parse({}).AsksForRun());
    EXPECT_TRUE(CommandLine::Parse({"--realtime"}).realtime);
    // Asking for real time counts as asking for a run even without --headless.
    EXPECT_TRUE(CommandLine::Parse({"--realtime"}).AsksForRun());
    EXPECT_EQ(line.notification, std::nullopt);
    // A launch from a reminder changes what a run reports, not whether there is one.
    const CommandLine launched = CommandLine::Parse({"--notification", "progressive_bonus_0"});
    EXPECT_EQ(launched.notification, "progressive_bonus_0");
    EXPECT_FALSE(launched.AsksForRun());
    // These cover values out of range, a number with trailing text, options lacking their value
    // and an unknown option. The first entry spells out its type so that the element type of the
    // list can be deduced.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frames", "0"},
                                                {"--frames", "3x"},
                                                {"--seconds", "-1"},
                                                {"--seconds", "inf"},
                                                {"--script"},
                                                {"--notification"},
                                                {"--wat"}}) {
        EXPECT_THROW(CommandLine::Parse(bad), std::invalid_argument) << bad[0];
    }
}

TEST(HeadlessDriverTest, CommandLineBoundsAndEmptyValues) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;  // null: accepted
    };
    // Both limits are inclusive. Numbers too big for an integer still get the message that fits
    // their sign: a huge positive count is too large, a huge negative one is below 1. For seconds,
    // inf and 1e400 count as too large, while nan is refused as not above 0.
    const Case cases[] = {
        {{"--frames", "99999999999"}, "--frames '99999999999' is too large: at most 5184000"},
        {{"--frames", "99999999999999999999999"}, "is too large"},
        {{"--frames", "5184001"}, "is too large"},
        {{"--frames", "5184000"}, nullptr},
        {{"--frames", "-99999999999999999999999"}, "needs a whole number of 1 or more"},
        {{"--frames", "-3"}, "needs a whole number of 1 or more"},
        {{"--frames", ""}, "needs a whole number of 1 or more, not ''"},
        {{"--seconds", "86400"}, nullptr},
        {{"--seconds", "86400.5"}, "--seconds '86400.5' is too large: at most 86400"},
        {{"--seconds", "1e300"}, "is too large"},
        {{"--seconds", "1e400"}, "is too large"},
        {{"--seconds", "inf"}, "is too large"},
        {{"--seconds", "nan"}, "needs a number above 0"},
        {{"--seconds", "0"}, "needs a number above 0"},
        {{"--script", ""}, "--script needs a file, not an empty text"},
        {{"--screenshot", ""}, "--screenshot needs a path, not an empty text"},
        {{"--notification", ""}, "--notification needs a notification id, not an empty text"},
    };
    for (const Case& c : cases) {
        try {
            CommandLine::Parse(c.arguments);
            // Reached only when the arguments were accepted, which is right just for the rows with
            // a null message.
            EXPECT_EQ(c.message, nullptr) << "accepted " << c.arguments[1];
        } catch (const std::invalid_argument& e) {
            // Has to stop the test here, since the next line would otherwise pass a null pointer
            // to find.
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Ties the number written in the table and its error text to the parser's constant, so
    // changing one without the other shows up.
    EXPECT_EQ(CommandLine::Parse({"--frames", "5184000"}).frames, CommandLine::kMaxFrames);
}

TEST(HeadlessDriverTest, RealTimeFramesLastOneFrameOfTheTargetAndKeepToTheClock) {
    Application app(Options(ApplicationOptions::Display::None));
    // In real time the frame length comes from this rate: 1 / 20 = 0.05 s, and four frames make
    // the 0.2 s expected below.
    app.GetEngine().SetTargetFrameRate(20);
    HeadlessRunOptions options;
    options.frames = 4;
    options.realtime = true;
    // A steady clock is needed because changes to the system time would distort the measured span.
    const auto start = std::chrono::steady_clock::now();
    const HeadlessRunResult result = HeadlessRun::Run(app, InputScript{}, options);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    EXPECT_DOUBLE_EQ(result.seconds, 0.2);
    // Only the lower bound: a loaded machine may run slower, never faster.
    EXPECT_GE(wall.count(), 0.2 - 1e-3);

    // Without it the fixed frame time holds, whatever the target.
    options.realtime = false;
    // The frame bound of 4 still holds, so 4 x 0.5 s = 2.0 s. The total covers this run alone,
    // without the 0.2 s of the one before on the same application.
    options.frameSeconds = 0.5;
    EXPECT_DOUBLE_EQ(HeadlessRun::Run(app, InputScript{}, options).seconds, 2.0);
}

TEST(HeadlessDriverTest, WindowFramesFollowTheTargetFrameRate) {
    struct Case {
        int target;
        double seconds;
    };
    // A target of zero or less has no usable reciprocal and falls back to the budget of 60 frames
    // per second.
    const Case cases[] = {
        {60, 1.0 / 60}, {30, 1.0 / 30}, {144, 1.0 / 144}, {1, 1.0}, {0, 1.0 / 60}, {-1, 1.0 / 60},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FrameBudgetSeconds(c.target), c.seconds) << c.target;
    }
}

}  // namespace
}  // namespace baize::engine
