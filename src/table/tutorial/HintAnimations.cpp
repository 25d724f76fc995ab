/*
 * Runs the tutorial's hint loops as tweens that begin in OnEnable and are stopped in OnDisable and
 * OnDestroy. The loops carry their component's watch as owner, and KillOwn finds them by it. The
 * arrow spawner makes a new object for each arrow and destroys it at the end of its path, while
 * the three hands move or turn their own object in a sequence that repeats until it is killed.
 */
#include "table/tutorial/HintAnimations.h"

#include <cmath>

#include "common/ui/HierarchyTinter.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"

namespace baize::table {

namespace {

// A missing object, or one without a rect layout, counts as the origin.
engine::Vector2 Anchored(engine::SceneObject* object) {
    return object && object->HasRectLayout() ? object->Layout().anchoredPosition
                                             : engine::Vector2{};
}

// Goes by owner and not by target, so it also reaches the tweens that the spawner runs on its
// arrows.
void KillOwn(engine::Component& component) {
    component.GetEngine().Tweens().KillByOwner(component.Watch());
}

}  // namespace

void TutorialCanvasArrowSpawner::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(animationBeginning);
    map.Remap(animationEnd);
}

void TutorialCanvasArrowSpawner::OnEnable() {
    Loop();
}

void TutorialCanvasArrowSpawner::Loop() {
    SpawnArrow();
    // A delay of 0 or less gives a single arrow per enable, since calling again with no pause
    // would spawn without end.
    if (delayBetweenArrows > 0.0f) {
        GetEngine().Tweens().DelayedCall(delayBetweenArrows, [this] { Loop(); }).SetOwner(Watch());
    }
}

engine::SceneObject* TutorialCanvasArrowSpawner::SpawnArrow() {
    if (!arrowTemplate) {
        return nullptr;
    }
    auto& tweens = GetEngine().Tweens();
    engine::SceneObject& arrow = GetScene().Instantiate(*arrowTemplate, &Object());
    arrow.SetLocalEulerAngles({0.0f, 0.0f, arrowRotation});
    arrow.AddRectLayout().anchoredPosition = Anchored(animationBeginning.Get());
    auto* tinter = arrow.GetComponent<common::HierarchyTinter>();
    // The template may bring its own tinter; one is added only when it does not.
    if (!tinter) {
        tinter = &arrow.AddComponent<common::HierarchyTinter>();
    }
    // Set before the fade is built, so that the arrow starts out from the faded-out colour.
    tinter->SetRawTint(fadeOutColor);
    // The completion callback looks the arrow up through this reference, as it may have been
    // destroyed by then.
    engine::Ref<engine::SceneObject> ref(arrow);
    tweens.MoveAnchored(arrow, Anchored(animationEnd.Get()), animationTime)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale(true)
        .SetOwner(Watch())
        .OnComplete([ref] {
            if (auto* a = ref.Get()) {
                a->GetScene().Destroy(*a);
            }
        });
    auto get = [tinter] { return tinter->RawTint(); };
    auto set = [tinter](engine::Color c) { tinter->SetRawTint(c); };
    engine::Sequence fade = tweens.CreateSequence();
    fade.Append(tweens.To<engine::Color>(get, set, fadeInColor, fadeTime));
    // Placed by time so that the fade-out ends together with the move: with animationTime 1 and
    // fadeTime 0.2 it starts at 0.8.
    fade.Insert(animationTime - fadeTime,
                tweens.To<engine::Color>(get, set, fadeOutColor, fadeTime));
    // The getter and setter hold a plain tinter pointer, so the sequence is tied to the tinter's
    // life as well as to the spawner's.
    fade.SetIgnoreTimeScale(true).SetOwner(Watch()).SetTarget(tinter, tinter->Watch());
    return &arrow;
}

void TutorialCanvasArrowSpawner::OnDisable() {
    KillOwn(*this);
}

void TutorialCanvasArrowSpawner::OnDestroy() {
    KillOwn(*this);
}

