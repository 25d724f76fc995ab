#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class ExtrasModel;
class GetSpecialOfferSignal;
class PendingAchievementsModel;
class ShowPendingAchievementsScreenSignal;
class ShowWarmupBonusSignal;
class ShowWindowSignal;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class Engine;
class TemplateRegistry;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

class HideConcedeSignal;
class ReleaseOnTableEnd;
using ShowPendingAchievementsScreenSignal = core::ShowPendingAchievementsScreenSignal;
class ShowResultsScreenSignal;
class TableLifetime;

// Entering the results: a cup opens the result screen at once. Otherwise, after a short pause,
// the achievements earned in this game are shown once, then the result screen and the warm-up
// bonus when it is due. The command stays open until then, or until the table ends.
class PrepareEndGameSummaryCommand : public inject::Command {
public:
    static constexpr float kDelay = 0.35f;

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PendingAchievementsModel> PendingAchievementsModel;
    std::shared_ptr<core::ExtrasModel> ExtrasModel;
    std::shared_ptr<table::ShowResultsScreenSignal> ShowResultsScreenSignal;
    std::shared_ptr<table::ShowPendingAchievementsScreenSignal> ShowPendingAchievementsScreenSignal;
    std::shared_ptr<core::ShowWarmupBonusSignal> ShowWarmupBonusSignal;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;

private:
    void AfterDelay();
    void ShowResults();

    std::shared_ptr<ReleaseOnTableEnd> tableEnd_;
};

// Runs its action once when its object is destroyed: the close of a window destroyed on close.
class RunOnDestroy : public engine::Cloneable<RunOnDestroy> {
public:
    std::function<void()> Action;

protected:
    void OnDestroy() override;
};

// The window of the achievements not yet shown; the callback runs when it closes. While its
// template is missing or cannot be built the callback runs at once, so what waits on it goes on.
class ShowPendingAchievementsScreenCommand : public inject::Command {
public:
    static constexpr const char* kTemplate =
        "Prefabs/Table/AchievementsNotification/AchievementNotification";

    void Inject(inject::Injector& injector);
    void SetPayload(const std::function<void()>& callback) { Callback = callback; }
    void Execute() override;

    std::shared_ptr<engine::TemplateRegistry> Templates;
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::function<void()> Callback;
};

// Opens the result screen under the online table's connection object, as a full-screen window
// that is only hidden when closed, and asks for an after-game offer.
class ShowResultsScreenCommand : public inject::Command {
public:
    static constexpr const char* kTemplate =
        "Prefabs/Table/Multiplayer/ResultsScreen/ResultsScreen";
    static constexpr const char* kParent = "MultiplayerTableConnection(Clone)";

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::HideConcedeSignal> HideConcedeSignal;
    std::shared_ptr<engine::TemplateRegistry> Templates;
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<core::GetSpecialOfferSignal> GetSpecialOfferSignal;
};

}  // namespace baize::table
