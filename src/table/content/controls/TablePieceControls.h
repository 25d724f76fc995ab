#pragma once

namespace baize::engine {
class Collider2D;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

class AimingController;
class GhostBallView;
class RullerView;

// The authored shot controls of a table piece: the aiming controllers on its aim area and the
// aiming graphics (ghost ball, aim-assist lines, ruler) under the piece. Sizes are in scene
// units: the playing area is 14 long, a pool ball about 0.4 across.
class TablePieceControls {
public:
    // Thickness of the aim lines and the ruler.
    static constexpr float kLineThickness = 0.05f;
    // Width of a bar's end pieces.
    static constexpr float kLineEnd = 0.05f;
    // Longest aim-assist line, times the cue's ruler length.
    static constexpr float kMaxLineWidth = 2.0f;

    // The aiming and precise-aiming controllers on the aim area (its box collider is the aim
    // area), linked to the table bounds and the ball container; the aiming controller is bound
    // in the table context.
    static AimingController& AddAimingControls(engine::SceneObject& aimArea,
                                               engine::Collider2D& tableBounds,
                                               engine::SceneObject& ballsContainer);

    // "AimingGraphics" under the table piece: the ghost ball, the three aim-assist lines and
    // the ruler, half transparent while two fingers aim.
    static engine::SceneObject& BuildAimingGraphics(engine::SceneObject& tablePiece);

    // The ghost ball: a unit-diameter circle sized to the cue ball, its plain and laser-sight
    // pictures and the wrong-ball marker. Bound in the table context.
    static GhostBallView& BuildGhostBall(engine::SceneObject& parent);
    // The lines after a ball contact (cue ball and object ball) and after a cushion contact,
    // each in a plain and a laser-sight variant.
    static void BuildAimLines(engine::SceneObject& parent);
    // The ruler from the cue ball to the ghost ball, plain and laser-sight.
    static RullerView& BuildRuler(engine::SceneObject& parent);

    // The lowest allowed strike point, on the cue ball's template.
    static void AddMinHitY(engine::SceneObject& cueBall);
};

}  // namespace baize::table
