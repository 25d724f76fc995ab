#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The notice panel's contents, built in code, and the panel itself for a table's canvas.
class NoticeTemplates {
public:
    static constexpr const char* kSimple =
        "Prefabs/Table/Multiplayer/Notifications/SimpleNotification";
    static constexpr const char* kTwoText =
        "Prefabs/Table/Multiplayer/Notifications/TwoTextNotification";
    static constexpr const char* kDynamic =
        "Prefabs/Table/Multiplayer/Notifications/DynamicNotification";
    static constexpr const char* kColourChoice =
        "Prefabs/Table/Multiplayer/Notifications/BlackBallColorNotification";
    static constexpr const char* kPushout =
        "Prefabs/Table/Multiplayer/Notifications/PushoutNotification";
    static constexpr const char* kAfterPushout =
        "Prefabs/Table/Multiplayer/Notifications/AfterPushoutNotification";
    static constexpr const char* kMakeAnswer = "Prefabs/Table/Multiplayer/Notifications/MakeAnswer";
    // Seconds of a prompt's timed default.
    static constexpr float kPromptSeconds = 10.0f;
    static constexpr float kPanelWidth = 1920.0f;
    static constexpr float kPanelHeight = 1080.0f;

    static void Register(engine::TemplateRegistry& templates);

    static void BuildSimple(engine::SceneObject& root);
    static void BuildTwoText(engine::SceneObject& root);
    static void BuildDynamic(engine::SceneObject& root);
    static void BuildColourChoice(engine::SceneObject& root);
    static void BuildPushout(engine::SceneObject& root);
    static void BuildAfterPushout(engine::SceneObject& root);
    static void BuildMakeAnswer(engine::SceneObject& root);

    // The panel with its view and controller under the canvas; the templates must be
    // registered. Returns the panel's root.
    static engine::SceneObject& AddNotificationPanel(engine::SceneObject& canvas,
                                                     const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
