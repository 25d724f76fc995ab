/*
 * Sends the server the player's concession or the news of a changed profile, and after a
 * concession leaves the table if the instant feature is on.
 */
#include "table/match/end/ConcedeCommand.h"

#include "core/models/FeatureType.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"
#include "shell/components/GuardedTransition.h"
#include "table/match/TableService.h"

namespace baize::table {

void ConcedeCommand::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void ConcedeCommand::Execute() {
    TableService->SendPlayerConcede(0);
    // With the feature off the connection stays open, as the result still has to arrive over it.
    if (!FeaturesAvailabilityModel->IsFeatureAvailable(core::FeatureType::INSTANT_CONCEDE)) {
        return;
    }
    // Must follow the concede message, which needs the connection, and comes before the change to
    // the lobby.
    TableService->Disconnect();
    // The cup connection is closed here too once the cup's service exists.
    shell::TryChangeState(*AppStateModel, core::AppTransitions::GO_TO_LOBBY);
}

void SendProfileUpdatedCommand::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
}

void SendProfileUpdatedCommand::Execute() {
    TableService->SendPlayerProfileUpdated();
}

}  // namespace baize::table
