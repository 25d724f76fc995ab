#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The tutorial table's scene template: the tutorial context on snooker with the practice table's
// initializer, the shared table pieces and shot controls, and the lesson (engine, factory, hints
// 0-4, fade overlay, tap marker, notices, step dots).
class TutorialTableScene {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Tutorial/TutorialTableScene";
    static constexpr const char* kTutorial = "Tutorial";
    static constexpr const char* kFadeOverlay = "FadeOverlay";
    static constexpr const char* kWelcome = "WelcomeNotification";
    static constexpr const char* kThankYou = "ThankYouNotification";
    static constexpr const char* kTapMarker = "TapMarker";
    static constexpr const char* kTapTarget = "ThirdStepTappingPosition";
    static constexpr const char* kStepDots = "StepIndicator";

    static void Register(engine::TemplateRegistry& templates);
    static void Build(engine::SceneObject& root, const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
