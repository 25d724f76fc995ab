#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The rules pieces of the online table: the notice panel, the nomination row, the pocket
// markers, the balls-left bars and the chat.
class RulesContent {
public:
    static void Register(engine::TemplateRegistry& templates);
    // Under the online scene's root and its main canvas; the templates must be registered.
    static void AddRulesContent(engine::SceneObject& scene, engine::SceneObject& canvas,
                                const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
