#include "table/powerup/PowerUpContent.h"

#include <string>

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/SpriteRenderer.h"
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

engine::SceneObject& UiObject(engine::SceneObject& parent, const std::string& name,
                              engine::Vector2 at, engine::Vector2 size) {
    auto& object = parent.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddRectLayout();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return object;
}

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
    object.AddComponent<engine::Button>();
    object.AddComponent<PowerUpButton>();
    auto& trigger = object.AddComponent<Trigger>();
    engine::SceneObject& plain = UiObject(object, "Off", {}, {64.0f, 64.0f});
    trigger.buttonImage = engine::Ref<engine::Image>(
        Picture(plain, engine::ProceduralSprites::kCircle, {color.r, color.g, color.b, 0.5f}));
    engine::SceneObject& lit = UiObject(object, "On", {}, {64.0f, 64.0f});
    auto& on = Picture(lit, engine::ProceduralSprites::kCircle, color);
    on.SetEnabled(false);
    trigger.onImage = engine::Ref<engine::Image>(on);
    engine::SceneObject& caption = UiObject(object, "Label", {}, {76.0f, 30.0f});
    auto& text = caption.AddComponent<engine::Text>();
    text.SetText(label);
    text.SetFontSize(16);
    text.SetColor(engine::Color::White());
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
}

void SpriteChild(engine::SceneObject& parent, const char* name, const char* sprite,
                 engine::Vector2 size, engine::Color color) {
    auto& object = parent.GetScene().CreateObject(name, &parent);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize(size);
    renderer.SetColor(color);
}

}  // namespace

PowerUpAnimationController& PowerUpContent::AddPanel(engine::SceneObject& canvas) {
    engine::SceneObject& panel = UiObject(canvas, kPanel, {0.0f, 0.0f}, {340.0f, 90.0f});
    panel.Layout().anchorMin = {0.0f, 0.5f};
    panel.Layout().anchorMax = {0.0f, 0.5f};
    panel.Layout().pivot = {0.0f, 0.5f};
    panel.Layout().anchoredPosition = {20.0f, 0.0f};
    auto& animation = panel.AddComponent<PowerUpAnimationController>();

    engine::SceneObject& holder = UiObject(panel, "Container", {0.0f, 0.0f}, {340.0f, 90.0f});
    auto& container = holder.AddComponent<PowerUpContainer>();
    engine::SceneObject& list = UiObject(holder, kList, {kListClosedX, 0.0f}, {260.0f, 80.0f});
    container.powerUpList = engine::Ref<engine::SceneObject>(list);
    AddButton<LaserSightTrigger>(list, kLaserSight, "LASER", 90.0f, {0.3f, 1.0f, 0.3f, 1.0f});
    AddButton<MegaSpinTrigger>(list, kMegaSpin, "SPIN", 170.0f, {0.3f, 0.6f, 1.0f, 1.0f});
    AddButton<PowerShotTrigger>(list, kPowerShot, "POWER", 250.0f, {1.0f, 0.45f, 0.2f, 1.0f});

    engine::SceneObject& toggleObject = UiObject(holder, kToggle, {40.0f, 0.0f}, {80.0f, 80.0f});
    Picture(toggleObject, engine::ProceduralSprites::kCircle, {0.95f, 0.8f, 0.2f, 1.0f});
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    container.toggle = engine::Ref<engine::Toggle>(toggle);

    // The stock counts online only: practice power-ups are free.
    engine::SceneObject& counterObject =
        UiObject(toggleObject, kCounter, {30.0f, 30.0f}, {36.0f, 24.0f});
    auto& text = counterObject.AddComponent<engine::Text>();
    text.SetFontSize(18);
    text.SetColor(engine::Color::White());
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    counterObject.AddComponent<PowerUpCounter>().text = engine::Ref<engine::Text>(text);
    counterObject.AddComponent<MultiplayerEnabler>().SinglePlayer = false;
    return animation;
}

void PowerUpContent::AddLaserSightVariants(engine::SceneObject& plain, engine::SceneObject& laser) {
    plain.AddComponent<LaserSightController>().needsPowerUp = false;
    laser.AddComponent<LaserSightController>().needsPowerUp = true;
}

MegaspinController& PowerUpContent::AddMegaSpinEffect(engine::SceneObject& parent) {
    auto& object = parent.GetScene().CreateObject(kMegaSpin, &parent);
    object.AddComponent<Rotator>();
    auto& holder = object.GetScene().CreateObject("Picture", &object);
    SpriteChild(holder, "Swirl", engine::ProceduralSprites::kCircle, {1.2f, 1.2f},
                {0.3f, 0.6f, 1.0f, 0.45f});
    SpriteChild(holder, "Blade", engine::ProceduralSprites::kWhite, {1.1f, 0.08f},
                {0.8f, 0.9f, 1.0f, 0.8f});
    auto& controller = object.AddComponent<MegaspinController>();
    controller.imageHolder = engine::Ref<engine::SceneObject>(holder);
    controller.forceActivateSpinner = kSpinThreshold;
    return controller;
}

void PowerUpContent::AddPowerComet(engine::SceneObject& cue) {
    auto& comet = cue.GetScene().CreateObject(kComet, &cue);
    comet.AddComponent<PowerShotController>();
    auto& tail = comet.GetScene().CreateObject("Tail", &comet);
    SpriteChild(tail, "Glow", engine::ProceduralSprites::kWhite, {1.0f, 0.12f},
                {1.0f, 0.5f, 0.15f, 0.7f});
    comet.AddComponent<PowerShotCometController>().toStretch =
        engine::Ref<engine::SceneObject>(tail);
}

PowerShotBallController& PowerUpContent::AddPowerShotMarker(engine::SceneObject& ghostBall) {
    auto& marker = ghostBall.GetScene().CreateObject(kPowerShot, &ghostBall);
    SpriteChild(marker, "Ring", engine::ProceduralSprites::kCircle, {1.3f, 1.3f},
                {1.0f, 0.45f, 0.2f, 0.5f});
    return marker.AddComponent<PowerShotBallController>();
}

}  // namespace baize::table
