#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class Engine;
class TweenManager;
}  // namespace baize::engine
namespace baize::core {
class AppStateModel;
class AppTutorialModel;
class PlayerGamestateModel;
class LoginModel;
class BonusConfigModel;
class ShowConversionAwardWindowSignal;
class ShowWindowSignal;
class GoldBonusAnimationSignal;
class CollectConversionAwardBonusSignal;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::shell {
class SettingsModel;
class AnalyticsService;
class AnalyticsEvents;
}  // namespace baize::shell

namespace baize::lobby {

// The first game state after the login is in: the tutorial for a player who chose an aim but
// never finished it, else the game list.
class OnLoginFlowFinishedCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The one-time award for a social login, announced on the next frame.
class CheckMigrationBonusCommand : public inject::Command {
public:
    std::shared_ptr<core::LoginModel> LoginModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ShowConversionAwardWindowSignal> ShowConversionAwardWindowSignal;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The award window for the social login's gold.
class ShowConversionAwardWindowCommand : public inject::Command {
public:
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::BonusConfigModel> BonusConfigModel;
    std::shared_ptr<core::LoginModel> LoginModel;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<core::GoldBonusAnimationSignal> GoldBonusAnimationSignal;
    std::shared_ptr<core::CollectConversionAwardBonusSignal> CollectConversionAwardBonusSignal;
    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::lobby
