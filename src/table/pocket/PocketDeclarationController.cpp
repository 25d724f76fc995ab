/*
 * Connects the pocket-call model to one pocket's marker and tap area. Model changes drive the
 * marker: while a call is asked its mark pulses, and a change of the called pocket made outside
 * that time picks which mark pulses. A tap goes the other way and sends this pocket's id to the
 * table service. Injection has to come before the subscriptions, which last until the object ends
 * or returns to its pool.
 */
#include "table/pocket/PocketDeclarationController.h"

#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/match/TableService.h"
#include "table/models/PocketDeclarationModel.h"
#include "table/pocket/HitAreaController.h"
#include "table/pocket/PocketDeclarationMarker.h"

namespace baize::table {

void PocketDeclarationController::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
    PocketDeclarationModel = injector.Get<table::PocketDeclarationModel>();
}

void PocketDeclarationController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(marker);
    map.Remap(hitArea);
}

void PocketDeclarationController::OnStart() {
    Listen();
}

void PocketDeclarationController::StartAfterPool() {
    Listen();
}

// Both OnStart and StartAfterPool come here, so the flag keeps a second call from subscribing each
// handler twice.
void PocketDeclarationController::Listen() {
    if (listening_ || !PocketDeclarationModel) {
        return;
    }
    listening_ = true;
    auto& l = *listeners_;
    l += PocketDeclarationModel->SelectHole.ValueChanged.Subscribe(
        [this] { OnSelectHoleChanged(); });
    l += PocketDeclarationModel->SelectedHoleID.ValueChanged.Subscribe(
        [this] { OnSelectedHoleIDChanged(); });
    if (auto* area = hitArea.Get()) {
        l += area->MouseDown->Subscribe([this] { OnClick(); });
    }
}

void PocketDeclarationController::OnReturnToPool() {
    listeners_->Clear();
    // With the flag cleared, Listen can subscribe again on the next stay.
    listening_ = false;
}

void PocketDeclarationController::OnEnd() {
    OnReturnToPool();
}

void PocketDeclarationController::OnClick() {
    // Taps count only while a call is asked.
    if (!PocketDeclarationModel->SelectHole.Value()) {
        return;
    }
    if (auto* m = marker.Get()) {
        TableService->SendSelectHole(m->ID());
    }
}

void PocketDeclarationController::OnSelectHoleChanged() {
    auto* m = marker.Get();
    if (!m) {
        return;
    }
    if (PocketDeclarationModel->SelectHole.Value()) {
        m->ActiveSelectMark();
    } else {
        m->DeactivateMark();
    }
}

void PocketDeclarationController::OnSelectedHoleIDChanged() {
    // While a call is still asked, a change of the called pocket is not shown.
    if (PocketDeclarationModel->SelectHole.Value()) {
        return;
    }
    if (auto* m = marker.Get()) {
        // With pocket 3 called, the marker with id 3 pulses and one with id 5 stops.
        m->ActiveSelectedMark(PocketDeclarationModel->SelectedHoleID.Value());
    }
}

}  // namespace baize::table
