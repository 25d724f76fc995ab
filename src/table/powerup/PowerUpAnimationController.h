/*
 * Declares the panel slide and the two positions it moves between. The positions are measured in
 * Begin, after the pool start, and mean nothing before that; the subscriptions and the lifetime
 * cover one pool stay and are not copied to a clone.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::table {

class PowerUpContainer;
class PowerUpModel;

// Slides the power-up panel in while the player may shoot and out (inactive) otherwise.
class PowerUpAnimationController
    : public engine::Cloneable<PowerUpAnimationController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    // Distance in anchored x between the shown and the hidden position.
    static constexpr float kHiddenOffset = 200.0f;
    static constexpr float kInSeconds = 0.7f;
    static constexpr float kOutSeconds = 0.3f;

    PowerUpAnimationController() = default;
    PowerUpAnimationController(const PowerUpAnimationController& other) : Cloneable(other) {}

    std::shared_ptr<table::PowerUpModel> PowerUpModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    engine::Vector2 StartPosition() const { return startPosition; }
    engine::Vector2 EndPosition() const { return endPosition; }

private:
    void Begin();
    void Apply(bool visible);

    engine::Ref<table::PowerUpContainer> PowerUpContainer;
    engine::Vector2 startPosition;
    engine::Vector2 endPosition;
    engine::NotCloned<engine::ConnectionSet> following_;
    // Owns the deferred Begin; ended and replaced at each pool start, and ended again on the
    // return.
    engine::NotCloned<std::shared_ptr<engine::Lifetime>> pooled_;
};

}  // namespace baize::table
