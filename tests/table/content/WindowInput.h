#pragma once

#include <functional>
#include <vector>

#include "engine/render/InputEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TableScenePieces.h"

namespace baize::table::support {

// Drives a practice table as the application drives it, in a window of its own size: window
// input through the event system, then the frame.
class WindowInput {
public:
    WindowInput(PracticeFixture& practice, int width, int height)
        : practice_(practice), width_(width), height_(height) {}

    void Frame(const std::vector<engine::InputEvent>& events = {}) {
        engine::Screen::Set(width_, height_);
        engine::Input::BeginFrame(events, height_);
        engine::Physics2D::SyncTransforms();
        if (engine::EventSystem* system = engine::EventSystem::Current()) {
            system->Process(events, height_);
        } else {
            engine::UiFrame::Refresh(practice_.root.engine.GetScene());
        }
        practice_.driver.RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Frames until the condition holds, at most `maxFrames`; whether it holds then.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            Frame();
        }
        return condition();
    }
    static engine::InputEvent Pointer(engine::InputEventType type, engine::Vec2 window) {
        engine::InputEvent e;
        e.type = type;
        e.position = window;
        e.button = type == engine::InputEventType::PointerMove ? 0 : 1;
        return e;
    }
    // Window pixels (top-left origin) of a world point, through the table camera.
    engine::Vec2 WindowOf(engine::Vector3 world) {
        auto* camera =
            practice_.Named(TableScenePieces::kMainCamera)->GetComponent<engine::Camera>();
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(height_) - s.y};
    }

private:
    PracticeFixture& practice_;
    int width_;
    int height_;
};

}  // namespace baize::table::support