void TutorialCanvasHandDragger::OnEnable() {
    auto& tweens = GetEngine().Tweens();
    engine::SceneObject& hand = Object();
    // A disable can stop the hand midway, so each enable puts it back at the start.
    hand.AddRectLayout().anchoredPosition = animationStartPosition;
    engine::Sequence loop = tweens.CreateSequence();
    // Growing takes 0.4 seconds, but the move joined to it takes 2, so the drag lasts 2 seconds
    // and the return 0.5.
    loop.Append(tweens.ScaleTo(hand, 1.4f, 0.4f).SetEase(engine::Ease::OutCubic));
    loop.Join(
        tweens.MoveAnchored(hand, animationEndPosition, 2.0f).SetEase(engine::Ease::InOutSine));
    loop.Append(tweens.ScaleTo(hand, 1.5f, 0.4f).SetEase(engine::Ease::InOutSine));
    loop.Join(
        tweens.MoveAnchored(hand, animationStartPosition, 0.5f).SetEase(engine::Ease::InOutSine));
    loop.SetLoops(-1).SetIgnoreTimeScale(true).SetOwner(Watch());
}

void TutorialCanvasHandDragger::OnDisable() {
    KillOwn(*this);
}

void TutorialCanvasHandDragger::OnDestroy() {
    KillOwn(*this);
}

void TutorialCanvasHandOscilator::OnEnable() {
    engine::SceneObject& hand = Object();
    // The centre is read on the first enable only. Later the hand may have been stopped off
    // centre, and reading it again would shift the whole swing.
    if (!placed_) {
        base_ = Anchored(&hand);
        placed_ = true;
    }
    hand.AddRectLayout().anchoredPosition = base_;
    auto& tweens = GetEngine().Tweens();
    const engine::Vector2 up{base_.x, base_.y + inclination};
    const engine::Vector2 down{base_.x, base_.y - inclination};
    engine::Sequence loop = tweens.CreateSequence();
    // Easing out towards each extreme and in on the way back slows the hand at the ends and not at
    // the centre. The four quarters make a cycle of 4 * time.
    loop.Append(tweens.MoveAnchored(hand, up, time).SetEase(engine::Ease::OutSine));
    loop.Append(tweens.MoveAnchored(hand, base_, time).SetEase(engine::Ease::InSine));
    loop.Append(tweens.MoveAnchored(hand, down, time).SetEase(engine::Ease::OutSine));
    loop.Append(tweens.MoveAnchored(hand, base_, time).SetEase(engine::Ease::InSine));
    loop.SetLoops(-1).SetIgnoreTimeScale(true).SetOwner(Watch());
}

void TutorialCanvasHandOscilator::OnDisable() {
    KillOwn(*this);
}

void TutorialCanvasHandOscilator::OnDestroy() {
    KillOwn(*this);
}

void TutorialSwipingHand::OnEnable() {
    engine::SceneObject& hand = Object();
    const engine::Vector3 angles = hand.LocalEulerAngles();
    hand.SetLocalEulerAngles({angles.x, angles.y, swipeAngleFrom});
    // Seconds for one sweep: from -20 to 20 at 40 degrees per second takes 1. A speed of 0 or less
    // gives 0 and avoids the division.
    const float swing = speed > 0.0f ? std::abs(swipeAngleTo - swipeAngleFrom) / speed : 0.0f;
    auto& tweens = GetEngine().Tweens();
    engine::Ref<engine::SceneObject> ref(hand);
    const float from = swipeAngleFrom;
    auto get = [ref, from] {
        auto* h = ref.Get();
        if (!h) {
            return from;
        }
        float z = h->LocalEulerAngles().z;
        // Brings an angle read as 340 back to -20; otherwise a sweep to 20 would turn 320 degrees
        // the other way instead of 40.
        return z > 180.0f ? z - 360.0f : z;
    };
    // Only z is animated; x and y keep the values they had on enable.
    auto set = [ref, angles](float z) {
        if (auto* h = ref.Get()) {
            h->SetLocalEulerAngles({angles.x, angles.y, z});
        }
    };
    engine::Sequence loop = tweens.CreateSequence();
    loop.Append(tweens.To<float>(get, set, swipeAngleTo, swing).SetEase(engine::Ease::InOutQuad));
    loop.Append(tweens.To<float>(get, set, swipeAngleFrom, swing).SetEase(engine::Ease::InOutQuad));
    loop.SetLoops(-1).SetIgnoreTimeScale(true).SetOwner(Watch());
}

void TutorialSwipingHand::OnDisable() {
    KillOwn(*this);
}

void TutorialSwipingHand::OnDestroy() {
    KillOwn(*this);
}

}  // namespace baize::table
