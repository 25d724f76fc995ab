/*
 * Accepts a ball only if it is the one the tutorial model currently waits for; without a model no
 * ball is accepted.
 */
#include "table/tutorial/GhostBallWrongTutorial.h"

#include "inject/Injector.h"
#include "table/tutorial/TableTutorialModel.h"

namespace baize::table {

void GhostBallWrongTutorial::Inject(inject::Injector& injector) {
    TableTutorialModel = injector.Get<ITableTutorialModel>();
}

bool GhostBallWrongTutorial::IsMoveValid(int ballId) {
    return TableTutorialModel && ballId == TableTutorialModel->CurrentBallToPot();
}

}  // namespace baize::table
