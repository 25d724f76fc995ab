#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The table chat's pieces, built in code: the button, the panel of canned messages and a
// bubble for an avatar.
class ChatContent {
public:
    static constexpr const char* kMessageButton =
        "Prefabs/Table/Multiplayer/Chat/SelectMessageButton";
    static constexpr const char* kClipMaterial = "ChatClip";

    static void Register(engine::TemplateRegistry& templates);
    static void BuildMessageButton(engine::SceneObject& root);

    static engine::SceneObject& AddChatButton(engine::SceneObject& canvas);
    // The templates must be registered.
    static engine::SceneObject& AddMessagePanel(engine::SceneObject& canvas,
                                                const engine::TemplateRegistry& templates);
    // A bubble beside the avatar object (which hands its player model to the bubble).
    static engine::SceneObject& AddChatBubble(engine::SceneObject& avatar);
};

}  // namespace baize::table
