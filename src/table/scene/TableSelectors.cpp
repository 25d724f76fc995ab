/*
 * Chooses what a placeholder will spawn: each selector reads the injected model in Apply and,
 * where its condition holds, replaces the template on the spawner beside it. Apply must therefore
 * run after Inject and before the spawner does its work.
 */
#include "table/scene/TableSelectors.h"

#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"

namespace baize::table {

namespace {

void SetTemplate(engine::Component& selector, const engine::ObjectTemplate* objectTemplate) {
    // An object without a spawner is left alone.
    if (auto* spawner = selector.GetComponent<common::ISpawn>()) {
        spawner->SetTemplateToInstantiate(objectTemplate);
    }
}

}  // namespace

void GameModeTemplateSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void GameModeTemplateSelector::Apply() {
    if (!TableConnectionModel) {
        return;
    }
    // Both Snooker and SnookerSix use the same table, and a game type not listed gets the pool
    // table.
    switch (TableConnectionModel->GameType) {
    case core::RealGameTypes::Snooker:
    case core::RealGameTypes::SnookerSix:
        SetTemplate(*this, snookerTemplate);
        break;
    case core::RealGameTypes::SnookerExpert:
        SetTemplate(*this, snookerExpertTemplate);
        break;
    default:
        SetTemplate(*this, pool8Template);
        break;
    }
}

void CupTableSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void CupTableSelector::Apply() {
    // Outside a tournament the placeholder keeps the template it already has.
    if (TableConnectionModel && TableConnectionModel->IsTournament()) {
        SetTemplate(*this, TournamentOverride);
    }
}

void MultiplayerSelector::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void MultiplayerSelector::Apply() {
    if (!AppStateModel) {
        return;
    }
    const core::AppStates state = AppStateModel->FSM().CurrentState();
    // A flag that is true keeps the existing template. With SinglePlayer false, training switches
    // to SinglePlayerOverride, which is null unless set, so the piece is then absent. States other
    // than these two change nothing.
    if (state == core::AppStates::TRAINING && !SinglePlayer) {
        SetTemplate(*this, SinglePlayerOverride);
    } else if (state == core::AppStates::CONNECTING_TO_TABLE && !MultiPlayer) {
        SetTemplate(*this, MultiPlayerOverride);
    }
}

}  // namespace baize::table
