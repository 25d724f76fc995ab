#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class MegaspinController;
class PowerShotBallController;
class PowerUpAnimationController;

// The power-up pieces of the table content, each added by one call from the template that holds
// it: the panel on the table's canvas, and the effects on the cues, the spin window and the
// ghost ball.
class PowerUpContent {
public:
    static constexpr const char* kPanel = "PowerUps";
    static constexpr const char* kList = "List";
    static constexpr const char* kToggle = "Toggle";
    static constexpr const char* kCounter = "Counter";
    static constexpr const char* kLaserSight = "LaserSight";
    static constexpr const char* kMegaSpin = "MegaSpin";
    static constexpr const char* kPowerShot = "PowerShot";
    static constexpr const char* kComet = "PowerComet";
    // The list's closed place, behind the toggle.
    static constexpr float kListClosedX = -260.0f;
    // The smallest side spin that shows the mega-spin picture.
    static constexpr float kSpinThreshold = 0.05f;

    // The panel at the canvas's left edge: the toggle, the list of the three buttons, the stock.
    static PowerUpAnimationController& AddPanel(engine::SceneObject& canvas);
    // A plain aiming graphic and its laser-sight twin, each shown in its own state.
    static void AddLaserSightVariants(engine::SceneObject& plain, engine::SceneObject& laser);
    // The turning mega-spin picture.
    static MegaspinController& AddMegaSpinEffect(engine::SceneObject& parent);
    // The power-shot glow and comet behind a cue (both cues carry one).
    static void AddPowerComet(engine::SceneObject& cue);
    // The power-shot marker at the ghost ball.
    static PowerShotBallController& AddPowerShotMarker(engine::SceneObject& ghostBall);
};

}  // namespace baize::table
