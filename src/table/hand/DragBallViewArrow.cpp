/*
 * Runs the arrow's looping rise and fade. StartAfterPool builds the animation and then listens to
 * the drag model, which has it rebuilt when the indicator comes on; OnReturnToPool undoes both.
 */
#include "table/hand/DragBallViewArrow.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/models/DragModel.h"

namespace baize::table {

void DragBallViewArrow::Inject(inject::Injector& injector) {
    DragModel = injector.Get<table::DragModel>();
}

void DragBallViewArrow::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(sprite);
}

// May still be null when neither source has a renderer; Build then animates the movement alone.
engine::SpriteRenderer* DragBallViewArrow::Picture() const {
    return sprite ? sprite.Get() : Object().GetComponent<engine::SpriteRenderer>();
}

void DragBallViewArrow::Build() {
    engine::SceneObject& object = Object();
    auto& tweens = GetEngine().Tweens();
    // The old sequence is killed before the colour and position are reset, otherwise it would go
    // on writing to the same object and picture.
    sequence_->Kill();
    engine::SpriteRenderer* picture = Picture();
    if (picture) {
        picture->SetColor(engine::Color::White());
    }
    object.SetLocalPosition({0.0f, kStartY, 0.0f});
    engine::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.MoveLocalY(object, kEndY, kSeconds));
    if (picture) {
        // Joined, not appended, so the fade runs beside the rise and both end after kSeconds.
        sequence.Join(tweens.To(*picture, &engine::SpriteRenderer::GetColor,
                                &engine::SpriteRenderer::SetColor,
                                engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, kSeconds));
    }
    sequence.SetLoops(-1, engine::LoopType::Restart).SetTarget(&object, object.Watch());
    *sequence_ = sequence;
}

void DragBallViewArrow::StartAfterPool() {
    Build();
    following_->Clear();
    if (DragModel) {
        // A restart is the same rise and fade begun again from the arrow's start.
        *following_ += DragModel->DisplayIndicator.ValueChanged.Subscribe([this] {
            // Turning the indicator off does nothing here, and a sequence that is no longer active
            // is not revived.
            if (DragModel->DisplayIndicator.Value() && sequence_->IsActive()) {
                Build();
            }
        });
    }
}

void DragBallViewArrow::OnReturnToPool() {
    // Listening stops before the kill, so a change of the indicator cannot rebuild the animation
    // on a pooled arrow.
    following_->Clear();
    sequence_->Kill();
    *sequence_ = engine::Sequence();
}

}  // namespace baize::table
