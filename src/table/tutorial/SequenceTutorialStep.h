#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "table/tutorial/TutorialAction.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TutorialFailingSignal;

// One step of the tutorial.
class ITutorialStep {
public:
    using Callback = std::function<void(ITutorialStep&)>;
    virtual ~ITutorialStep() = default;
    virtual const Callback& Finished() const = 0;
    virtual void SetFinished(Callback callback) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Reset() = 0;
};

// A step that runs its actions in order; a failed action restarts it from the first one. The
// failing signal goes out once, when the failures reach the shared maximum.
class SequenceTutorialStep : public ITutorialStep {
public:
    static int MaximumFailedAttemtps;

    explicit SequenceTutorialStep(std::vector<std::shared_ptr<ITutorialAction>> actions)
        : initialStepActions(std::move(actions)) {}

    void Inject(inject::Injector& injector);
    std::shared_ptr<table::TutorialFailingSignal> TutorialFailingSignal;

    const Callback& Finished() const override { return finished_; }
    void SetFinished(Callback callback) override { finished_ = std::move(callback); }
    void Start() override;
    void Stop() override;
    void Reset() override { Start(); }

    ITutorialAction* CurrentStepAction() const { return current_.get(); }
    int FailedAttempts() const { return failedAttempts; }
    size_t RemainingActions() const { return remaining_.size(); }

private:
    void RunNext();
    void OnActionFinished(ITutorialAction& action);
    void OnActionFailed(ITutorialAction& action);
    void Release(ITutorialAction& action);

    std::vector<std::shared_ptr<ITutorialAction>> initialStepActions;
    // Back is the next to run.
    std::vector<std::shared_ptr<ITutorialAction>> remaining_;
    std::shared_ptr<ITutorialAction> current_;
    int failedAttempts = 0;
    Callback finished_;
};

}  // namespace baize::table
