#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The templates the shot controls instantiate: a strength-meter segment, the practice
// aim-assist switch and the big spin window.
class ShotControlTemplates {
public:
    static constexpr const char* kSegment = "Prefabs/Table/Shared/StrengthMetterPart";
    static constexpr const char* kPracticeAimSwitch =
        "Prefabs/Table/Singleplayer/PracticeAimSwitch";
    static constexpr float kBigSpinSize = 420.0f;

    static void Register(engine::TemplateRegistry& registry);

    // The spin controls inside a square of `size`: the ball with its touch area, the chosen and
    // the used point, the lowest-point line, the allowed circle, and to its left the side view
    // of the cue with the elevation drag area. Returns the touch area.
    static engine::SceneObject& BuildSpinControls(engine::SceneObject& parent, float size);
};

}  // namespace baize::table
