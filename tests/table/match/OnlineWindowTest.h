#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics2d/QueryWorld.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "inject/Injector.h"
#include "support/PeerProcess.h"
#include "table/match/MatchFixture.h"

namespace baize::table::testing {

// One online table against the reference server, in a window of the given size, on a physics
// world of its own; window input goes in with each frame.
class OnlineWindowTest : public ::testing::Test {
protected:
    OnlineWindowTest(int width, int height) : height_(height) {
        engine::Screen::Set(width, height);
        engine::Physics2D::SetWorld(world);
        engine::Input::Reset();
    }
    ~OnlineWindowTest() override {
        a.reset();
        engine::Physics2D::SetWorld(nullptr);
        engine::Input::Reset();
    }

    // The table's "Main Camera", 10 in front of the open table, as its pieces look it up.
    void AddMainCamera() {
        auto& cameraObject =
            a->root.engine.GetScene().CreateObject("Main Camera", &a->view->Object());
        cameraObject.SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        a->Injector().BindValue<engine::SceneObject>(cameraObject, inject::Scope::Local,
                                                     "Main Camera");
    }

    void Frame(const std::vector<engine::InputEvent>& events = {}) {
        engine::Input::BeginFrame(events, height_);
        a->Frame();
    }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    std::unique_ptr<baize::testing::PeerProcess> peer;
    std::unique_ptr<OnlineTable> a;
    engine::Camera* camera = nullptr;

private:
    int height_;
};

}  // namespace baize::table::testing
