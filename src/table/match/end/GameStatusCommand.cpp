/*
 * Reports a match's status to analytics, either at once or after the player's data has been
 * refreshed. Execute decides by the application state: on the results state it waits for one
 * PlayerInfoUpdatedSignal, otherwise it sends immediately. Both ways end in SendStatus, which
 * reads the models at that moment, so the waiting path reports the chips and cue as they are after
 * the refresh.
 */
#include "table/match/end/GameStatusCommand.h"

#include <cstdint>
#include <utility>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/IGameResultsView.h"
#include "table/models/GameResultsModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/models/TableModel.h"

namespace baize::table {

namespace {

// The results model as the analytics event reads it.
class ResultsView final : public shell::IGameResultsView {
public:
    // Keeps a reference and no copy, so the view must not outlive the model; SendStatus uses it
    // only as a temporary within one call.
    explicit ResultsView(const GameResultsModel& results) : results_(results) {}
    bool IsWinner() const override {
        // A side without results counts as false here and in the two methods below.
        return results_.PlayerResultsModel && results_.PlayerResultsModel->IsWinner;
    }
    bool OpponentConceded() const override {
        return results_.OpponentResultsModel && results_.OpponentResultsModel->PlayerConceded;
    }
    bool OpponentDisconnected() const override {
        return results_.OpponentResultsModel && results_.OpponentResultsModel->PlayerDisconnect;
    }

private:
    const GameResultsModel& results_;
};

}  // namespace

void GameStatusCommand::Inject(inject::Injector& injector) {
    // The base takes its own services first; SendStatus needs them to prepare and send the event.
    AnalyticsCommand::Inject(injector);
    GameResultsModel = injector.Get<table::GameResultsModel>();
    TableModel = injector.Get<table::TableModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerInfoUpdatedSignal = injector.Get<core::PlayerInfoUpdatedSignal>();
}

void GameStatusCommand::Execute() {
    // In any other state no refresh is awaited.
    if (AppStateModel->FSM().CurrentState() != core::AppStates::GAME_RESULTS) {
        SendStatus();
        return;
    }
    // Held by the listener until the refresh; the command lets go of the signal so that the two
    // do not keep each other.
    auto self = std::static_pointer_cast<GameStatusCommand>(shared_from_this());
    // Leaves the member empty, so this path can be taken once per Inject.
    const auto signal = std::move(PlayerInfoUpdatedSignal);
    updated_ = signal->AddListener([self] {
        // Disconnected before sending, so later refreshes do not report the same match again.
        self->updated_.Disconnect();
        self->SendStatus();
    });
}

void GameStatusCommand::SendStatus() {
    const auto& game = AppStateModel->CurrentGame();
    // The event needs the game itself, so without one nothing is sent and a warning is logged.
    if (!game) {
        engine::Log::Warning("Match status: no current game; not sent");
        return;
    }
    const auto& config = TableModel->TableConfig.Value();
    const auto& inventory = PlayerGamestateModel->PlayerInventoryModel();
    // The counter's low 32 bits, as the event carries it.
    const auto gamechips =
        static_cast<int>(static_cast<std::uint32_t>(inventory.Gamechips.Value()));
    // Gaps are filled with neutral values: cost 0 without a table config and an empty string
    // without an active cue.
    Send(AnalyticsEvents->PrepareGameStatusEvent(
        ResultsView(*GameResultsModel), config ? config->Cost : 0, gamechips,
        TableConnectionModel->MatchType, inventory.ActiveCue.value_or(""), *game,
        TableConnectionModel->GameType));
}

}  // namespace baize::table
