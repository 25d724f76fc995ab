/*
 * Declares a pooled label that follows the stock held in the player's inventory. The label
 * reference is part of the template, while the model comes from Inject and the subscription lives
 * from StartAfterPool to OnReturnToPool.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class PlayerGamestateModel;
}
namespace baize::engine {
class Text;
}

namespace baize::table {

// The player's stock of power-ups.
class PowerUpCounter : public engine::Cloneable<PowerUpCounter, common::InjectedBehaviour>,
                       public common::IPoolableBehaviour {
public:
    PowerUpCounter() = default;
    // Copies only the label reference: the model pointer starts null, so a clone needs its own
    // Inject.
    PowerUpCounter(const PowerUpCounter& other) : Cloneable(other), text(other.text) {}

    engine::Ref<engine::Text> text;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override { following_->Clear(); }

private:
    void Show();

    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
