/*
 * Offers or hides the nomination buttons as the model's SelectBall value changes. OnStart
 * subscribes to the value; when it is true on the local player's turn, the buttons whose ball
 * passes the model's checks are shown, and in the other cases the whole row is hidden.
 */
#include "table/pocket/BallNominationController.h"

#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"
#include "table/pocket/NominatedBallController.h"

namespace baize::table {

void BallNominationController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

void BallNominationController::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& ball : balls) {
        map.Remap(ball);
    }
}

void BallNominationController::OnStart() {
    // Connections() end with this component.
    Connections() +=
        TableModel->SelectBall.ValueChanged.Subscribe([this] { OnSelectBallValueChange(); });
}

void BallNominationController::OnSelectBallValueChange() {
    if (TableModel->SelectBall.Value() && TableModel->IsMyTurn()) {
        ShowNominableBalls();
        return;
    }
    for (auto& ref : balls) {
        if (auto* ball = ref.Get()) {
            ball->Hide();
        }
    }
}

void BallNominationController::ShowNominableBalls() {
    for (auto& ref : balls) {
        auto* ball = ref.Get();
        if (!ball) {
            continue;
        }
        // Button numbers start at 1 and model indices at 0, so the button with ballId 2 asks about
        // index 1.
        const int index = ball->ballId - 1;
        if (TableModel->CanBallBeNominated(index) && !TableModel->BallIsSnooked(index)) {
            ball->Show();
        }
    }
}

}  // namespace baize::table
