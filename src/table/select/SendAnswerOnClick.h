/*
 * Declares the link between an input controller and the nomination signal, set up once in OnStart.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class AfterBallNominationSignal;
class BallController;
class InputController;

// A tap (press and release on its collider) nominates the ball it sits on.
class SendAnswerOnClick : public engine::Cloneable<SendAnswerOnClick, common::InjectedBehaviour> {
public:
    SendAnswerOnClick() = default;
    // Copies only the input reference; the signal comes from the clone's Inject and the ball from
    // its OnStart.
    SendAnswerOnClick(const SendAnswerOnClick& other)
        : Cloneable(other), inputController(other.inputController) {}

    engine::Ref<InputController> inputController;
    std::shared_ptr<AfterBallNominationSignal> AfterBallNomination;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnStart() override;

private:
    // Looked up among the parents in OnStart, so the object must already sit under its ball.
    engine::Ref<BallController> ballController;
};

}  // namespace baize::table
