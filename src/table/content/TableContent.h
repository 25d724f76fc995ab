#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The table templates every table scene shares: the three table pieces, the balls and the cues.
class TableContent {
public:
    static constexpr const char* kPoolTable = "Prefabs/Table/Shared/Tables/PoolTable";
    static constexpr const char* kSnookerTable = "Prefabs/Table/Shared/Tables/SnookerTable";
    static constexpr const char* kSnookerExpertTable =
        "Prefabs/Table/Shared/Tables/SnookerExpertTable";
    static constexpr const char* kBall = "Prefabs/Table/Shared/Ball";
    static constexpr const char* kCueBall = "Prefabs/Table/Shared/CueBall";
    // Children of a ball template.
    static constexpr const char* kToRotate = "toRotate";
    static constexpr const char* kProjector = "Projector";
    // Ball shadows: darker, and a little larger than the ball.
    static constexpr float kShadowSize = 1.1f;
    static constexpr float kShadowAlpha = 0.35f;

    static void Register(engine::TemplateRegistry& templates);

    // A ball of diameter 1 (the spawner scales it to the library's size): its view, collider,
    // rolling surface and shadow. The cue ball adds its marker.
    static void BuildBall(engine::SceneObject& root, bool cueBall);
};

}  // namespace baize::table
