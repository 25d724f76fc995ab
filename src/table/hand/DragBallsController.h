#pragma once

#include <map>
#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class Camera;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

class BallController;
class BallMoveStartSignal;
class BallMoveStopSignal;
class BallsCollection;
class DragModel;
class InputController;

// Ball in hand: picks a ball up on a press, keeps it inside the drag area while the pointer
// moves, writes only free positions into the physics and drops it on release.
class DragBallsController
    : public engine::Cloneable<DragBallsController, common::InjectedBehaviour> {
public:
    // Scene depth of a held ball, over everything on the table.
    static constexpr float kDragZ = 2.0f;

    DragBallsController() = default;
    DragBallsController(const DragBallsController& other) : Cloneable(other) {}

    std::shared_ptr<BallsCollection> AllBalls;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<BallMoveStartSignal> BallMoveStart;
    std::shared_ptr<BallMoveStopSignal> BallMoveStop;
    engine::Ref<engine::SceneObject> CameraObject;

    void Inject(inject::Injector& injector) override;

    BallController* DraggedBall() const { return draggedBall.Get(); }
    // The held view is switched on again; a new one is switched off (the physics no longer
    // moves it) and its local position remembered.
    void SetDraggedBall(BallController* ball);
    engine::Vector3 BeforeDragPosition() const { return beforeDragPosition; }

    // No other ball under the held ball's circle, and the ball inside the current area.
    bool IsProperPosition(BallController& ball) const;

protected:
    void OnStart() override;
    void OnEnd() override;
    void Update() override;

private:
    void Follow(BallController& view);
    void Unfollow(BallController& view);
    void OnPressed(InputController& input);
    void EndDrag();

    engine::Ref<engine::Camera> camera;
    engine::Vector3 beforeDragPosition;
    engine::Ref<BallController> draggedBall;
    engine::NotCloned<std::map<const BallController*, engine::ConnectionSet>> followed_;
    engine::NotCloned<engine::ConnectionSet> connections_;
};

}  // namespace baize::table
