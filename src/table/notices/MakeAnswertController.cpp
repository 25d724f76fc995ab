/*
 * Plays the change from a short text to the prompt it wraps. SetAnswer has to hand over the prompt
 * before Action, which builds one tween sequence owned by this component; OnEnd kills that
 * sequence.
 */
#include "table/notices/MakeAnswertController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::table {

void MakeAnswertController::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
}

void MakeAnswertController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(SimpleText);
    map.Remap(Answer);
}

void MakeAnswertController::SetAnswer(engine::SceneObject& prompt) {
    Answer = engine::Ref<engine::SceneObject>(prompt);
    prompt.SetParent(&Object(), false);
    if (!prompt.HasRectLayout()) {
        prompt.AddRectLayout();
    }
    prompt.Layout().anchoredPosition = {0.0f, 0.0f};
}

void MakeAnswertController::Action() {
    if (!Tweens) {
        return;
    }
    engine::SceneObject* text = SimpleText.Get();
    engine::SceneObject* answer = Answer.Get();
    // A repeated call drops the running sequence, so two never turn the same objects at once.
    Tweens->KillByOwner(Watch());
    auto sequence = Tweens->CreateSequence();
    sequence.SetOwner(Watch());
    sequence.AppendInterval(kDelay);
    if (text) {
        sequence.Append(Tweens->RotateLocal(*text, {90.0f, 0.0f, 0.0f}, kFlipTime));
    }
    // The references are read again here because either object may have gone during the delay and
    // the first turn.
    sequence.AppendCallback([this] {
        if (auto* t = SimpleText.Get()) {
            t->SetActive(false);
        }
        if (auto* a = Answer.Get()) {
            // The prompt starts edge-on at 90 degrees, where the text stopped, so the swap is not
            // seen and the next tween can turn it flat.
            a->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            a->SetActive(true);
        }
    });
    // With a text and a prompt the steps add up to 0.3 + 0.3 + 0.3 + 0.3 = 1.2; without a prompt
    // the sequence ends after the swap.
    if (answer) {
        sequence.Append(Tweens->RotateLocal(*answer, {0.0f, 0.0f, 0.0f}, kFlipTime));
        sequence.Append(
            Tweens->MoveAnchoredY(*answer, kAnswerY, kMoveTime).SetEase(engine::Ease::OutBack));
    }
}

void MakeAnswertController::OnEnd() {
    // The callback captures this, so the sequence must not outlive the component.
    if (Tweens) {
        Tweens->KillByOwner(Watch());
    }
}

}  // namespace baize::table
