#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SpriteRenderer;
}

namespace baize::table {

class BallController;
class InputEnabledModel;
class PlayerBallUpdatedSignal;
class TableModel;

// Marks an 8-ball object ball of the player's own group while the player may shoot.
class EightBallSelectBallController
    : public engine::Cloneable<EightBallSelectBallController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    EightBallSelectBallController() = default;
    EightBallSelectBallController(const EightBallSelectBallController& other)
        : Cloneable(other), SpriteRenderer(other.SpriteRenderer) {}

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<PlayerBallUpdatedSignal> PlayerBallUpdated;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    bool IsMarked() const { return marked; }
    void UpdateView();

    // Whether a ball of this id is in the group.
    static bool InGroup(int id, int group);

private:
    engine::Ref<table::BallController> BallController;
    bool marked = false;
    engine::NotCloned<engine::ConnectionSet> following_;
    // Ends the next-frame re-evaluations when the view goes back with its ball.
    engine::NotCloned<std::shared_ptr<engine::Lifetime>> pooled_;
};

}  // namespace baize::table
