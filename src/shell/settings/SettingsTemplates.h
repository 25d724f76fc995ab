#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The settings panel's canvas, the settings window and the rows their entries are made of.
class SettingsTemplates {
public:
    static constexpr const char* kSwitchRow = "Prefabs/Settings/SettingsSwitchRow";
    static constexpr const char* kActionRow = "Prefabs/Settings/SettingsActionRow";
    // Camera depth of the panel's canvas: above the screens, below every window.
    static constexpr int kCanvasDepth = 12;

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::shell
