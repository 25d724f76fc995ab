/*
 * Drives the award window: setters fill in its texts, amount and currency, and a claim click plays
 * the effects, closes the window and reports the collection. The flying items are requested
 * through a signal, with start points in screen coordinates. The rosette is built on a canvas of
 * its own, so that it outlives the window. Inject fetches only the closing signal; the collect and
 * animation signals are tested before use, and without them those steps are skipped.
 */
#include "lobby/bonus/BonusWindowController.h"

#include <cmath>
#include <numbers>

#include "common/spawn/SceneObjectHelper.h"
#include "core/signals/SignalVOs.h"
#include "core/signals/WindowSignals.h"
#include "core/types/NotImplementedError.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/Camera.h"
#include "inject/Injector.h"
#include "inject/Signal.h"
#include "lobby/bonus/CurrencyController.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

namespace {

// An empty key hides the text object and a later non-empty one shows it again. The key reaches the
// setter in both cases, so no old text key is left behind.
void SetKey(engine::SceneObject* text, const std::string& key) {
    if (!text) {
        return;
    }
    text->SetActive(!key.empty());
    if (auto* setter = text->GetComponent<shell::VocabularyTextSetter>()) {
        setter->SetIDS(key);
    }
}

}  // namespace

void BonusWindowController::Inject(inject::Injector& injector) {
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
}

// Each Ref to a part of the window must be listed here. One left out would still point into the
// source object after the window is copied.
void BonusWindowController::RemapReferences(const engine::ReferenceMap& map) {
    WindowController::RemapReferences(map);
    map.Remap(title);
    map.Remap(description);
    map.Remap(award);
    map.Remap(bonusImage);
    map.Remap(animationStartingParent);
}

void BonusWindowController::SetAwardValue(const std::string& text) {
    if (award) {
        award->SetValue(text);
    }
}

void BonusWindowController::SetTitleIds(const std::string& key) {
    SetKey(title.Get(), key);
}

void BonusWindowController::SetDescriptionIds(const std::string& key) {
    SetKey(description.Get(), key);
}

void BonusWindowController::SetUseGoldCurrency(bool useGold) {
    if (award) {
        award->SetUseGold(useGold);
    }
    if (bonusImage) {
        bonusImage->SetUseGold(useGold);
    }
}

// Throws on every call, so code that handles windows in general must not ask this one for a
// purchase place.
shop::PurchasePlaces BonusWindowController::GetAnalyticsPurchasePlace() const {
    throw core::NotImplementedError("BonusWindowController has no purchase place");
}

// The order matters: the effects come first because they read the award row's position and the
// camera, which belong to the window about to close. The collection is reported last, and also
// when canPlayBonusAnimation is off.
void BonusWindowController::OnClaimButtonClicked() {
    if (canPlayBonusAnimation) {
        PlayBonusAnimation();
        PlayRosette();
    }
    if (CloseTopWindowSignal) {
        CloseTopWindowSignal->Dispatch();
    }
    if (CollectBonusSignal) {
        CollectBonusSignal->Dispatch();
    }
}

// Sends one signal per stream, each with its own start point and duration. Without a starting
// object the origin is (0, 0); without a camera the world x and y serve as screen coordinates.
void BonusWindowController::PlayBonusAnimation() {
    engine::Vector2 origin{0.0f, 0.0f};
    if (engine::SceneObject* start = animationStartingParent.Get()) {
        const engine::Vector3 world = start->Position();
        const engine::Vector3 screen =
            camera ? camera->WorldToScreenPoint(world) : engine::Vector3{world.x, world.y, 0.0f};
        origin = {screen.x, screen.y};
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The square root keeps the points even over the disc: a draw of 0.25 gives half the scatter
    // radius, and the inner half holds just a quarter of the area. Without it they would crowd at
    // the centre.
    for (int stream = 0; stream < bonusItemStreamsCount; ++stream) {
        // A uniform point of the unit disc.
        const float radius = std::sqrt(unit(*random_)) * bonusItemScatterRadius;
        const float angle = unit(*random_) * 2.0f * std::numbers::pi_v<float>;
        const engine::Vector2 start{origin.x + radius * std::cos(angle),
                                    origin.y + radius * std::sin(angle)};
        // The draw lies between 0 and 1, so the time runs from the minimum up to the minimum plus
        // the offset, and the streams do not all arrive together.
        const float time =
            minBonusItemAnimationTime + unit(*random_) * maxBonusItemAnimationTimeOffset;
        if (StartCounterBonusAnimationSignal) {
            StartCounterBonusAnimationSignal->Dispatch(
                std::make_shared<core::BonusAnimationSignalVO>(start, bonusItemsInStream, time,
                                                               true, 0));
        }
    }
}

void BonusWindowController::PlayRosette() {
    const auto& templates = GetEngine().Templates();
    const engine::ObjectTemplate* canvasTemplate = templates.Find(rosetteCanvas);
    const engine::ObjectTemplate* rosetteTemplate = templates.Find(rosette);
    // Both templates are checked before anything is instantiated, so a missing one leaves no empty
    // canvas in the scene. The message names the canvas if that is missing, otherwise the rosette.
    if (!canvasTemplate || !rosetteTemplate) {
        engine::Log::Error("Bonus window: rosette template not found: ",
                           canvasTemplate ? rosette : rosetteCanvas);
        return;
    }
    engine::Scene& scene = GetScene();
    engine::SceneObject& canvas = scene.Instantiate(*canvasTemplate);
    engine::SceneObject& shrinking = scene.Instantiate(*rosetteTemplate);
    shrinking.SetParent(&canvas, false);
    engine::Ref<engine::SceneObject> copy(canvas);
    // Owned by the copy, not by the window: the window closes at once.
    GetEngine()
        .Tweens()
        .ScaleTo(shrinking, 0.0f, rosetteAnimationTime)
        .SetOwner(canvas.Watch())
        .OnComplete([copy, &scene] {
            // Destroying the canvas takes the rosette, its child, with it. The Ref is tested
            // because the canvas may already be gone by then.
            if (engine::SceneObject* object = copy.Get()) {
                scene.Destroy(*object);
            }
        });
}

}  // namespace baize::lobby
