#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/HeadlessRun.h"
#include "engine/app/InputScript.h"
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
    ApplicationOptions o;
    o.display = display;
    o.width = 320;
    o.height = 240;
    o.http = false;
    return o;
}

// A canvas with one button whose lower-left corner is at screen (100, 100), 80 x 40.
Button& AddButton(Application& app) {
    Scene& scene = app.GetEngine().GetScene();
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    SceneObject& o = scene.CreateObject("Play", &root);
    RectLayout& l = o.AddRectLayout();
    l.anchorMin = l.anchorMax = l.pivot = {0, 0};
    l.anchoredPosition = {100, 100};
    l.sizeDelta = {80, 40};
    auto& image = o.AddComponent<Image>();
    image.SetColor(Color::FromRgba8(40, 160, 60));
    auto& button = o.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    return button;
}

TEST(HeadlessDriverTest, ScriptPressesAButton) {
    testing::TempDir dir;
    const auto script = dir.Path() / "press.txt";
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
    EXPECT_EQ(result.frames, 9);  // up to the frame with the last step
    EXPECT_EQ(app.BackPresses(), 1);
    EXPECT_TRUE(Input::BackPressed());
}

TEST(HeadlessDriverTest, BoundsQuitAndScreenshots) {
    testing::TempDir dir;
    {
        Application app(Options(ApplicationOptions::Display::None));
        std::istringstream script("0.5 quit\n");
        HeadlessRunOptions options;
        options.frameSeconds = 0.1;
        options.frames = 100;
        EXPECT_EQ(HeadlessRun::Run(app, InputScript::Parse(script), options).frames, 6);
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
    options.screenshot = (dir.Path() / "frame-{frame}.png").string();
    const HeadlessRunResult result = HeadlessRun::Run(app, InputScript{}, options);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.screenshots, 3);
    const ImageResult shot = TextureLoader::DecodeFile((dir.Path() / "frame-00003.png").string());
    ASSERT_TRUE(shot) << shot.error;
    // The button's green at its centre: screen (140, 120) is window row 240 - 120.
    const auto* pixel = static_cast<const std::uint8_t*>(shot.surface->pixels) +
                        (240 - 120) * shot.surface->pitch + 140 * 4;
    EXPECT_EQ(pixel[0], 40);
    EXPECT_EQ(pixel[1], 160);
    EXPECT_EQ(pixel[2], 60);
}

TEST(HeadlessDriverTest, MalformedScriptsNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0 press 1\n", "line 1: press needs x and y"},
        {"0.5 move 1 2\n0.4 move 1 2\n", "line 2: times must not decrease"},
        {"abc back\n", "line 1: bad time 'abc'"},
        {"-1 back\n", "line 1: time must be"},
        {"1 jump\n", "line 1: unknown action 'jump'"},
        {"1 back now\n", "line 1: unexpected 'now'"},
        {"nan back\n", "line 1: time must be"},
    };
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
    ASSERT_EQ(script.Steps().size(), 2u);  // down and up
    EXPECT_EQ(script.Steps()[0].event.type, InputEventType::KeyDown);
    EXPECT_EQ(script.Steps()[1].event.keyCode, 27);
    EXPECT_THROW(InputScript::Load("/no/such/script"), std::runtime_error);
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
    EXPECT_FALSE(CommandLine::Parse({}).AsksForRun());
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frames", "0"},
                                                {"--frames", "3x"},
                                                {"--seconds", "-1"},
                                                {"--seconds", "inf"},
                                                {"--script"},
                                                {"--wat"}}) {
        EXPECT_THROW(CommandLine::Parse(bad), std::invalid_argument) << bad[0];
    }
}

}  // namespace
}  // namespace baize::engine
