#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The practice table's scene template: the practice context, its initializer and the way back
// to the lobby on the root; children spawn in this order: "Main Camera", "Light", the table
// piece of the game, "Cue" and "MainCanvas" (see TableScenePieces).
class SingleplayerTableScene {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Singleplayer/SingleplayerTableScene";

    static void Register(engine::TemplateRegistry& templates);
    static void Build(engine::SceneObject& root, const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
