/*
 * Declares the component that reacts to the model's selection value and passes show or hide on to
 * the ball buttons it refers to.
 */
#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class NominatedBallController;
class TableModel;

// The row of ball buttons offered when the local player must nominate a ball.
class BallNominationController
    : public engine::Cloneable<BallNominationController, common::InjectedBehaviour> {
public:
    BallNominationController() = default;
    // Only the button references are copied. The model pointer stays null until Inject runs on the
    // copy, and RemapReferences lets the references be redirected.
    BallNominationController(const BallNominationController& other)
        : Cloneable(other), balls(other.balls) {}

    std::vector<engine::Ref<NominatedBallController>> balls;
    std::shared_ptr<table::TableModel> TableModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void OnSelectBallValueChange();
    void ShowNominableBalls();

protected:
    void OnStart() override;
};

}  // namespace baize::table
