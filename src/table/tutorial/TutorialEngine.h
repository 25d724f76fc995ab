/*
 * Keeps an ordered list of tutorial steps and a pointer to the one running. The owner injects the
 * engine, hands over the list with SetSteps and then calls Setup. From there each step's finished
 * callback leads to the next step, so the owner makes no further calls.
 */
#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"
#include "table/tutorial/SequenceTutorialStep.h"

namespace baize::shell {
class AnalyticsEvents;
class AnalyticsService;
}  // namespace baize::shell

namespace baize::table {

class ITableTutorialModel;
class TutorialEndedSignal;
class TutorialStartedSignal;
class TutorialStepEndedSignal;

// Runs the tutorial's steps one after the other and reports each start and end.
class TutorialEngine : public engine::Cloneable<TutorialEngine, common::InjectedBehaviour> {
public:
    // Setup dispatches it once with the index it settled on; the steps that follow do not.
    std::shared_ptr<table::TutorialStartedSignal> TutorialStartedSignal;
    std::shared_ptr<table::TutorialStepEndedSignal> TutorialStepEndedSignal;
    std::shared_ptr<table::TutorialEndedSignal> TutorialEndedSignal;
    std::shared_ptr<ITableTutorialModel> TableTutorialModel;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;

    void Inject(inject::Injector& injector) override;

    // Replaces the list only: current_ keeps its old step until Setup runs.
    void SetSteps(std::vector<std::shared_ptr<ITutorialStep>> steps) {
        *TutorialSteps = std::move(steps);
    }
    const std::vector<std::shared_ptr<ITutorialStep>>& Steps() const { return *TutorialSteps; }
    // Null until Setup has picked a step. The caller gets no ownership.
    ITutorialStep* CurrentStep() const { return current_->get(); }
    int CurrentStepIndex() const;
    // Starts the given step; one out of range starts the first.
    void Setup(int stepNumber);

protected:
    void OnEnd() override;

private:
    void StartStep(int index);
    void OnStepFinished(ITutorialStep& step);

    engine::NotCloned<std::vector<std::shared_ptr<ITutorialStep>>> TutorialSteps;
    // Shares ownership with the list, so the running step outlives a replaced list.
    engine::NotCloned<std::shared_ptr<ITutorialStep>> current_;
};

}  // namespace baize::table
