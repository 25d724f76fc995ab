/*
 * Checks the small components that fit cameras, rectangles, sprites and layers to the device,
 * mostly by building scene objects, running frames by hand and reading the result. The fixture
 * binds a desktop device with a 2340 x 1080 screen and an inset safe area into the context, and
 * components added to the scene work against that device. Most tests change an input, run one
 * frame and look again, because these helpers act in the frame and not at the moment of the
 * change. The Anchor tests at the end need neither scene nor frame and work on a bare rectangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Context.h"
#include "shell/layout/Anchor.h"
#include "shell/layout/ApplicationTypeSpriteSwapper.h"
#include "shell/layout/AutoVisibility.h"
#include "shell/layout/CameraOrderer.h"
#include "shell/layout/CameraScalerToSafeArea.h"
#include "shell/layout/LayerHelper.h"
#include "shell/layout/MoveToFrontPanel.h"
#include "shell/layout/PlatformDisablerController.h"
#include "shell/layout/RectScalerToSafeArea.h"

namespace baize::shell {
namespace {

using engine::SceneObject;

class LayoutHelpersTest : public ::testing::Test {
protected:
    // The context is started and the device bound before a test adds its first component. The
    // device is shared with the fixture, so a test can change the safe area later and the
    // components see it.
    LayoutHelpersTest() {
        context.Start();
        context.GetInjector().BindValue<engine::IDevice>(device);
        device->SetScreen({2340, 1080});
        device->SetSafeArea(engine::ScreenRect{70, 0, 2200, 1080});
    }
    // This body runs before the members are destroyed, so the components go while the context, the
    // device and the engine still exist.
    ~LayoutHelpersTest() override { engine.GetScene().DestroyAll(); }

    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return engine.GetScene().CreateObject(name, parent);
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<engine::DesktopDevice> device =
        std::make_shared<engine::DesktopDevice>(engine::DesktopDevice::NoSystemFacts{});
};

TEST_F(LayoutHelpersTest, TheCameraViewportNarrowsToTheSafeAreaOnlyWhenItsWidthChanges) {
    SceneObject& object = Create("Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    object.AddComponent<CameraScalerToSafeArea>();
    driver.RunFrame();
    // The viewport is a fraction of the screen: x is 70 / 2340 = 0.0299 and the width is 2200 /
    // 2340 = 0.9402. The vertical part stays at the full 0 to 1.
    EXPECT_NEAR(camera.Rect().x, 0.0299f, 1e-4f);
    EXPECT_NEAR(camera.Rect().width, 0.9402f, 1e-4f);
    EXPECT_EQ(camera.Rect().y, 0.0f);
    EXPECT_EQ(camera.Rect().height, 1.0f);

    camera.SetRect({});  // something else sets it; the same width changes nothing
    driver.RunFrame();
    EXPECT_EQ(camera.Rect(), engine::ViewportRect{});

    // The width goes from 2200 to 2340 here, and that change makes the scaler write the viewport
    // again after it had left the outside value alone.
    device->SetSafeArea(std::nullopt);  // the whole screen
    driver.RunFrame();
    EXPECT_NEAR(camera.Rect().x, 0.0f, 1e-6f);
    EXPECT_NEAR(camera.Rect().width, 1.0f, 1e-6f);
}

TEST_F(LayoutHelpersTest, TheRectangleIsInsetOnBothSidesKeepingItsHeight) {
    SceneObject& object = Create("Panel");
    engine::RectLayout& rect = object.AddRectLayout();
    // Anchors stretched over the whole parent turn the offsets into plain distances from its
    // edges. The 5 at the top and bottom is there to show that the scaler keeps the vertical
    // offsets.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({0, 5});
    rect.SetOffsetMax({0, -5});
    object.AddComponent<RectScalerToSafeArea>();
    driver.RunFrame();
    // The area runs from 70 to 70 + 2200 = 2270, so 2340 - 2270 = 70 is left on the right. The
    // right offset is negative because it points inwards from the right anchor.
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 70.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -70.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 5.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().y, -5.0f);

    rect.SetOffsetMin({0, 5});
    driver.RunFrame();
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 0.0f);  // same width: left alone
}

TEST_F(LayoutHelpersTest, AnOrderedCameraFollowsItsTargetsDepth) {
    auto& target = Create("Main").AddComponent<engine::Camera>();
    target.SetDepth(3);
    SceneObject& object = Create("Overlay");
    auto& own = object.AddComponent<engine::Camera>();
    object.AddComponent<CameraOrderer>().targetCamera = engine::Ref<engine::Camera>(target);
    driver.RunFrame();
    // The ordered camera sits one above its target: 3 + 1 = 4 here and -2 + 1 = -1 after the
    // change. The target is read again in the later frame, not just once at the start.
    EXPECT_EQ(own.Depth(), 4.0f);
    target.SetDepth(-2);
    driver.RunFrame();
    EXPECT_EQ(own.Depth(), -1.0f);
}

TEST_F(LayoutHelpersTest, APanelComesToTheFrontWheneverItIsEnabled) {
    SceneObject& parent = Create("Parent");
    SceneObject& panel = Create("Panel", &parent);
    panel.AddComponent<MoveToFrontPanel>();
    EXPECT_EQ(panel.SiblingIndex(), 0);
    // B and C are created after the panel and take places 1 and 2, which leaves the panel at 0.
    // Switching it off and on again then has to move it to 2, the last of three.
    Create("B", &parent);
    Create("C", &parent);
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(panel.SiblingIndex(), 2);
}

// The desktop run counts as Linux, so only the first case hides its object. The platform is set
// inside the template, and the instance is checked right after it is made, with no frame in
// between.
TEST_F(LayoutHelpersTest, APlatformDisablerHidesItsObjectOnlyOnItsPlatform) {
    for (auto [platform, active] :
         {std::pair{RuntimePlatform::Linux, false}, std::pair{RuntimePlatform::Android, true},
          std::pair{RuntimePlatform::WebGL, true}}) {
        // The platform's number in the path gives each case a template of its own, so no case can
        // pick up the template of another.
        const std::string path = "Prefabs/Test/Platform" + std::to_string(int(platform));
        auto& made = engine.Templates().Register(path, [platform](SceneObject& root) {
            root.AddComponent<PlatformDisablerController>().Platform = platform;
        });
        EXPECT_EQ(engine.GetScene().Instantiate(made).ActiveSelf(), active) << path;
    }
}

TEST_F(LayoutHelpersTest, TheSnookerPictureGoesOnTheSpriteRendererElseOnTheImage) {
    SceneObject& both = Create("Both");
    auto& renderer = both.AddComponent<engine::SpriteRenderer>();
    auto& bothImage = both.AddComponent<engine::Image>();
    SceneObject& imageOnly = Create("Image");
    auto& image = imageOnly.AddComponent<engine::Image>();
    // Both objects get the same swapper settings, so the different outcome comes only from the
    // presence of a sprite renderer. Where there is one, the image beside it stays empty.
    for (SceneObject* o : {&both, &imageOnly}) {
        auto& swapper = o->AddComponent<ApplicationTypeSpriteSwapper>();
        swapper.poolSprite = "Pool";
        swapper.snookerSprite = "Snooker";
    }
    driver.RunFrame();
    EXPECT_EQ(renderer.Sprite(), "Snooker");
    EXPECT_EQ(bothImage.Sprite(), "");
    EXPECT_EQ(image.Sprite(), "Snooker");
}

TEST_F(LayoutHelpersTest, AutoVisibilityCountsOnlyTheBottomCorners) {
    engine::Screen::Set(400, 300);
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>().Refresh();
    SceneObject& card = Create("Card", &canvas);
    engine::RectLayout& rect = card.AddRectLayout();
    // With the anchors and the pivot all at the bottom left, anchoredPosition is the card's
    // bottom-left corner and sizeDelta its size, so the far corner is at 10 + 20 = 30.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {10, 10};
    rect.sizeDelta = {20, 20};  // corners at y 10 and 30, x 10 and 30
    SceneObject& badge = Create("Badge", &canvas);
    auto& badgeImage = badge.AddComponent<engine::Image>();
    auto& visibility = card.AddComponent<AutoVisibility>();
    // The list takes a component, but what gets switched is the object that carries it, so the
    // checks read the badge's own active flag.
    visibility.ToDisable.emplace_back(badgeImage);

    struct Case {
        const char* what;
        engine::RectF area;
        bool visible;
    };
    // One bottom corner inside is enough. The area from y 20 holds the top corners at y 30 but not
    // the bottom ones at y 10, so it hides the badge. The area from x 25 misses the left corner at
    // 10 but holds the right one at 30. The results alternate, so the switch is tested in both
    // directions.
    for (const Case& c : {Case{"all inside", {0, 0, 100, 100}, true},
                          Case{"only the top corners", {0, 20, 100, 100}, false},
                          Case{"only the bottom-right corner", {25, 0, 100, 100}, true},
                          Case{"only the bottom-left corner", {0, 0, 20, 15}, true},
                          Case{"none", {200, 200, 10, 10}, false}}) {
        visibility.VisibleArea = c.area;
        driver.RunFrame();
        EXPECT_EQ(badge.ActiveSelf(), c.visible) << c.what;
        EXPECT_EQ(visibility.EnabledState, c.visible) << c.what;
    }
}

TEST_F(LayoutHelpersTest, LayersAreSetOnTheWholeTreeInactivePartsIncluded) {
    SceneObject& root = Create("Profile");
    SceneObject& hidden = Create("Hidden", &root);
    SceneObject& deep = Create("Deep", &hidden);
    // The middle object is switched off, so a walk that skipped inactive objects would miss both
    // it and the active child below it.
    hidden.SetActive(false);
    LayerHelper::SetLayerRecursively(root, 9);
    for (SceneObject* o : {&root, &hidden, &deep}) {
        EXPECT_EQ(o->Layer(), 9) << o->Name();
    }
}

TEST(Anchor, SetsBothAnchorsToTheChosenPoint) {
    struct Case {
        AnchorHorizontal h;
        AnchorVertical v;
        engine::Vector2 point;
    };
    for (const Case& c : {Case{AnchorHorizontal::RIGHT, AnchorVertical::TOP, {1, 1}},
                          Case{AnchorHorizontal::LEFT, AnchorVertical::BOTTOM, {0, 0}},
                          Case{AnchorHorizontal::CENTER, AnchorVertical::CENTER, {0.5f, 0.5f}}}) {
        engine::RectLayout rect;
        Anchor(c.h, c.v).ChangeAnchorInRectLayout(rect);
        EXPECT_EQ(rect.anchorMin, c.point);
        EXPECT_EQ(rect.anchorMax, c.point);
    }
}

// In the second case the horizontal value is valid and only the vertical one fails, which shows
// that nothing is written until both have been checked.
TEST(Anchor, AValueOutsideTheChoicesIsAnErrorThatChangesNothing) {
    struct Case {
        AnchorHorizontal h;
        AnchorVertical v;
        const char* message;
    };
    for (const Case& c :
         {Case{static_cast<AnchorHorizontal>(3), AnchorVertical::TOP, "Unexpected anchor: 3"},
          Case{AnchorHorizontal::LEFT, static_cast<AnchorVertical>(-1), "Unexpected anchor: -1"},
          // The horizontal value is checked first.
          Case{static_cast<AnchorHorizontal>(7), static_cast<AnchorVertical>(9),
               "Unexpected anchor: 7"}}) {
        engine::RectLayout rect;
        try {
            Anchor(c.h, c.v).ChangeAnchorInRectLayout(rect);
            // Reached only when no exception came. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(rect.anchorMin, engine::RectLayout{}.anchorMin);
    }
}

}  // namespace
}  // namespace baize::shell
