/*
 * Runs a list of steps one at a time and moves on when the running step says it is finished. Setup
 * picks the first step to run, and StartStep hooks OnStepFinished into it before starting it. Each
 * finish then stops the old step, moves current_ on and starts the next, until the list runs out.
 * The steps must be set before Setup, which does nothing on an empty list. Signals, model and
 * analytics are each checked before use, so the lesson also runs without them.
 */
#include "table/tutorial/TutorialEngine.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEventHelper.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TutorialSignals.h"

namespace baize::table {

void TutorialEngine::Inject(inject::Injector& injector) {
    TutorialStartedSignal = injector.TryGet<table::TutorialStartedSignal>();
    TutorialStepEndedSignal = injector.TryGet<table::TutorialStepEndedSignal>();
    TutorialEndedSignal = injector.TryGet<table::TutorialEndedSignal>();
    TableTutorialModel = injector.TryGet<ITableTutorialModel>();
    AnalyticsEvents = injector.TryGet<shell::AnalyticsEvents>();
    AnalyticsService = injector.TryGet<shell::AnalyticsService>();
}

// The result is -1 before Setup, and also when the current step is not in the list, as after
// SetSteps with other steps.
int TutorialEngine::CurrentStepIndex() const {
    const auto& steps = *TutorialSteps;
    const auto it = std::find(steps.begin(), steps.end(), *current_);
    return *current_ && it != steps.end() ? static_cast<int>(it - steps.begin()) : -1;
}

void TutorialEngine::Setup(int stepNumber) {
    const int count = static_cast<int>(TutorialSteps->size());
    if (count == 0) {
        return;
    }
    // With four steps, 3 stays 3, while 4 and -1 both become 0.
    if (stepNumber <= 0 || stepNumber >= count) {
        stepNumber = 0;
    }
    *current_ = (*TutorialSteps)[static_cast<size_t>(stepNumber)];
    if (TableTutorialModel) {
        TableTutorialModel->SetTutorialStep(stepNumber);
    }
    if (TutorialStartedSignal) {
        TutorialStartedSignal->Dispatch(stepNumber);
    }
    StartStep(stepNumber);
}

void TutorialEngine::StartStep(int index) {
    // The event counts steps from one, so index 0 is sent as 1. A failing event is logged and the
    // step still starts.
    if (AnalyticsEvents && AnalyticsService) {
        try {
            AnalyticsService->SendEvent(AnalyticsEvents->PrepareTutorialStatusEvent(
                shell::TutorialStatus::Progress, index + 1,
                shell::TutorialStartType::First_Session));
        } catch (const std::exception& e) {
            engine::Log::Warning("No tutorial progress event: ", e.what());
        }
    }
    // The handler goes in before Start, so a finish reported inside Start is not lost. The local
    // copy holds the step even if that finish moves current_ on.
    auto step = *current_;
    step->SetFinished([this](ITutorialStep& s) { OnStepFinished(s); });
    step->Start();
}

void TutorialEngine::OnStepFinished(ITutorialStep& step) {
    // A finish from a step that is no longer current is ignored, otherwise the lesson would skip
    // ahead.
    if (&step != current_->get()) {
        return;
    }
    const int index = CurrentStepIndex();
    step.SetFinished(nullptr);
    step.Stop();
    const int next = index + 1;
    if (next < static_cast<int>(TutorialSteps->size())) {
        if (TutorialStepEndedSignal) {
            TutorialStepEndedSignal->Dispatch(index);
        }
        *current_ = (*TutorialSteps)[static_cast<size_t>(next)];
        if (TableTutorialModel) {
            TableTutorialModel->SetTutorialStep(next);
        }
        StartStep(next);
    } else {
        // The last step sends the end signal but no step-ended signal: of four steps, indexes 0 to
        // 2 are reported. current_ stays on the last step.
        if (TutorialEndedSignal) {
            TutorialEndedSignal->Dispatch();
        }
    }
}

void TutorialEngine::OnEnd() {
    if (auto step = *current_) {
        // The handler captures this engine, so it is cleared before the step is stopped.
        step->SetFinished(nullptr);
        step->Stop();
    }
}

}  // namespace baize::table
