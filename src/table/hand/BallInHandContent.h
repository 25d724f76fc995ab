#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class DragBallsController;
class InputController;

// The ball-in-hand pieces of the table content, each added by one call from the template that
// holds it.
class BallInHandContent {
public:
    static constexpr const char* kRing = "DragIndicator";
    static constexpr const char* kArrow = "DragArrow";
    static constexpr const char* kController = "DragBalls";

    // The pointer handler on a ball or cue-ball template, on the ball's circle collider (one of
    // radius 0.5, the ball's size, is added when the template has none).
    static InputController& AddBallPointer(engine::SceneObject& ball);
    // The ring and the rising arrow under the cue ball that say it may be moved.
    static void AddDragIndicators(engine::SceneObject& cueBall);
    // The drag on the table scene.
    static DragBallsController& AddDragController(engine::SceneObject& table);
};

}  // namespace baize::table
