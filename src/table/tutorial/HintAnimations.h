#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

// The tutorial's looping hint animations. All run on unscaled time and die with their object.

// Arrows that slide from one anchored point to another, fading in and out, one every delay.
class TutorialCanvasArrowSpawner : public engine::Cloneable<TutorialCanvasArrowSpawner> {
public:
    const engine::ObjectTemplate* arrowTemplate = nullptr;
    engine::Ref<engine::SceneObject> animationBeginning;
    engine::Ref<engine::SceneObject> animationEnd;
    float animationTime = 1.0f;
    float delayBetweenArrows = 1.0f;
    float fadeTime = 0.2f;
    float arrowRotation = 0.0f;
    engine::Color fadeInColor{1.0f, 1.0f, 1.0f, 0.3f};
    engine::Color fadeOutColor{1.0f, 1.0f, 1.0f, 0.0f};

    void RemapReferences(const engine::ReferenceMap& map) override;
    // Starts one arrow now.
    engine::SceneObject* SpawnArrow();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Loop();
};

// A hand that drags from the start to the end position, growing, and returns.
class TutorialCanvasHandDragger : public engine::Cloneable<TutorialCanvasHandDragger> {
public:
    engine::Vector2 animationStartPosition;
    engine::Vector2 animationEndPosition;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// A hand that rocks up and down about where it first stood.
class TutorialCanvasHandOscilator : public engine::Cloneable<TutorialCanvasHandOscilator> {
public:
    float inclination = 20.0f;
    float time = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool placed_ = false;
    engine::Vector2 base_;
};

// A hand that swings about its z axis between two angles at a speed in degrees per second.
class TutorialSwipingHand : public engine::Cloneable<TutorialSwipingHand> {
public:
    float swipeAngleFrom = -20.0f;
    float swipeAngleTo = 20.0f;
    float speed = 40.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace baize::table
