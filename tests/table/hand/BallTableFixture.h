#pragma once

// A practice table with a camera (60 pixels a unit, origin at the centre), a ball container at
// the origin and ball views built as the ball templates build them: the view, its turning child,
// a circle collider and the pointer handler.

#include <memory>
#include <string>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/world/Collider2D.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/controls/ControlsFixture.h"
#include "table/hand/InputController.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table::testing {

class BallTableFixture : public controls::ControlsFixture {
protected:
    static constexpr float kRadius = 0.25f;

    // Ball i of the library at (x, y); the views are made later by AddBall.
    void SetUpBalls(const std::vector<engine::Vector2>& places) {
        root.physics->SetBallCount(static_cast<int>(places.size()));
        for (size_t i = 0; i < places.size(); ++i) {
            root.physics->At(static_cast<int>(i)).x = places[i].x;
            root.physics->At(static_cast<int>(i)).y = places[i].y;
        }
        physics = Get<PhysicsEngine>();
        physics->InitializeTable();
        collection = Get<BallsCollection>(BallsCollection::kName);
        container = &Create("BallsContainer");
    }

    BallController& AddBall(int id, bool withInput = true) {
        engine::SceneObject& ball = Create("Ball" + std::to_string(id), container);
        engine::SceneObject& rotated = Create("toRotate", &ball);
        auto& circle = ball.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(kRadius);
        if (withInput) {
            auto& input = Add<InputController>(ball);
            input.myCollider = engine::Ref<engine::Collider2D>(circle);
            input.StartAfterPool();
        }
        auto& view = Add<BallController>(ball);
        view.toRotate = engine::Ref<engine::SceneObject>(rotated);
        view.SetModel(physics->Balls.at(static_cast<size_t>(id)));
        collection->AddBall(view);
        return view;
    }

    engine::InputEvent Press(float x, float y) const {
        return Mouse(engine::InputEventType::PointerDown, x, y);
    }
    engine::InputEvent Move(float x, float y) const {
        return Mouse(engine::InputEventType::PointerMove, x, y);
    }
    engine::InputEvent Lift(float x, float y) const {
        return Mouse(engine::InputEventType::PointerUp, x, y);
    }

    std::shared_ptr<PhysicsEngine> physics;
    std::shared_ptr<BallsCollection> collection;
    engine::SceneObject* container = nullptr;
    // Test listeners, dropped with the fixture.
    engine::ConnectionSet listeners;
};

}  // namespace baize::table::testing
