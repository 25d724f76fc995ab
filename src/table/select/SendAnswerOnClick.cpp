/*
 * Turns a release on the input controller into a nomination signal that carries the id of the ball
 * above this object.
 */
#include "table/select/SendAnswerOnClick.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/hand/InputController.h"
#include "table/physics/BallModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SendAnswerOnClick::Inject(inject::Injector& injector) {
    AfterBallNomination = injector.Get<AfterBallNominationSignal>();
}

// Without the remap a clone would listen to the input controller it was copied with.
void SendAnswerOnClick::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(inputController);
}

void SendAnswerOnClick::OnStart() {
    ballController =
        engine::Ref<BallController>(Object().GetComponentInParent<BallController>(true));
    InputController* input = inputController.Get();
    if (!input) {
        return;
    }
    // Connections() ends with this component.
    Connections() += input->Released.Subscribe([this](InputController&) {
        const BallController* ball = ballController.Get();
        // Checked at each tap, not when subscribing, so a component disabled later or a ball
        // without a model sends nothing.
        if (Enabled() && ball && ball->Model() && AfterBallNomination) {
            AfterBallNomination->Dispatch(ball->Model()->Id);
        }
    });
}

}  // namespace baize::table
