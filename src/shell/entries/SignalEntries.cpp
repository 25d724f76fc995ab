/*
 * Turns presses into signals, leaving the receiving screens to do the work. The feedback entry of
 * the panel also listens: it hides and shows its own object as the feedback window opens and
 * closes.
 */
#include "shell/entries/SignalEntries.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"

namespace baize::shell {

void ConcedeSetting::Inject(inject::Injector& injector) {
    GameConcede = injector.Get<core::ShowConcedeWindowSignal>();
}

void ConcedeSetting::OnClick() {
    GameConcede->Dispatch();
}

void FeedbackSetting::Inject(inject::Injector& injector) {
    OpenFeedbackWindowSignal = injector.Get<core::OpenFeedbackWindowSignal>();
    FeedbackWindowOpenedSignal = injector.Get<core::FeedbackWindowOpenedSignal>();
    FeedbackWindowClosedSignal = injector.Get<core::FeedbackWindowClosedSignal>();
}

// The closed listener has to stay connected while the object is inactive, since it is what brings
// the entry back.
void FeedbackSetting::OnStart() {
    *connections_ += FeedbackWindowOpenedSignal->AddListener([this] { Object().SetActive(false); });
    *connections_ += FeedbackWindowClosedSignal->AddListener([this] { Object().SetActive(true); });
}

// Drops both listeners, which capture this.
void FeedbackSetting::OnEnd() {
    connections_->Clear();
}

// Does not hide the entry itself; that waits for the opened signal, so the entry stays visible if
// no window opens.
void FeedbackSetting::OnClick() {
    OpenFeedbackWindowSignal->Dispatch();
}

void SettingsFeedbackBehaviour::Inject(inject::Injector& injector) {
    OpenFeedbackWindowSignal = injector.Get<core::OpenFeedbackWindowSignal>();
}

void SettingsFeedbackBehaviour::OnPress() {
    OpenFeedbackWindowSignal->Dispatch();
}

void SettingsRateBehaviour::Inject(inject::Injector& injector) {
    OpenRateAppWindowSignal = injector.Get<core::OpenRateAppWindowSignal>();
}

void SettingsRateBehaviour::OnPress() {
    OpenRateAppWindowSignal->Dispatch();
}

}  // namespace baize::shell
