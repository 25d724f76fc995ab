#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The object templates of the online table.
class MultiplayerTableTemplates {
public:
    // The screen the lobby opens for a match: the table's context, its server link's controller
    // and the screen's slide. The table itself is built under it on the server's first layout.
    static constexpr const char* kConnection =
        "Prefabs/Table/Multiplayer/MultiplayerTableConnection";
    // The table built on the first layout: the shared table pieces, both players' cues, the
    // aim and cue-ball streams, and the online table's own controls.
    static constexpr const char* kScene = "Prefabs/Table/Multiplayer/MultiplayerTableScene";
    // The stake display the scene spawns (not on a friend match).
    static constexpr const char* kStake = "Prefabs/Table/Multiplayer/TableStake";
    static constexpr const char* kSecondCue = "SecondCue";
    static constexpr const char* kStakeSpawner = "Stake";
    static constexpr const char* kPowerUpPanel = "PowerUps";
    static constexpr const char* kDebugDrag = "DebugDrag";

    // Call after the shared table templates are registered.
    static void Register(engine::TemplateRegistry& templates);
    static void BuildScene(engine::SceneObject& root, const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
