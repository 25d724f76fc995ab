/*
 * Plays a list of tutorial actions one at a time, driven by the callbacks it sets on the running
 * action. A finish moves on to the next action, a failure starts the list again and adds to the
 * failure count, and running out of actions calls the step's own finished callback.
 */
#include "table/tutorial/SequenceTutorialStep.h"

#include "inject/Injector.h"
#include "table/tutorial/TutorialSignals.h"

namespace baize::table {

int SequenceTutorialStep::MaximumFailedAttemtps = 3;

void SequenceTutorialStep::Inject(inject::Injector& injector) {
    TutorialFailingSignal = injector.TryGet<table::TutorialFailingSignal>();
}

void SequenceTutorialStep::Start() {
    if (current_) {
        Release(*current_);
    }
    // Stored reversed so that pop_back yields the original order: A, B, C becomes C, B, A, and A
    // runs first.
    remaining_.assign(initialStepActions.rbegin(), initialStepActions.rend());
    RunNext();
}

void SequenceTutorialStep::RunNext() {
    if (remaining_.empty()) {
        current_.reset();
        if (auto callback = finished_) {
            callback(*this);
        }
        return;
    }
    current_ = remaining_.back();
    remaining_.pop_back();
    auto action = current_;
    // The callbacks must be set before Perform, because an action may finish inside it and so nest
    // the next RunNext in this call.
    action->SetFinished([this](ITutorialAction& a) { OnActionFinished(a); });
    action->SetFailed([this](ITutorialAction& a) { OnActionFailed(a); });
    action->Perform();
}

void SequenceTutorialStep::Release(ITutorialAction& action) {
    action.SetFinished(nullptr);
    action.SetFailed(nullptr);
}

void SequenceTutorialStep::OnActionFinished(ITutorialAction& action) {
    if (&action != current_.get()) {
        return;
    }
    Release(action);
    RunNext();
}

void SequenceTutorialStep::OnActionFailed(ITutorialAction& action) {
    if (&action != current_.get()) {
        return;
    }
    Release(action);
    current_.reset();
    Reset();
    failedAttempts += 1;
    if (failedAttempts == MaximumFailedAttemtps && TutorialFailingSignal) {
        TutorialFailingSignal->Dispatch();
    }
}

// Only detaches the callbacks: the action's own tweens are not stopped, but its later finish or
// failure no longer reaches this step.
void SequenceTutorialStep::Stop() {
    if (current_) {
        Release(*current_);
    }
}

}  // namespace baize::table
