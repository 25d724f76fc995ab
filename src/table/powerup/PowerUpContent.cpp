/*
 * Builds the power-up objects in code: a canvas panel of buttons, and sprites hung on the cue, the
 * cue tip, the ghost ball and a given parent for the spin effect. UiObject and Picture make the
 * canvas pieces, SpriteChild makes the world sprites, and the public methods join these to the
 * controllers by filling in their public references. Those references must point at the objects
 * made in the same call, as nothing here looks them up later by name. The methods do not depend on
 * each other, except that AddCueSight ends by calling AddLaserSightVariants.
 */
#include "table/powerup/PowerUpContent.h"

#include <string>

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/SpriteRenderer.h"
#include "table/content/CueTemplates.h"
#include "table/content/PoolableStarter.h"
#include "table/content/TablePiece.h"
#include "table/powerup/LaserSightController.h"
#include "table/powerup/MegaspinController.h"
#include "table/powerup/MultiplayerEnabler.h"
#include "table/powerup/PowerShotBallController.h"
#include "table/powerup/PowerShotCometController.h"
#include "table/powerup/PowerShotController.h"
#include "table/powerup/PowerUpAnimationController.h"
#include "table/powerup/PowerUpButton.h"
#include "table/powerup/PowerUpContainer.h"
#include "table/powerup/PowerUpCounter.h"
#include "table/powerup/PowerUpTriggers.h"
#include "table/scene/TableAspectScaller.h"

