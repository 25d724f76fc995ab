/*
 * Compares the cue's alpha with the last one sent on each aiming frame and sends the whole aim
 * when the base class allows it. Frames outside the Move state or with input off do not count the
 * delay down.
 */
#include "table/match/UpdateAlphaController.h"

#include "inject/Injector.h"
#include "table/match/TableService.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"

namespace baize::table {

void UpdateAlphaController::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    StateInTable = injector.Get<table::StateInTable>();
    CueModel = injector.Get<table::CueModel>();
}

void UpdateAlphaController::OnStart() {
    if (!InputEnabledModel) {
        return;
    }
    // Forgetting the last sent alpha makes even an unmoved aim count as changed, so it is sent
    // again after one full delay, 0.33 by default.
    inputEnabled_ = InputEnabledModel->InputEnabled.Subscribe([this](table::InputEnabledModel&) {
        lastSend = -1.0;
        delay = delayTime;
    });
}

void UpdateAlphaController::Update() {
    if (!StateInTable || StateInTable->TableState != TableStates::Move ||
        !InputEnabledModel->IsEnabled()) {
        return;
    }
    if (SendDue(CueModel->Alpha() != lastSend)) {
        SendCueAlpha();
        lastSend = CueModel->Alpha();
    }
}

void UpdateAlphaController::SendCueAlpha() {
    TableService->SendCueAlpha();
}

void UpdateAlphaController::OnEnd() {
    inputEnabled_ = {};
}

}  // namespace baize::table
