#pragma once

#include <array>
#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class Engine;
class IPreferences;
class TweenManager;
}  // namespace baize::engine
namespace baize::core {
class AppStateModel;
class TableConnectionModel;
class PlayerGamestateModel;
class ShowWarmupBonusSignal;
class PendingAchievementsModel;
class ShowPendingAchievementsScreenSignal;
class DailyBonusModel;
class FirstTimeLobbySeenSignal;
class ShowWindowSignal;
}  // namespace baize::core

namespace baize::lobby {

// The match type of the next table, by the matching state entered.
class SetMatchTypeCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// A warm-up prize waiting: announced on the next frame, in the game, mode or stake choice only.
class CheckWarmupBonusCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ShowWarmupBonusSignal> ShowWarmupBonusSignal;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The notice of achievements waiting for the current game, once, a second after the choice.
class CheckPendingAchievementsCommand : public inject::Command {
public:
    static constexpr float kDelay = 1.0f;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PendingAchievementsModel> PendingAchievementsModel;
    std::shared_ptr<core::ShowPendingAchievementsScreenSignal> ShowPendingAchievementsScreenSignal;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The settings button's tooltip on the first visit of the lobby without a bonus waiting, once
// per installation.
class CheckFirstTimeLobbySeenCommand : public inject::Command {
public:
    static constexpr const char* FIRST_TIME_LOBBY_SEEN_PROPERTY = "tutorial_settings_tooltip_seen";
    static constexpr float kDelay = 0.3f;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::FirstTimeLobbySeenSignal> FirstTimeLobbySeenSignal;
    std::shared_ptr<engine::IPreferences> Preferences;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// A window for the snooker wins since counting began, at each threshold once.
class TryShowingCongratulationsWindowCommand : public inject::Command {
public:
    static constexpr const char* kInitialWinCount = "initial_win_count";
    static constexpr const char* kLastThreshold = "last_snooker_win_congratulation_threshold";
    static constexpr std::array<int, 2> winThresholds{5, 15};
    static constexpr float kDelay = 0.5f;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<engine::IPreferences> Preferences;
    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::lobby