namespace baize::table {

namespace {

// Gives the child a rect layout with only position and size written. Anchors and pivot keep the
// layout's defaults, so a caller that needs a corner, as AddPanel does, sets them afterwards.
engine::SceneObject& UiObject(engine::SceneObject& parent, const std::string& name,
                              engine::Vector2 at, engine::Vector2 size) {
    auto& object = parent.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddRectLayout();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return object;
}

// Returns the image so that a caller can keep a reference to it or go on to change it, as the
// window does by turning off its raycast target.
engine::Image& Picture(engine::SceneObject& object, const char* sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

// A round button with its plain and lit pictures and its label.
template <class Trigger>
void AddButton(engine::SceneObject& list, const char* name, const char* label, float x,
               engine::Color color) {
    engine::SceneObject& object = UiObject(list, name, {x, 0.0f}, {76.0f, 76.0f});
    Picture(object, engine::ProceduralSprites::kCircle, {0.1f, 0.1f, 0.1f, 0.6f});
    // Button, PowerUpButton and the trigger share one object, because PowerUpTrigger::OnStart
    // looks for the Button on its own object and connects no click if there is none.
    object.AddComponent<engine::Button>();
    object.AddComponent<PowerUpButton>();
    auto& trigger = object.AddComponent<Trigger>();
    // At 64 against 76 the picture is 12 smaller than the dark backing, which leaves a rim. The
    // plain picture takes the button's colour with alpha 0.5, whatever alpha was passed in.
    engine::SceneObject& plain = UiObject(object, "Off", {}, {64.0f, 64.0f});
    trigger.buttonImage = engine::Ref<engine::Image>(
        Picture(plain, engine::ProceduralSprites::kCircle, {color.r, color.g, color.b, 0.5f}));
    engine::SceneObject& lit = UiObject(object, "On", {}, {64.0f, 64.0f});
    auto& on = Picture(lit, engine::ProceduralSprites::kCircle, color);
    // Starts dark to match a power-up that is off: PowerUpTrigger shows a state only when its
    // value changes, so the template itself must hold the right first look.
    on.SetEnabled(false);
    trigger.onImage = engine::Ref<engine::Image>(on);
    engine::SceneObject& caption = UiObject(object, "Label", {}, {76.0f, 30.0f});
    auto& text = caption.AddComponent<engine::Text>();
    text.SetText(label);
    text.SetFontSize(16);
    text.SetColor(engine::Color::White());
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
}

// The world counterpart of UiObject and Picture together: no rect layout, and draw order set by
// number. It returns the renderer so that callers can move the pivot, which decides the end a
// stretched or turned sprite grows from.
engine::SpriteRenderer& SpriteChild(engine::SceneObject& parent, const char* name,
                                    const char* sprite, engine::Vector2 size, engine::Color color,
                                    int order) {
    auto& object = parent.GetScene().CreateObject(name, &parent);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize(size);
    renderer.SetColor(color);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Round the cue ball, under it; the power-shot marker over the balls, under the aiming graphics.
constexpr int kUnderBallOrder = TablePiece::kBallOrder - 1;
constexpr int kMarkerOrder = TablePiece::kBallOrder + 1;

}  // namespace

// Nests panel, holder, window and list, with the toggle beside the window in the holder. The panel
// carries the animation controller that is returned, while the holder carries the
// PowerUpContainer, so the list's slide moves only the list inside its window and not the whole
// panel.
PowerUpAnimationController& PowerUpContent::AddPanel(engine::SceneObject& canvas) {
    // Over the table's top edge, right of the corner button; it slides in from the left.
    engine::SceneObject& panel = UiObject(canvas, kPanel, {kPanelX, -kPanelY}, {340.0f, 90.0f});
    // Anchors and pivot all sit at the top left, so the position runs from corner to corner. With
    // y growing upwards, kPanelY is negated above: {160, -20} is 160 to the right and 20 down.
    panel.Layout().anchorMin = {0.0f, 1.0f};
    panel.Layout().anchorMax = {0.0f, 1.0f};
    panel.Layout().pivot = {0.0f, 1.0f};
    auto& animation = panel.AddComponent<PowerUpAnimationController>();

    engine::SceneObject& holder = UiObject(panel, "Container", {0.0f, 0.0f}, {340.0f, 90.0f});
    auto& container = holder.AddComponent<PowerUpContainer>();
    // The list opens out of the toggle's right side: closed, it lies wholly left of this window.
    engine::SceneObject& window = UiObject(holder, kWindow, {45.0f, 0.0f}, {250.0f, 90.0f});
    Picture(window, engine::ProceduralSprites::kWhite, {0.0f, 0.0f, 0.0f, 0.0f})
        .SetRaycastTarget(false);
    // Cuts the list to the window, which is what hides it when closed. The mask's own picture is
    // not drawn.
    window.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    engine::SceneObject& list = UiObject(window, kList, {kListClosedX, 0.0f}, {250.0f, 80.0f});
    container.powerUpList = engine::Ref<engine::SceneObject>(list);
    // Three buttons 76 wide and 83 apart leave gaps of 7 and take 2 * 83 + 76 = 242, which fits
    // the list's width of 250. A fourth button, or wider spacing, needs the list, the window and
    // kListClosedX changed together.
    AddButton<LaserSightTrigger>(list, kLaserSight, "LASER", -83.0f, {0.3f, 1.0f, 0.3f, 1.0f});
    AddButton<MegaSpinTrigger>(list, kMegaSpin, "SPIN", 0.0f, {0.3f, 0.6f, 1.0f, 1.0f});
    AddButton<PowerShotTrigger>(list, kPowerShot, "POWER", 83.0f, {1.0f, 0.45f, 0.2f, 1.0f});

    engine::SceneObject& toggleObject = UiObject(holder, kToggle, {-130.0f, 0.0f}, {80.0f, 80.0f});
    Picture(toggleObject, engine::ProceduralSprites::kCircle, {0.95f, 0.8f, 0.2f, 1.0f});
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    container.toggle = engine::Ref<engine::Toggle>(toggle);
    engine::SceneObject& mark = UiObject(toggleObject, "Mark", {}, {80.0f, 40.0f});
    auto& caption = mark.AddComponent<engine::Text>();
    caption.SetText("+");
    caption.SetFontSize(34);
    caption.SetColor({0.25f, 0.18f, 0.05f, 1.0f});
    caption.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The caption lies over the toggle, so it is kept out of the raycast and the press reaches the
    // toggle below.
    caption.SetRaycastTarget(false);

    // The stock counts online only: practice power-ups are free.
    engine::SceneObject& counterObject =
        UiObject(toggleObject, kCounter, {30.0f, 30.0f}, {36.0f, 24.0f});
    Picture(counterObject, engine::ProceduralSprites::kCircle, {0.7f, 0.1f, 0.1f, 1.0f})
        .SetRaycastTarget(false);
    auto& text = counterObject.AddComponent<engine::Text>();
    text.SetFontSize(18);
    text.SetColor(engine::Color::White());
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    counterObject.AddComponent<PowerUpCounter>().text = engine::Ref<engine::Text>(text);
    counterObject.AddComponent<MultiplayerEnabler>().SinglePlayer = false;
    return animation;
}

// Both objects get the same component and differ only in the flag, so the two must be passed in
// this order: swapped, each graphic would show in the other's state.
void PowerUpContent::AddLaserSightVariants(engine::SceneObject& plain, engine::SceneObject& laser) {
    plain.AddComponent<LaserSightController>().needsPowerUp = false;
    laser.AddComponent<LaserSightController>().needsPowerUp = true;
}

// The two marks are siblings under the tip, each with its sprites as children, so a controller on
// the mark covers all its sprites. They are drawn one step above the cue. The beam's pivot is the
// middle of its left edge, so it starts at the tip and runs 1.5 along positive x.
void PowerUpContent::AddCueSight(engine::SceneObject& cueTip) {
    engine::Scene& scene = cueTip.GetScene();
    auto& plain = scene.CreateObject(kSight, &cueTip);
    SpriteChild(plain, "Chalk", engine::ProceduralSprites::kCircle, {0.16f, 0.16f},
                {0.35f, 0.55f, 0.9f, 1.0f}, CueTemplates::kCueOrder + 1);
    auto& laser = scene.CreateObject(kSightLaser, &cueTip);
    SpriteChild(laser, "Dot", engine::ProceduralSprites::kCircle, {0.2f, 0.2f},
                {1.0f, 0.2f, 0.15f, 1.0f}, CueTemplates::kCueOrder + 1);
    // A short beam ahead of the tip.
    SpriteChild(laser, "Beam", engine::ProceduralSprites::kWhite, {kSightBeam, 0.04f},
                {1.0f, 0.2f, 0.15f, 0.6f}, CueTemplates::kCueOrder + 1)
        .SetPivot({0.0f, 0.5f});
    AddLaserSightVariants(plain, laser);
}

MegaspinController& PowerUpContent::AddMegaSpinEffect(engine::SceneObject& parent) {
    auto& object = parent.GetScene().CreateObject(kMegaSpin, &parent);
    object.AddComponent<Rotator>();
    // The rotator turns the outer object while the controller is handed this inner one, which
    // keeps turning apart from showing. The blade starts at the centre and reaches 0.7, inside the
    // swirl's radius of 0.8.
    auto& holder = object.GetScene().CreateObject("Picture", &object);
    SpriteChild(holder, "Swirl", engine::ProceduralSprites::kCircle, {1.6f, 1.6f},
                {0.3f, 0.6f, 1.0f, 0.45f}, kUnderBallOrder);
    // Off centre, so the turn shows.
    SpriteChild(holder, "Blade", engine::ProceduralSprites::kWhite, {0.7f, 0.1f},
                {0.8f, 0.9f, 1.0f, 0.9f}, kUnderBallOrder)
        .SetPivot({0.0f, 0.5f});
    auto& controller = object.AddComponent<MegaspinController>();
    controller.imageHolder = engine::Ref<engine::SceneObject>(holder);
    controller.forceActivateSpinner = kSpinThreshold;
    return controller;
}

void PowerUpContent::AddPowerComet(engine::SceneObject& cue) {
    auto& comet = cue.GetScene().CreateObject(kComet, &cue);
    // The cues are built with their scene, not taken from a pool.
    comet.AddComponent<PoolableStarter>();
    comet.AddComponent<PowerShotController>();
    // From the tip back along the shaft, stretched by the force.
    auto& tail = comet.GetScene().CreateObject("Tail", &comet);
    // With the pivot at the right edge the glow covers x from -1 to 0 of the tail. Scaling the
    // tail's x by 3 would make that -3 to 0: the end at the tip stays put and only the far end
    // moves back.
    SpriteChild(tail, "Glow", engine::ProceduralSprites::kWhite, {1.0f, 0.3f},
                {1.0f, 0.5f, 0.15f, 0.7f}, CueTemplates::kCueOrder - 1)
        .SetPivot({1.0f, 0.5f});
    comet.AddComponent<PowerShotCometController>().toStretch =
        engine::Ref<engine::SceneObject>(tail);
}

PowerShotBallController& PowerUpContent::AddPowerShotMarker(engine::SceneObject& ghostBall) {
    // This name is also that of the panel's power button, as kMegaSpin is shared by the spin
    // effect and its button, so a search by name must start from the right parent.
    auto& marker = ghostBall.GetScene().CreateObject(kPowerShot, &ghostBall);
    SpriteChild(marker, "Ring", engine::ProceduralSprites::kCircle, {1.3f, 1.3f},
                {1.0f, 0.45f, 0.2f, 0.5f}, kMarkerOrder);
    return marker.AddComponent<PowerShotBallController>();
}

}  // namespace baize::table
