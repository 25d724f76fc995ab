#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Component.h"

namespace baize::table {

class BallModel;

// The view of one ball on the table. It holds the ball model it shows; how the view follows the
// ball comes with the ball views of the table scene.
class BallController : public engine::Cloneable<BallController, common::InjectedBehaviour> {
public:
    const std::shared_ptr<BallModel>& Model() const { return model; }
    // Stores the ball and enables the view.
    void SetModel(std::shared_ptr<BallModel> value);

private:
    std::shared_ptr<BallModel> model;
};

}  // namespace baize::table
