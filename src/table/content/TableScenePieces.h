#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The children every table scene shares, each built under `root` and bound by its name in the
// table context when the scene binds its instances.
class TableScenePieces {
public:
    static constexpr const char* kMainCamera = "Main Camera";
    static constexpr const char* kLight = "Light";
    static constexpr const char* kTable = "Table";
    static constexpr const char* kCue = "Cue";
    static constexpr const char* kCuePivot = "Pivot";
    static constexpr const char* kCueYPivot = "YPivot";
    static constexpr const char* kCueGraphics = "Graphics";
    static constexpr const char* kMainCanvas = "MainCanvas";
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    // Where the cue waits off the table, and the light above the table.
    static constexpr float kCueRestY = -12.0f;
    static constexpr float kLightX = -4.0f;
    static constexpr float kLightY = 5.0f;
    static constexpr float kLightZ = -8.0f;

    // The orthographic table camera (tagged "MainCamera"), sized to the screen's aspect.
    static engine::SceneObject& BuildMainCamera(engine::SceneObject& root);
    // The light the balls' shadows fall away from.
    static engine::SceneObject& BuildLight(engine::SceneObject& root);
    // The placeholder that spawns the game's table piece (see TableContent).
    static engine::SceneObject& BuildTablePlaceholder(engine::SceneObject& root,
                                                      const engine::TemplateRegistry& templates);
    // The player's cue: it turns to the aim, its pivot moves back with the force and its y pivot
    // with the spin; the cue changer puts the cue's picture (with its shadow) in "Graphics".
    static engine::SceneObject& BuildCue(engine::SceneObject& root);
    // The screen-space canvas (reference 1920 x 1080) the shot controls are built under.
    static engine::SceneObject& BuildMainCanvas(engine::SceneObject& root);
};

}  // namespace baize::table
