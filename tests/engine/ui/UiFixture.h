/*
 * Gives the UI tests a running engine, a canvas to put widgets on and a way to feed them pointer
 * input. Tests build rectangles below Root(), then send events with Feed or Click, which pass them
 * through Input and the event system as one frame each. Tests speak in screen points with y up; At
 * turns them into window events with y down.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Screen.h"

namespace baize::engine {

// An engine with an event system and one overlay canvas of 400 x 300 screen pixels.
class UiFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    // Screen and Input keep their state outside the fixture, so both are set anew for each test.
    // The screen size must be in place before the canvas is refreshed.
    UiFixture() {
        Screen::Set(kWidth, kHeight);
        Input::Reset();
        events = &engine.GetScene().CreateObject("EventSystem").AddComponent<EventSystem>();
        SceneObject& root = engine.GetScene().CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<GraphicRaycaster>();
        canvas->Refresh();
    }

    // A child with a rectangle: lower-left corner (x, y) in its parent, size w x h.
    static SceneObject& Rect(SceneObject& parent, const std::string& name, float x, float y,
                             float w, float h) {
        SceneObject& o = parent.GetScene().CreateObject(name, &parent);
        RectLayout& l = o.AddRectLayout();
        l.anchorMin = l.anchorMax = {0.0f, 0.0f};
        l.pivot = {0.0f, 0.0f};
        l.anchoredPosition = {x, y};
        l.sizeDelta = {w, h};
        return o;
    }

    Button& AddButton(SceneObject& parent, const std::string& name, float x, float y, float w,
                      float h) {
        SceneObject& o = Rect(parent, name, x, y, w, h);
        auto& image = o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        button.SetTargetGraphic(&image);
        return button;
    }

    // Screen points have their origin at the bottom-left; window events at the top-left.
    static InputEvent At(InputEventType type, float x, float y) {
        InputEvent e;
        e.type = type;
        // For example, y = 10 becomes 290 in a window 300 high.
        e.position = {x, static_cast<float>(kHeight) - y};
        e.button = type == InputEventType::PointerMove ? 0 : 1;
        return e;
    }

    // Input takes in the frame before the event system handles it, so handlers that query Input
    // see this frame's state. Both receive the height used by At.
    void Feed(const std::vector<InputEvent>& frame) {
        Input::BeginFrame(frame, kHeight);
        events->Process(frame, kHeight);
    }
    // Press and release arrive in separate frames.
    void Click(float x, float y) {
        Feed({At(InputEventType::PointerDown, x, y)});
        Feed({At(InputEventType::PointerUp, x, y)});
    }

    SceneObject& Root() { return canvas->Object(); }

    Engine engine;
    // Both pointers refer to components in the engine's scene, which owns them.
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace baize::engine
