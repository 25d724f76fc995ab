#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The packaged templates of the dialogs: the builder, the modal window, the panel, the elements
// and the buttons. Sizes are in canvas units of the reference resolution.
class DialogTemplates {
public:
    static constexpr const char* kConstructor = "Prefabs/Windows/ModalWindowConstructor";
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    static constexpr float kFrameWidth = 1000.0f;
    static constexpr float kFrameHeight = 600.0f;
    static constexpr float kButtonWidth = 300.0f;
    static constexpr float kButtonHeight = 100.0f;
    static constexpr int kCameraDepth = 100;

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::shell
