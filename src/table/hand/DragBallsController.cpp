/*
 * Lets the pointer carry one ball at a time. OnStart hooks up the balls' InputControllers through
 * Follow; a press leads to OnPressed, Update then moves the ball, and a release or a cleared
 * IsBallBeingDragged leads to EndDrag. draggedBall is the state they share: while it is set no
 * other ball can be picked up. BallMoveStart and BallMoveStop tell the rest of the table when a
 * drag begins and ends.
 */
#include "table/hand/DragBallsController.h"

#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/hand/InputController.h"
#include "table/models/DragModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void DragBallsController::Inject(inject::Injector& injector) {
    AllBalls = injector.Get<BallsCollection>(BallsCollection::kName);
    DragModel = injector.Get<table::DragModel>();
    BallMoveStart = injector.Get<BallMoveStartSignal>();
    BallMoveStop = injector.Get<BallMoveStopSignal>();
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

void DragBallsController::SetDraggedBall(BallController* ball) {
    // The old ball is let go before the new one is taken, because this branch clears
    // beforeDragPosition and would otherwise wipe the value stored below. Passing null only lets
    // go.
    if (BallController* held = draggedBall.Get()) {
        held->SetEnabled(true);
        beforeDragPosition = {};
    }
    draggedBall = engine::Ref<BallController>(ball);
    if (ball) {
        ball->SetEnabled(false);
        beforeDragPosition = ball->Object().LocalPosition();
    }
}

void DragBallsController::OnStart() {
    engine::SceneObject* cameraObject = CameraObject.Get();
    camera = engine::Ref<engine::Camera>(cameraObject ? cameraObject->GetComponent<engine::Camera>()
                                                      : nullptr);
    if (AllBalls) {
        for (BallController* view : AllBalls->Balls()) {
            Follow(*view);
        }
        *connections_ += AllBalls->BallAdded.Subscribe([this](BallController& v) { Follow(v); });
        *connections_ +=
            AllBalls->BallRemoved.Subscribe([this](BallController& v) { Unfollow(v); });
    }
    if (DragModel) {
        *connections_ += DragModel->IsBallBeingDragged.ValueChanged.Subscribe([this] {
            // Ends the drag when something else clears the flag. EndDrag empties draggedBall
            // before it dispatches BallMoveStop, so a listener that clears the flag then re-enters
            // EndDrag and finds nothing to do.
            if (!DragModel->IsBallBeingDragged.Value()) {
                EndDrag();
            }
        });
    }
}

void DragBallsController::OnEnd() {
    connections_->Clear();
    followed_->clear();
}

void DragBallsController::Follow(BallController& view) {
    auto* input = view.Object().GetComponent<InputController>();
    // A ball without an InputController cannot be dragged. The lookup keeps a ball from being
    // subscribed twice, which would run each handler twice per press.
    if (!input || followed_->count(&view) != 0) {
        return;
    }
    // Connections are kept per ball, so Unfollow can drop one ball's set and leave the others in
    // place.
    engine::ConnectionSet& set = (*followed_)[&view];
    set += input->Pressed.Subscribe([this](InputController& i) { OnPressed(i); });
    set += input->Released.Subscribe([this](InputController&) { EndDrag(); });
    set += input->ReleasedOutside.Subscribe([this](InputController&) { EndDrag(); });
}

void DragBallsController::Unfollow(BallController& view) {
    followed_->erase(&view);
}

void DragBallsController::OnPressed(InputController& input) {
    auto* ball = input.Object().GetComponent<BallController>();
    // The ball needs a model, dragging must be allowed both in general and for this ball, and no
    // other ball may be held.
    if (!ball || !ball->Model() || !DragModel || !DragModel->CanDrag.Value() ||
        !DragModel->CanBallBeDragged(*ball->Model()) || draggedBall) {
        return;
    }
    // Taken before the signal goes out, so listeners already find the ball in DraggedBall().
    SetDraggedBall(ball);
    if (BallMoveStart) {
        BallMoveStart->Dispatch(engine::Ref<BallController>(ball));
    }
}

void DragBallsController::Update() {
    BallController* ball = draggedBall.Get();
    engine::Camera* cam = camera.Get();
    if (!ball || !cam || !DragModel) {
        return;
    }
    IDragArea* area = DragModel->GetDragArea().Get();
    if (!area) {
        return;
    }
    const engine::Vector2 pointer = cam->ScreenToWorld2D(engine::Input::MousePosition());
    engine::Vector3 target{pointer.x, pointer.y, kDragZ};
    // Outside the area only x and y are replaced by the nearest position the area offers; z stays
    // at kDragZ so the ball keeps its height while held.
    if (!area->IsWithinDropableArea(target)) {
        const engine::Vector3 edge =
            area->GetMinimumValidPosition(ball->Object().Position(), target);
        target.x = edge.x;
        target.y = edge.y;
    }
    ball->Object().SetPosition(target);
    // The object follows the pointer even across other balls, but its position is passed on only
    // where the ball could be dropped.
    if (IsProperPosition(*ball)) {
        ball->SetViewPosition();
    }
}

bool DragBallsController::IsProperPosition(BallController& ball) const {
    engine::SceneObject& object = ball.Object();
    const engine::Vector3 at = object.Position();
    auto* circle = object.GetComponent<engine::CircleCollider2D>();
    auto world = engine::Physics2D::World();
    if (circle && world) {
        // Update has just moved the object, so the colliders must catch up before the query or it
        // would test old places.
        engine::Physics2D::SyncTransforms();
        // The collider radius is in local units: 0.5 on an object scaled by 2 gives a query radius
        // of 1. Only the x scale is read, so the scale is taken as uniform.
        const float radius = circle->Radius() * object.LossyScale().x;
        for (engine::ColliderId id : world->OverlapCircleAll({at.x, at.y}, radius)) {
            engine::Collider2D* other = engine::Physics2D::ColliderOf(id);
            // The ball's own collider is skipped, and overlaps with objects that are not balls do
            // not count.
            if (other && &other->Object() != &object &&
                other->Object().GetComponent<BallController>()) {
                return false;
            }
        }
    }
    // Without a model or an area no position is proper, so EndDrag puts the ball back where it
    // was.
    IDragArea* area = DragModel ? DragModel->GetDragArea().Get() : nullptr;
    return area && area->IsWithinDropableArea(at);
}

void DragBallsController::EndDrag() {
    BallController* ball = draggedBall.Get();
    // Nothing is held, or the held ball no longer exists; the reset clears a reference that may
    // have gone stale.
    if (!ball) {
        draggedBall.Reset();
        return;
    }
    engine::SceneObject& object = ball->Object();
    // A valid drop keeps x and y and only lowers z from the drag height to the ball's own depth.
    // Otherwise the ball returns to the place remembered at pick-up.
    if (IsProperPosition(*ball)) {
        engine::Vector3 local = object.LocalPosition();
        local.z = ball->OverTableZ();
        object.SetLocalPosition(local);
    } else {
        object.SetLocalPosition(beforeDragPosition);
    }
    // Must come before SetDraggedBall(nullptr), so the final place is passed on before the view is
    // switched on again. The restore above also needs beforeDragPosition, which that call clears.
    ball->SetViewPosition();
    SetDraggedBall(nullptr);
    if (BallMoveStop) {
        BallMoveStop->Dispatch(engine::Ref<BallController>(ball));
    }
}

}  // namespace baize::table
