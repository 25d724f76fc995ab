#pragma once

#include <memory>
#include <string_view>

namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

// The tutorial's progress, kept in the stored preferences so it survives logouts and restarts.
class AppTutorialModel {
public:
    static constexpr std::string_view LastTutorialStepKey = "LastTutorialStep";
    static constexpr std::string_view TutorialFinishedKey = "TutorialFinished";

    AppTutorialModel() = default;
    explicit AppTutorialModel(std::shared_ptr<engine::IPreferences> preferences)
        : preferences_(std::move(preferences)) {}

    void Inject(inject::Injector& injector);

    // The last finished step; -1 when none is stored.
    int LastFinishedStep() const;
    // True only when the stored flag is exactly 1.
    bool TutorialFinished() const;
    // Store and save at once.
    void FinishStep(int step);
    void FinishTutorial();

    // The tutorial table is prepared and running.
    bool TutorialReady() const { return tutorialReady_; }
    void SetTutorialReady(bool ready) { tutorialReady_ = ready; }

private:
    std::shared_ptr<engine::IPreferences> preferences_;
    bool tutorialReady_ = false;
};

}  // namespace baize::core
