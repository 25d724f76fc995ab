/*
 * Leads from the end of a game to its result screen. PrepareEndGameSummaryCommand waits briefly,
 * lets pending achievements go first and then asks for the results and any warm-up bonus. The
 * achievements command hands its callback to the window it opens, or runs it at once if there is
 * no window, so the waiting step can go on. The results command removes the concede control,
 * builds the screen and asks for an offer. Signals link the steps, and a retained command must end
 * in Release.
 */
#include "table/match/end/EndGameSummaryCommands.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/ExtrasModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/windows/WindowContentVO.h"
#include "table/achievements/AchievementNotificationController.h"
#include "table/context/TableLifetime.h"
#include "table/leave/ReleaseOnTableEnd.h"
#include "table/match/end/MatchEndFamily.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void PrepareEndGameSummaryCommand::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    PendingAchievementsModel = injector.Get<core::PendingAchievementsModel>();
    // The logged-in player's extras: the game state owns them (the root binds none).
    const auto gamestate = injector.Get<core::PlayerGamestateModel>();
    // Null when no game state is loaded; ShowResults then skips the bonus.
    ExtrasModel = gamestate->playerGamestate ? gamestate->playerGamestate->ExtrasModel() : nullptr;
    ShowResultsScreenSignal = injector.Get<table::ShowResultsScreenSignal>();
    ShowPendingAchievementsScreenSignal =
        injector.Get<table::ShowPendingAchievementsScreenSignal>();
    ShowWarmupBonusSignal = injector.Get<core::ShowWarmupBonusSignal>();
    Tweens = injector.Get<engine::TweenManager>();
    // Optional: without it the delayed call simply gets no owner.
    Lifetime = injector.TryGet<TableLifetime>();
}

void PrepareEndGameSummaryCommand::Execute() {
    if (TableConnectionModel->IsTournament()) {
        ShowResultsScreenSignal->Dispatch();
        return;
    }
    // Keeps the command open past the end of Execute; ShowResults releases it, or the table's end
    // does.
    Retain();
    tableEnd_ = ReleaseOnTableEnd::Watch(Lifetime.get(), shared_from_this());
    auto self = std::static_pointer_cast<PrepareEndGameSummaryCommand>(shared_from_this());
    // The call holds a strong reference, so the command survives until the delay is over.
    auto call = Tweens->DelayedCall(kDelay, [self] { self->AfterDelay(); });
    if (Lifetime) {
        call.SetOwner(Lifetime->Watch());
    }
}

void PrepareEndGameSummaryCommand::AfterDelay() {
    // The table may have ended during the delay and released the command already.
    if (IsFinished()) {
        return;
    }
    const core::GameTypes family = MatchEndFamily(*AppStateModel, *TableConnectionModel);
    if (PendingAchievementsModel->HasPendingAchievements(family) &&
        !PendingAchievementsModel->AchievementsChecked) {
        // Set before the dispatch, so a second pass goes straight to the results even while the
        // window is open.
        PendingAchievementsModel->AchievementsChecked = true;
        // Weak, so the window's callback does not keep the command alive; if the command is gone
        // by then, closing the window does nothing.
        std::weak_ptr<inject::Command> weak = weak_from_this();
        ShowPendingAchievementsScreenSignal->Dispatch([weak] {
            if (auto command = weak.lock()) {
                static_cast<PrepareEndGameSummaryCommand&>(*command).ShowResults();
            }
        });
        return;
    }
    ShowResults();
}

void PrepareEndGameSummaryCommand::ShowResults() {
    // The callback can come long after the dispatch, when the table's end has already finished the
    // command.
    if (IsFinished()) {
        return;
    }
    ShowResultsScreenSignal->Dispatch();
    if (ExtrasModel && ExtrasModel->ShouldShowWarmupBonus) {
        // Cleared before the dispatch, so one grant shows the bonus once.
        ExtrasModel->ShouldShowWarmupBonus = false;
        ShowWarmupBonusSignal->Dispatch();
    }
    Release();
}

void RunOnDestroy::OnDestroy() {
    // The action is moved out before it runs, so it cannot run twice. A moved-from std::function
    // has an unspecified value, hence the explicit reset.
    if (auto action = std::move(Action)) {
        Action = nullptr;
        action();
    }
}

void ShowPendingAchievementsScreenCommand::Inject(inject::Injector& injector) {
    Templates = injector.Get<engine::TemplateRegistry>();
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
}

void ShowPendingAchievementsScreenCommand::Execute() {
    // An empty callback becomes one that does nothing, as calling an empty std::function would
    // throw.
    auto callback = Callback ? Callback : [] {};
    const engine::ObjectTemplate* window = Templates->Find(kTemplate);
    if (!window) {
        engine::Log::Warning("template not found: ", kTemplate,
                             "; the achievements window is skipped");
        callback();
        return;
    }
    engine::SceneObject* object = nullptr;
    try {
        object = &common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *Injector);
    } catch (const std::exception& e) {
        // A failed build counts as a closed window: the callback still runs, or the results would
        // wait for good.
        engine::Log::Error("The achievements window could not be built: ", e.what());
        callback();
        return;
    }
    // The callback gets one route only: the notice's OK action if that controller exists,
    // otherwise the destruction of the object.
    if (auto* notice = object->GetComponent<AchievementNotificationController>()) {
        notice->CallbackActionOnOK(std::move(callback));
    } else {
        object->AddComponent<RunOnDestroy>().Action = std::move(callback);
    }
    ShowWindowSignal->Dispatch(
        std::make_shared<shell::WindowContentVO>(*object, true, shell::Window::OTHER, true));
}

void ShowResultsScreenCommand::Inject(inject::Injector& injector) {
    HideConcedeSignal = injector.Get<table::HideConcedeSignal>();
    Templates = injector.Get<engine::TemplateRegistry>();
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    GetSpecialOfferSignal = injector.Get<core::GetSpecialOfferSignal>();
}

void ShowResultsScreenCommand::Execute() {
    // Sent before the template lookup, so the concede control goes even if no screen can be
    // opened.
    HideConcedeSignal->Dispatch();
    const engine::ObjectTemplate* screen = Templates->Find(kTemplate);
    if (!screen) {
        engine::Log::Error("template not found: ", kTemplate, "; no result screen");
        return;
    }
    engine::SceneObject& object =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*screen, *Injector);
    // A missing parent is only logged; the screen is still shown, from where it was built.
    if (engine::SceneObject* parent = object.GetScene().Find(kParent)) {
        object.SetParent(parent, false);
    } else {
        engine::Log::Warning("No ", kParent, " to hold the result screen");
    }
    ShowWindowSignal->Dispatch(std::make_shared<shell::WindowContentVO>(
        object, true, shell::Window::RESULT_SCREEN, false));
    // Asked for last, and not at all when the template is missing.
    GetSpecialOfferSignal->Dispatch();
}

}  // namespace baize::table
