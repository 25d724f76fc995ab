/*
 * Adjusts parts of the table scene to the kind of match. Two selectors act through Apply by
 * emptying the template of the spawner beside them, which has to happen before that spawner runs.
 * The third works per frame and switches its whole object on or off from the table settings.
 */
#include "table/match/MatchSelectors.h"

#include "common/spawn/TemplateSpawner.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

namespace {

// The spawner must sit on the same object as the selector; if it is absent, the error names both
// and nothing is changed.
void ClearTemplate(engine::Component& selector, const char* name) {
    if (auto* spawner = selector.GetComponent<common::TemplateSpawner>()) {
        spawner->SetTemplateToInstantiate(nullptr);
    } else {
        engine::Log::Error(name, " on ", selector.Object().Name(), ": no template spawner");
    }
}

}  // namespace

void DebugDragEnablerSelector::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void DebugDragEnablerSelector::Apply() {
    ClearTemplate(*this, "DebugDragEnablerSelector");
}

void FriendMatchStakeSelector::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    TableModel = injector.Get<table::TableModel>();
}

void FriendMatchStakeSelector::Apply() {
    if (AppStateModel->FSM().CurrentState() == core::AppStates::CONNECTING_TO_TABLE &&
        !TableModel->IsRankedGame) {
        ClearTemplate(*this, "FriendMatchStakeSelector");
    }
}

void DisablePowerUpSelector::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    TableModel = injector.Get<table::TableModel>();
}

void DisablePowerUpSelector::Update() {
    // The model is null until Inject has run, so earlier frames are skipped.
    if (!AppStateModel || AppStateModel->FSM().CurrentState() != core::AppStates::PLAYING_GAME) {
        return;
    }
    const auto& config = TableModel->TableConfig.Value();
    // Missing settings count as power-ups not allowed, and the object is hidden.
    Object().SetActive(config && config->TricksAllowed);
}

}  // namespace baize::table
