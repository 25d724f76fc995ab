#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The ball overlays the ball dressings request by path (the snooker nomination view, the 8-ball
// mark, the tutorial pulse) and the tutorial's wave, drawn procedurally.
class SelectionTemplates {
public:
    static constexpr const char* kSelectBallView = "Prefabs/Table/Shared/SelectBallView";
    static constexpr const char* kEightBallSelectBallView =
        "Prefabs/Table/Shared/EightBallSelectBallView";
    static constexpr const char* kPulsingBallHighlight =
        "Prefabs/Table/Shared/PulsingBallHighlight";
    static constexpr const char* kRadialWave = "Prefabs/Table/Tutorial/RadialWave";

    static void Register(engine::TemplateRegistry& templates);

    static void BuildSelectBallView(engine::SceneObject& root);
    static void BuildEightBallSelectBallView(engine::SceneObject& root);
    static void BuildPulsingBallHighlight(engine::SceneObject& root);
    static void BuildRadialWave(engine::SceneObject& root);
};

}  // namespace baize::table
