/*
 * Checks that a capture keeps its own picture of what cameras drew. The fixture builds a lobby
 * canvas drawn by a camera, plus a full-screen raw image in the overlay. Capture and raw image
 * meet through the texture name "Lobby Still", so the two strings must stay equal. The tests count
 * sprites by name in draw lists, taken either from the capture itself or from a new frame of the
 * shared drawer.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CameraCapture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/world/Camera.h"

namespace baize::engine {
namespace {

int CountSprite(const DrawList& list, const std::string& name) {
    int n = 0;
    for (const DrawCommand& c : list.Commands()) {
        // The variant yields null for other kinds of command, so the pointer is tested before the
        // name is read.
        if (auto* s = std::get_if<SpriteCommand>(&c.data); s && s->sprite.sprite == name) {
            ++n;
        }
    }
    return n;
}

// A lobby-like screen: a camera that draws a canvas with one panel, and an overlay raw image
// that can show a capture.
class CameraCaptureTest : public UiFixture {
protected:
    CameraCaptureTest() {
        SceneObject& cameraObject = engine.GetScene().CreateObject("Lobby Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetDepth(2.0f);
        lobby = &engine.GetScene().CreateObject("Lobby Canvas");
        auto& lobbyCanvas = lobby->AddComponent<Canvas>();
        lobbyCanvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        lobbyCanvas.SetWorldCamera(camera);
        lobbyCanvas.Refresh();
        panel = &Rect(*lobby, "Panel", 0, 0, 100, 100).AddComponent<Image>();
        panel->SetSprite("Lobby Panel");
        still = &Rect(Root(), "Still", 0, 0, kWidth, kHeight).AddComponent<RawImage>();
        still->SetTexture("Lobby Still");
        capture = &engine.GetScene().CreateObject("Capture").AddComponent<CameraCapture>();
    }

    // The drawer is a member, so its render targets can still be looked up after the returned list
    // is gone.
    DrawList Frame() {
        DrawList list;
        drawer.Draw(engine.GetScene(), list, kWidth, kHeight);
        return list;
    }

    Camera* camera = nullptr;
    SceneObject* lobby = nullptr;
    Image* panel = nullptr;
    RawImage* still = nullptr;
    CameraCapture* capture = nullptr;
    SceneDrawer drawer;
};

TEST_F(CameraCaptureTest, KeepsThePictureAfterTheCapturedContentHasGone) {
    EXPECT_EQ(CountSprite(Frame(), "Lobby Panel"), 1);  // the live canvas only

    capture->Capture("Lobby Still", kWidth, kHeight, {camera});
    EXPECT_FALSE(camera->TargetTexture().has_value());  // drawn once, still drawing on screen
    EXPECT_EQ(capture->Picture().width, kWidth);
    EXPECT_EQ(CountSprite(capture->Picture().list, "Lobby Panel"), 1);

    lobby->SetActive(false);
    // Both the hidden canvas and the new sprite name rule out a live redraw: the old name can now
    // come only from the stored commands.
    panel->SetSprite("Changed Panel");
    const DrawList shown = Frame();
    EXPECT_EQ(CountSprite(shown, "Lobby Panel"), 1);  // through the raw image
    EXPECT_EQ(CountSprite(shown, "Changed Panel"), 0);
    ASSERT_EQ(drawer.RenderTargets().count("Lobby Still"), 1u);

    capture->Object().SetActive(false);
    EXPECT_EQ(CountSprite(Frame(), "Lobby Panel"), 0);
    EXPECT_EQ(drawer.RenderTargets().count("Lobby Still"), 0u);
}

TEST_F(CameraCaptureTest, CamerasDrawInTheOrderGivenAndACopyStartsEmpty) {
    SceneObject& backObject = engine.GetScene().CreateObject("Back Camera");
    auto& back = backObject.AddComponent<Camera>();
    // An empty mask leaves this camera no layer to draw, which makes its clear easy to tell apart.
    back.SetCullingMask(0);
    // The null entry stands for a missing camera and must not stop the cameras around it from
    // being drawn.
    capture->Capture("Lobby Still", 64, 32, {&back, nullptr, camera});
    const auto& commands = capture->Picture().list.Commands();
    ASSERT_FALSE(commands.empty());
    // The back camera's clear comes first and fills the whole picture.
    auto* fill = std::get_if<FillRectCommand>(&commands.front().data);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->rect, (RectF{0, 0, 64, 32}));
    EXPECT_EQ(fill->color, back.BackgroundColor());

    auto copy = capture->Clone();
    EXPECT_FALSE(static_cast<CameraCapture&>(*copy).HasPicture());
}

}  // namespace
}  // namespace baize::engine
