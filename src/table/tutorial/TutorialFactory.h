#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/history/HistoryData.h"
#include "table/tutorial/PlayerActions.h"
#include "table/tutorial/SequenceTutorialStep.h"

namespace baize::core {
class AppStateModel;
class AppTutorialModel;
}  // namespace baize::core
namespace baize::engine {
class Image;
}

namespace baize::table {

class PhysicsEngine;
class PowerUpModel;
class PreciseAimingModel;
class SpinAimModel;
class StrengthMetterModel;
class TapIndicator;
class TutorialEngine;

// Injects an action or step the factory built and hands it back.
struct TutorialExtensions {
    template <class T>
    static std::shared_ptr<T> Inject(std::shared_ptr<T> object, inject::Injector& injector) {
        if constexpr (requires { object->Inject(injector); }) {
            object->Inject(injector);
        }
        return object;
    }
};

// Builds the four-step snooker lesson from the tutorial table's hint objects and starts it at the
// first unfinished step. Leaving the tutorial for the game choice marks it finished.
class TutorialFactory : public engine::Cloneable<TutorialFactory, common::InjectedBehaviour> {
public:
    static constexpr int kStepCount = 4;

    TutorialFactory() = default;
    TutorialFactory(const TutorialFactory& other);

    engine::Ref<TutorialEngine> tutorialEngine;
    int maxFailedAttemts = 3;
    engine::Ref<engine::Image> fadeOverlay;
    std::vector<engine::Ref<engine::SceneObject>> tutorialStepIndicators;
    engine::Ref<engine::SceneObject> thirdStepTappingPosition;
    engine::Ref<engine::SceneObject> welcomeNotification;
    engine::Ref<engine::SceneObject> thankYouNotification;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    std::shared_ptr<table::PreciseAimingModel> PreciseAimingModel;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<table::SpinAimModel> SpinAimModel;

    std::shared_ptr<TouchSignal> TouchDown = std::make_shared<TouchSignal>();
    std::shared_ptr<TouchSignal> TouchUp = std::make_shared<TouchSignal>();

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    // The four set-ups for a table of this many balls.
    static std::vector<HistoryData> SetUps(int ballCount);
    // Where the tutorial starts: the first step when finished before, else the step after the
    // last finished one.
    static int StartStep(bool finishedBefore, int lastFinishedStep);

protected:
    void OnStart() override;
    void Update() override;
    void OnEnd() override;

private:
    std::vector<std::shared_ptr<ITutorialStep>> BuildSteps(bool finishedBefore);
    engine::SceneObject* Hint(size_t index) const;
};

}  // namespace baize::table
