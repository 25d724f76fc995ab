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
    static constexpr const char* kWindow = "Window";
    static constexpr const char* kList = "List";
    static constexpr const char* kToggle = "Toggle";
    static constexpr const char* kCounter = "Counter";
    static constexpr const char* kLaserSight = "LaserSight";
    static constexpr const char* kMegaSpin = "MegaSpin";
    static constexpr const char* kPowerShot = "PowerShot";
    static constexpr const char* kComet = "PowerComet";
    static constexpr const char* kSight = "Sight";
    static constexpr const char* kSightLaser = "SightLaser";
    static constexpr float kSightBeam = 1.5f;
    // The list's closed place, out of its window left of the toggle's edge.
    static constexpr float kListClosedX = -250.0f;
    // The panel's top-left corner from the canvas's top-left corner.
    static constexpr float kPanelX = 160.0f;
    static constexpr float kPanelY = 20.0f;
    // The smallest side spin that shows the mega-spin picture.
    static constexpr float kSpinThreshold = 0.05f;

    // The panel at the canvas's left edge: the toggle, the list of the three buttons, the stock.
    static PowerUpAnimationController& AddPanel(engine::SceneObject& canvas);
    // A plain aiming graphic and its laser-sight twin, each shown in its own state.
    static void AddLaserSightVariants(engine::SceneObject& plain, engine::SceneObject& laser);
    // The cue tip's mark and its laser-sight twin, a red dot with a short beam.
    static void AddCueSight(engine::SceneObject& cueTip);
    // The turning mega-spin picture (round the cue ball).
    static MegaspinController& AddMegaSpinEffect(engine::SceneObject& parent);
    // The power-shot glow and comet behind a cue's tip, on the part of the cue that moves with
    // the pull-back (both cues carry one).
    static void AddPowerComet(engine::SceneObject& cue);
    // The power-shot marker at the ghost ball.
    static PowerShotBallController& AddPowerShotMarker(engine::SceneObject& ghostBall);
};

}  // namespace baize::table
