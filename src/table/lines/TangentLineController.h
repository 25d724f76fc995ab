#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class BallController;
class BallsCollection;
class Scale3Component;
class StateInTable;
class TableModel;

// A bar from an object ball to the cue ball while the server marks the two as touching; gone
// while the balls run.
class TangentLineController
    : public engine::Cloneable<TangentLineController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    // The bar reaches this far past the distance between the centres.
    static constexpr float kExtraLength = 0.18f;

    TangentLineController() = default;
    TangentLineController(const TangentLineController& other)
        : Cloneable(other), scale3Component(other.scale3Component) {}

    std::shared_ptr<BallsCollection> OnTableBalls;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    engine::Ref<Scale3Component> scale3Component;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override {}
    void OnReturnToPool() override;

protected:
    void OnStart() override;
    void Update() override;

private:
    engine::Ref<BallController> currentBall;
    engine::Ref<BallController> WhiteBall;
};

}  // namespace baize::table
