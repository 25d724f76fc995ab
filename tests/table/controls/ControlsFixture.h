/*
 * Lets a test speak in world units: Mouse and Finger turn a world point into window pixels, and
 * Frame hands the events to the input and runs the engine for one step. The constructor sets up
 * the screen, the query world, the input, the table and the camera before a derived fixture adds
 * its objects. Create and Add put those objects under the table and inject them from its context,
 * and Get reads the shared models from the same place.
 */
#pragma once

// A practice table context with a camera, the query world and helpers to feed the pointer, for
// the shot controls.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../TableTestSupport.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "inject/Injector.h"

namespace baize::table::controls {

class ControlsFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;  // 60 pixels a world unit
    static constexpr double kFrame = 1.0 / 60.0;

    ControlsFixture() {
        engine::Screen::Set(kWidth, kHeight);
        // The query world and the input are global, so each test starts with its own world and a
        // clean input, and the destructor puts both back.
        engine::Physics2D::SetWorld(world);
        engine::Input::Reset();
        view = &root.OpenTable(core::RealGameTypes::Billiard8);
        injector = &support::TableRoot::TableInjector(*view);
        if (!injector->HasBinding<common::RaycastedObjectsModel>()) {
            injector->BindSingleton<common::RaycastedObjectsModel>();
        }
        cameraObject = &Create("Main Camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<engine::Camera>();
        // Half the visible height: 10 units fill the 600 pixels, which gives the 60 pixels a unit.
        camera->SetOrthographicSize(5);
        injector->BindValue<engine::SceneObject>(*cameraObject, inject::Scope::Local,
                                                 "Main Camera");
    }
    ~ControlsFixture() override {
        // The objects go first, while the query world is still set for whatever their colliders do
        // on removal.
        root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
        engine::Input::Reset();
    }

    template <class T>
    std::shared_ptr<T> Get(std::string_view name = {}) {
        return injector->Get<T>(name);
    }

    // An object inside the table context.
    engine::SceneObject& Create(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = root.engine.GetScene().CreateObject(name);
        object.SetParent(parent ? parent : &view->Object(), false);
        return object;
    }
    // A component injected from the table context.
    template <class T>
    T& Add(engine::SceneObject& object) {
        T& component = object.AddComponent<T>();
        component.InjectWith(*injector);
        return component;
    }

    // Window pixels of a world point.
    engine::Vec2 Window(float x, float y) const {
        // Screen y counts up from the bottom and window y down from the top. World (4, 3) is 240
        // pixels right of the centre and 180 above it: screen (640, 480), window (640, 120).
        const engine::Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return {s.x, static_cast<float>(kHeight) - s.y};
    }
    engine::InputEvent Mouse(engine::InputEventType type, float x, float y) const {
        engine::InputEvent e;
        e.type = type;
        e.position = Window(x, y);
        // A move carries no button; a press and a release carry button 1.
        e.button = type == engine::InputEventType::PointerMove ? 0 : 1;
        return e;
    }
    engine::InputEvent Finger(engine::InputEventType type, int finger, float x, float y) const {
        engine::InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = Window(x, y);
        return e;
    }
    void Frame(const std::vector<engine::InputEvent>& events = {}, double seconds = kFrame) {
        // The events must be in before the engine runs, so that components see them in this same
        // frame. An empty list still begins a new input frame.
        engine::Input::BeginFrame(events, kHeight);
        root.engine.RunFrame(seconds);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    support::TableRoot root;
    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    TableContextView* view = nullptr;
    inject::Injector* injector = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace baize::table::controls
