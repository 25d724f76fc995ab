#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The cue pictures the cue factory instantiates. A cue lies along -x with its tip at the origin,
// in scene units (a pool ball is about 0.4 across).
class CueTemplates {
public:
    static constexpr float kLength = 9.0f;
    static constexpr float kThickness = 0.16f;
    // Pieces the levelled cue shows, one more per level.
    static constexpr int kLevelPieces = 4;
    static constexpr int kCueOrder = 30;
    static constexpr float kShadowAlpha = 0.3f;

    static void Register(engine::TemplateRegistry& templates);
    static void BuildSimpleCue(engine::SceneObject& root);
    static void BuildFourSeasonsCue(engine::SceneObject& root);
};

}  // namespace baize::table
