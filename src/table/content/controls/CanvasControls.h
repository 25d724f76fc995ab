#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

class InputEnableController;
class PreciseAimingScrollController;
class StrengthMetterController;

// The authored shot controls under "MainCanvas" (laid out for 1920 x 1080): the input gate,
// the strength meter at the left edge, the fine-aim wheel at the right edge, the small spin
// panel at the bottom right and the practice aim-assist switch at the top left. The middle
// third of the screen stays free, so a tap there reaches the table.
class CanvasControls {
public:
    static constexpr float kMeterWidth = 140.0f;
    static constexpr float kMeterHeight = 640.0f;
    static constexpr int kSegments = 10;
    static constexpr float kWheelWidth = 110.0f;
    static constexpr float kWheelHeight = 640.0f;
    static constexpr float kSpinPanelSize = 220.0f;

    static InputEnableController& BuildInputGate(engine::SceneObject& canvas);
    // The force and limit sliders, the ten segments and the meter image, clipped at the height
    // of `clipBase` (a table object; none leaves the image whole).
    static StrengthMetterController& BuildStrengthMeter(engine::SceneObject& canvas,
                                                        const engine::TemplateRegistry& templates,
                                                        engine::SceneObject* clipBase);
    static PreciseAimingScrollController& BuildScrollWheel(engine::SceneObject& canvas);
    // A tap on it opens "Prefabs/Table/Shared/SpinAimWindow".
    static engine::SceneObject& BuildSpinPanel(engine::SceneObject& canvas,
                                               const engine::TemplateRegistry& templates);
    // A placeholder that spawns the switch on the practice table only.
    static engine::SceneObject& BuildPracticeAimSwitch(engine::SceneObject& canvas,
                                                       const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
