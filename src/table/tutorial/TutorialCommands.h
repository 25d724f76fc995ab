#pragma once

#include <memory>

#include "inject/Command.h"
#include "table/practice/SoloTableStart.h"

namespace baize::core {
class AppStateModel;
class AppTutorialModel;
class ChangeStateSignal;
class DailyBonusModel;
class IndicateBackButtonSignal;
class ProgressiveBonusCollectedSignal;
class ShowDailyBonusTicketScreenSignal;
}  // namespace baize::core
namespace baize::engine {
class TweenManager;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}
namespace baize::shell {
class AnalyticsEvents;
class AnalyticsService;
}  // namespace baize::shell

namespace baize::table {

class InputEnabledModel;
class MoveStartSignal;
class TableLifetime;

// The tutorial table starts: every turn is mine, my cue and the drag area are set, my cue's look
// applies, the tutorial is marked ready; the cue shows after 0.5 s and input comes after 1 s.
class TableTutorialStartCommand : public inject::Command {
public:
    static constexpr float kShowCueDelay = 0.5f;
    static constexpr float kInputDelay = 1.0f;
    static constexpr const char* kPlayerCue = "PlayerCue";
    static constexpr const char* kSharedCue = "Cue";

    void Inject(inject::Injector& injector);
    void Execute() override;

    SoloTableStart Start;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<MoveStartSignal> MoveStart;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;
};

// Stores the finished step as the last one.
class TableTutorialStepEndedCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(int step) { Step = step; }
    void Execute() override;

    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    int Step = 0;
};

// A step failed too often: the back button draws attention to itself.
class TutorialFailingCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::IndicateBackButtonSignal> IndicateBackButtonSignal;
};

// The tutorial is over: a first-time player with a daily bonus waiting collects it first, then
// the table goes back to the game choice and the tutorial is stored as finished.
class TableTutorialEndedCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ShowDailyBonusTicketScreenSignal> ShowDailyBonusTicketScreenSignal;
    std::shared_ptr<core::ProgressiveBonusCollectedSignal> ProgressiveBonusCollectedSignal;
    // Unbound (a table without the rewards), no bonus waits.
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;
    std::shared_ptr<TableLifetime> Lifetime;

    // The end itself: not ready any more, back to the game choice, stored as finished.
    static void End(core::AppTutorialModel& tutorial, core::AppStateModel& state);
};

}  // namespace baize::table
