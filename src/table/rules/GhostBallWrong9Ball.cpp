/*
 * Finds the lowest-numbered ball still in play by scanning the table's views at each call, and
 * accepts that ball alone unless a push-out is on.
 */
#include "table/rules/GhostBallWrong9Ball.h"

#include <optional>

#include "core/models/PlayerGamestateModel.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/IPhysicsLibrary.h"

namespace baize::table {

void GhostBallWrong9Ball::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    BallsOnTable = injector.Get<IBallsCollection>(BallsCollection::kName);
}

bool GhostBallWrong9Ball::IsMoveValid(int ballId) {
    if (TableModel->Pushout) {
        return true;
    }
    std::optional<int> lowest;
    for (BallController* view : BallsOnTable->Balls()) {
        const auto& ball = view->Model();
        // Views without a model, ball 0 and eliminated balls never count as lowest. With 0, 3, 7
        // and 9 in the collection and 3 eliminated, the result is 7, so IsMoveValid(9) is false.
        if (!ball || ball->Id == 0 || ball->Library().is_eliminated(ball->Id)) {
            continue;
        }
        if (!lowest || ball->Id < *lowest) {
            lowest = ball->Id;
        }
    }
    return lowest && ballId == *lowest;
}

}  // namespace baize::table
