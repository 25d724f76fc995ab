/*
 * Turns a tap or an expired countdown into one dispatch of AnsweredSignal. OnStart ties the
 * object's button to OnClick, which adds the click sound around SendAnswer; a timed default calls
 * SendAnswer directly. Both look up the parent prompt, whose TakeAnswer decides whether this
 * answer still counts.
 */
#include "table/notices/SendAnswerComponent.h"

#include "core/signals/WindowSignals.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "table/notices/InGameNotificationController.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SendAnswerComponent::Inject(inject::Injector& injector) {
    AnsweredSignal = injector.Get<table::AnsweredSignal>();
    PlayButtonClickSoundSignal = injector.Get<core::PlayButtonClickSoundSignal>();
}

void SendAnswerComponent::OnStart() {
    listeners_->Clear();
    if (auto* button = Object().GetComponent<engine::Button>()) {
        *listeners_ += button->AddOnClick([this] { OnClick(); });
    }
}

void SendAnswerComponent::OnEnd() {
    listeners_->Clear();
}

void SendAnswerComponent::OnClick() {
    auto* prompt = Object().GetComponentInParent<InGameNotificationController>(true);
    // Tested before the sound too: a tap after the prompt was answered stays silent as well as
    // unsent.
    if (prompt && prompt->Answered()) {
        return;
    }
    SendAnswer();
    if (PlayButtonClickSoundSignal) {
        PlayButtonClickSoundSignal->Dispatch();
    }
}

void SendAnswerComponent::SendAnswer() {
    // The first answer of a prompt stops its count-downs: a default running out during the
    // slide-out must not send a second, different answer.
    if (auto* prompt = Object().GetComponentInParent<InGameNotificationController>(true)) {
        // Without a prompt above this object nothing limits the answers, and each call dispatches.
        if (!prompt->TakeAnswer()) {
            return;
        }
    }
    if (AnsweredSignal) {
        AnsweredSignal->Dispatch(gameLogicAnswers, answer);
    }
}

}  // namespace baize::table
