#include "table/balls/BallController.h"

#include "table/physics/BallModel.h"

namespace baize::table {

void BallController::SetModel(std::shared_ptr<BallModel> value) {
    model = std::move(value);
    SetEnabled(true);
}

}  // namespace baize::table
