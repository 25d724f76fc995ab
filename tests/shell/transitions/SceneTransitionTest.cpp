/*
 * Checks how one screen replaces another: the manager notes each announced screen, slides the old
 * one out and the new one in, and destroys the old one when its slide completes. Screens are built
 * from templates with a world part, an interface panel and cameras, so movement can be read from
 * two positions. The last transitions fired on the state machine decide whether a change slides or
 * happens in place. Time advances in steps of 0.05 s, and many checks depend on the exact tick.
 * Opening a screen already uses one frame, the one in which it is announced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "common/spawn/Initializers.h"
#include "core/models/BlockInputModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/CameraCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "inject/Context.h"
#include "shell/transitions/ChangeContentController.h"
#include "shell/transitions/ChangeSceneSignal.h"
#include "shell/transitions/LobbySceneAnimation.h"
#include "shell/transitions/MultiplayerTableAnimation.h"
#include "shell/transitions/RemoveRootOnDestroy.h"
#include "shell/transitions/ReplaceContentWithScreenShotNew.h"
#include "shell/transitions/SceneAnimationManager.h"

namespace baize::shell {
namespace {

using core::AppTransitions;
using engine::Camera;
using engine::Ref;
using engine::SceneObject;

// Half the height of the view, so the camera shows 6 units from top to bottom.
constexpr float kOrtho = 3.0f;
// 400 x 300 screen: a camera of orthographic size 3 shows 2 x 3 x 4/3 = 8 units across.
constexpr float kWorldWidth = 8.0f;
// Interface panels travel by their own width: one built at 10 and entering from the right starts
// at 10 + 120 = 130.
constexpr float kPanelWidth = 120.0f;

// A screen root with its slide, a camera, a world part at x = 2 and an interface panel at
// anchored x = 10. The lobby also has its still-picture swap; the table a second camera.
template <class Animation>
void BuildScreen(SceneObject& root, bool lobby, shell::AnimaionStartDirection from) {
    engine::Scene& scene = root.GetScene();
    auto& animation = root.AddComponent<Animation>();
    animation.StartAnimationFrom = from;
    root.AddComponent<ChangeContentController>();

    SceneObject& cameraObject = scene.CreateObject("Camera", &root);
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(kOrtho);
    camera.SetEnabled(false);  // switched on by the slide
    animation.Cameras.emplace_back(camera);

    SceneObject& board = scene.CreateObject("Board", &root);
    board.SetLocalPosition({2, 0, 0});
    // The animation reaches its parts through holder objects, not directly. If a part is
    // destroyed, the holder remains and only its content reference becomes empty.
    auto& boardHolder = scene.CreateObject("BoardHolder", &root).AddComponent<common::GetContent>();
    boardHolder.Content = Ref<SceneObject>(board);
    // Each world part is listed with the camera that shows it.
    animation.nonUIElements.push_back({Ref<common::GetContent>(boardHolder), Ref<Camera>(camera)});

    SceneObject& canvasObject = scene.CreateObject("Canvas", &root);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The panel has to be drawn by this camera, or the still picture taken from the camera would
    // lack it.
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    SceneObject& panel = scene.CreateObject("Panel", &canvasObject);
    panel.AddRectLayout().sizeDelta = {kPanelWidth, 50};
    panel.Layout().anchoredPosition = {10, 0};
    panel.AddComponent<engine::Image>().SetSprite(lobby ? "Lobby Panel" : "Table Panel");
    auto& panelHolder = scene.CreateObject("PanelHolder", &root).AddComponent<common::GetContent>();
    panelHolder.Content = Ref<SceneObject>(panel);
    animation.UiRectangles.emplace_back(panelHolder);

    // The branch that does not apply is discarded at compile time, so each may use members that
    // only its own animation type has.
    if constexpr (std::is_same_v<Animation, LobbySceneAnimation>) {
        // The picture gets a canvas of its own, because the main canvas is switched off while the
        // picture shows.
        SceneObject& stillCanvas = scene.CreateObject("StillCanvas", &root);
        stillCanvas.AddComponent<engine::Canvas>();
        SceneObject& still = scene.CreateObject("Still", &stillCanvas);
        still.AddRectLayout();
        auto& image = still.AddComponent<engine::RawImage>();
        image.SetEnabled(false);
        auto& replace = root.AddComponent<ReplaceContentWithScreenShotNew>();
        replace.objectsToRender.emplace_back(canvas);
        replace.image = Ref<engine::RawImage>(image);
        animation.replaceContent = Ref<ReplaceContentWithScreenShotNew>(replace);
    } else {
        auto& second = scene.CreateObject("Overlay Camera", &root).AddComponent<Camera>();
        second.SetEnabled(false);
        animation.Cameras.emplace_back(second);
        // Only the table has this part. It sits two levels below the root, so the test of its
        // removal covers more than a direct child.
        scene.CreateObject("Chair", &board).AddComponent<RemoveRootOnDestroy>();
    }
}

class SceneTransitionTest : public ::testing::Test {
protected:
    // Order matters here. The screen size comes first because the slide distance depends on its
    // proportions, the bindings must exist before anything is injected, and the manager gets a
    // frame to start before any screen is announced.
    SceneTransitionTest() {
        engine::Screen::Set(400, 300);
        context.Start();
        auto& in = context.GetInjector();
        in.BindSingleton<ChangeSceneSignal>();
        in.BindSingleton<core::ChangeStateSignal>();
        in.BindSingleton<core::AppStateModel>();
        in.BindSingleton<core::BlockInputModel>();
        in.BindSingleton<core::CloseAllWindowsSignal>();
        appState = in.Get<core::AppStateModel>();
        block = in.Get<core::BlockInputModel>();
        closeAll = in.Get<core::CloseAllWindowsSignal>();
        closeAllConnection = closeAll->AddListener([this] { ++windowsClosed; });

        auto& templates = engine.Templates();
        // Registers LobbyLeft, LobbyRight, TableLeft and TableRight. The side is captured by
        // value, because the builders run long after the loop has ended.
        for (auto from : {AnimaionStartDirection::LEFT, AnimaionStartDirection::RIGHT}) {
            const std::string side = from == AnimaionStartDirection::LEFT ? "Left" : "Right";
            templates.Register("Lobby" + side, [from](SceneObject& root) {
                BuildScreen<LobbySceneAnimation>(root, true, from);
            });
            templates.Register("Table" + side, [from](SceneObject& root) {
                BuildScreen<MultiplayerTableAnimation>(root, false, from);
            });
        }
        SceneObject& services = engine.GetScene().CreateObject("GlobalServices");
        manager = &services.AddComponent<SceneAnimationManager>();
        driver.RunFrame();
    }
    // Clears the scene while the context and the signals still exist. Members are destroyed in
    // reverse order, so otherwise the context would go before the engine and its objects.
    ~SceneTransitionTest() override { engine.GetScene().DestroyAll(); }

    // The path must be one of the four registered names. On return the screen has started, but the
    // slide has not begun.
    SceneObject* Open(const std::string& path) {
        SceneObject* screen = &engine.GetScene().Instantiate(*engine.Templates().Find(path));
        driver.RunFrame();  // it starts: injected, announced
        return screen;
    }
    // Steps through the transitions in order, since each one starts from the state the one before
    // has reached.
    void Fire(std::initializer_list<AppTransitions> transitions) {
        for (auto t : transitions) {
            appState->FSM().ChangeState(t);
        }
    }
    // A lobby on display, announced as the first screen.
    Ref<SceneObject> FirstLobby() {
        Ref<SceneObject> lobby(Open("LobbyLeft"));
        EXPECT_EQ(manager->CurrentScene(), lobby.Get());
        return lobby;
    }
    // The path must exist in the screen, so it is not for parts a test has destroyed.
    static SceneObject& Part(SceneObject& screen, const char* path) {
        return *screen.FindChild(path);
    }
    static float BoardX(SceneObject& screen) { return Part(screen, "Board").Position().x; }
    static float PanelX(SceneObject& screen) {
        return Part(screen, "Canvas/Panel").Layout().anchoredPosition.x;
    }
    static bool CameraOn(SceneObject& screen, const char* name = "Camera") {
        return Part(screen, name).GetComponent<Camera>()->Enabled();
    }

    engine::Engine engine;
    // The step is 0.05 s, so RunFor(0.3) makes six ticks.
    engine::HeadlessDriver driver{engine, 0.05};
    inject::Context context;
    std::shared_ptr<core::AppStateModel> appState;
    std::shared_ptr<core::BlockInputModel> block;
    std::shared_ptr<core::CloseAllWindowsSignal> closeAll;
    engine::Connection closeAllConnection;
    // Counts dispatches of the signal, not windows.
    int windowsClosed = 0;
    SceneAnimationManager* manager = nullptr;
};

TEST_F(SceneTransitionTest, TheFirstScreenIsOnlyRecorded) {
    Ref<SceneObject> lobby = FirstLobby();
    driver.RunFor(1.0);
    EXPECT_TRUE(lobby);
    EXPECT_EQ(BoardX(*lobby), 2.0f);
    EXPECT_EQ(PanelX(*lobby), 10.0f);
    // Cameras are built switched off and only a slide turns them on, so a camera that is off shows
    // that no slide ran.
    EXPECT_FALSE(CameraOn(*lobby));
    EXPECT_FALSE(block->Block);
}

TEST_F(SceneTransitionTest, FromTheResultsATableReplacesTheLobbyWithoutSliding) {
    Ref<SceneObject> lobby = FirstLobby();
    // Passes through a whole game to its results; PLAY_AGAIN from there is what makes the next
    // change go without sliding.
    Fire({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE, AppTransitions::BEGIN_PLAY,
          AppTransitions::END_PLAY, AppTransitions::PLAY_AGAIN});
    Ref<SceneObject> table(Open("TableRight"));  // tick 0: announced

    driver.RunFrame();  // tick 1: the manager starts both slides
    EXPECT_EQ(BoardX(*table), 2.0f);
    EXPECT_FALSE(CameraOn(*table));
    driver.RunFrame();  // tick 2: the table is in place, its cameras on
    EXPECT_EQ(BoardX(*table), 2.0f);
    EXPECT_EQ(PanelX(*table), 10.0f);
    EXPECT_TRUE(CameraOn(*table));
    // The places off screen are absolute, not offsets from where the parts were built: the board
    // ends at 8, not at 2 + 8, and the panel at -120, not at 10 - 120.
    EXPECT_EQ(BoardX(*lobby), kWorldWidth);           // the lobby is moved off at once
    EXPECT_EQ(PanelX(*lobby), -kPanelWidth);          // to the side it came from
    EXPECT_EQ(manager->CurrentScene(), lobby.Get());  // until its slide completes
    driver.RunFrame();                                // tick 3: the lobby goes
    EXPECT_FALSE(lobby);
    EXPECT_EQ(manager->CurrentScene(), table.Get());
    EXPECT_FALSE(block->Block);
}

TEST_F(SceneTransitionTest, FromTheResultsALobbyReplacesTheTableAfterHalfASecond) {
    FirstLobby();
    Ref<SceneObject> table(Open("TableRight"));
    // Long enough for an ordinary slide to finish, so the table is current before the change under
    // test.
    driver.RunFor(0.6);
    ASSERT_EQ(manager->CurrentScene(), table.Get());
    // The same way to the results, but leaving for the lobby.
    Fire({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE, AppTransitions::BEGIN_PLAY,
          AppTransitions::END_PLAY, AppTransitions::GO_TO_LOBBY});
    // Earlier changes may have closed windows too, so only the difference counts.
    const int closedBefore = windowsClosed;

    Ref<SceneObject> lobby(Open("LobbyLeft"));
    driver.RunFrame();  // tick 1: the table closes every window and switches its cameras off
    EXPECT_EQ(windowsClosed, closedBefore + 1);
    EXPECT_FALSE(CameraOn(*table));
    EXPECT_FALSE(CameraOn(*table, "Overlay Camera"));
    driver.RunFrame();
    EXPECT_EQ(BoardX(*lobby), 2.0f);
    // The change began at tick 1. One more frame and these 0.3 s make 0.35 s, and the next 0.15 s
    // complete the half second after which the table goes.
    driver.RunFor(0.3);
    EXPECT_TRUE(table);  // 0.35 s after the change
    driver.RunFor(0.15);
    EXPECT_FALSE(table);
    EXPECT_EQ(manager->CurrentScene(), lobby.Get());
}

TEST_F(SceneTransitionTest, ScreensSlideInFromTheirStartSideAndEndWhereTheyWereBuilt) {
    // The sign gives the direction. From the left the board starts at 2 - 8 = -6 and the panel at
    // 10 - 120 = -110; from the right they start at 10 and 130.
    for (const auto& [path, side] :
         {std::pair{"TableLeft", -1.0f}, std::pair{"TableRight", 1.0f}}) {
        SCOPED_TRACE(path);
        Ref<SceneObject> old(Open("LobbyLeft"));
        driver.RunFor(1.0);
        Ref<SceneObject> table(Open(path));
        driver.RunFrames(2);  // the slide begins
        EXPECT_FLOAT_EQ(BoardX(*table), 2.0f + side * kWorldWidth);
        EXPECT_FLOAT_EQ(PanelX(*table), 10.0f + side * kPanelWidth);
        EXPECT_TRUE(CameraOn(*table));
        driver.RunFor(0.2);
        // After 0.2 s the board must not have arrived; 0.25 s later it must be exactly where it
        // was built, with no rounding left over from the slide.
        EXPECT_GT(std::abs(BoardX(*table) - 2.0f), 0.1f);  // still on its way
        driver.RunFor(0.25);
        EXPECT_FLOAT_EQ(BoardX(*table), 2.0f);
        EXPECT_FLOAT_EQ(PanelX(*table), 10.0f);
        driver.RunFor(0.6);
        // Leaves no screen behind, so the lobby of the next pass is again the first one.
        engine.GetScene().Destroy(*table);
        driver.RunFrame();
    }
}

// While the lobby slides out, its live canvas is replaced by a picture of itself and input is
// blocked. Both the swap and the block must be in place after the first frame of the change, and
// the block must end with the lobby.
TEST_F(SceneTransitionTest, TheLobbyBlocksInputAndShowsAStillPictureWhileItSlidesOut) {
    Ref<SceneObject> lobby = FirstLobby();
    SceneObject& canvas = Part(*lobby, "Canvas");
    auto* still = Part(*lobby, "StillCanvas/Still").GetComponent<engine::RawImage>();
    Ref<SceneObject> table(Open("TableRight"));
    driver.RunFrame();  // the out-slide starts
    EXPECT_TRUE(block->Block);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_TRUE(still->Enabled());
    EXPECT_FALSE(still->Texture().empty());
    auto* replace = lobby->GetComponent<ReplaceContentWithScreenShotNew>();
    EXPECT_EQ(still->Texture(), replace->PictureName());
    // The picture holds what the lobby's camera drew before its canvas went.
    auto* capture = lobby->GetComponent<engine::CameraCapture>();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->TextureName(), replace->PictureName());
    // Counts the sprite draws recorded in the picture. None would mean that the canvas was
    // switched off before the capture, and more than one that the panel was drawn repeatedly.
    int panels = 0;
    for (const auto& command : capture->Picture().list.Commands()) {
        if (auto* s = std::get_if<engine::SpriteCommand>(&command.data)) {
            panels += s->sprite.sprite == "Lobby Panel";
        }
    }
    EXPECT_EQ(panels, 1);
    // Swapping back shows that the exchange can be reversed; ReplaceContent then restores the
    // still picture, so the slide goes on as it began.
    replace->SwitchContentBack();
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_FALSE(still->Enabled());
    replace->ReplaceContent();

    driver.RunFor(0.3);
    // Input stays blocked for the whole slide, not just at its start.
    EXPECT_TRUE(block->Block);
    driver.RunFor(0.2);
    EXPECT_FALSE(lobby);
    EXPECT_FALSE(block->Block);
}

TEST_F(SceneTransitionTest, AWorldPartDestroyedDuringTheTransitionIsSkipped) {
    Ref<SceneObject> lobby = FirstLobby();
    Ref<SceneObject> table(Open("TableRight"));
    // The table is announced but the slides have not started, so the lobby's animation meets an
    // empty content reference. It must pass over it and still complete, or the lobby would stay
    // and the table never become current.
    engine.GetScene().DestroyImmediate(Part(*lobby, "Board"));
    driver.RunFor(0.6);
    EXPECT_FALSE(lobby);
    EXPECT_EQ(manager->CurrentScene(), table.Get());
    EXPECT_FLOAT_EQ(BoardX(*table), 2.0f);
}

TEST_F(SceneTransitionTest, ADestroyedScreenDropsItsPendingCompletion) {
    Ref<SceneObject> lobby = FirstLobby();
    Ref<SceneObject> table(Open("TableRight"));
    // Two ticks put both slides under way, so the lobby is destroyed with its completion still
    // pending.
    driver.RunFrames(2);
    engine.GetScene().Destroy(*lobby);
    driver.RunFor(1.0);
    // The lobby's completion never ran, so the table never became current.
    EXPECT_EQ(manager->CurrentScene(), nullptr);
    // Losing the old screen must not take the new one with it.
    EXPECT_TRUE(table);
}

TEST_F(SceneTransitionTest, RemovingAnyMarkedPartRemovesTheWholeScreen) {
    Ref<SceneObject> table(Open("TableRight"));
    // Only the chair is destroyed here; the component on it has to carry the removal up to the
    // screen's root within the next frame.
    engine.GetScene().Destroy(*table->FindChild("Board/Chair"));
    driver.RunFrame();
    EXPECT_FALSE(table);
}

}  // namespace
}  // namespace baize::shell
