#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::table {

class PowerUpModel;

// Offers one power-up on the button of its object: a press announces the choice while the
// power-up is off; the images show whether it is on.
class PowerUpTrigger : public common::InjectedBehaviour, public common::IPoolableBehaviour {
public:
    PowerUpTrigger() = default;
    PowerUpTrigger(const PowerUpTrigger& other)
        : InjectedBehaviour(other), buttonImage(other.buttonImage), onImage(other.onImage) {}

    std::shared_ptr<PowerUpModel> Model;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Image> onImage;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    // Dispatches the choice unless the power-up is already on.
    void Activate();

protected:
    void OnStart() override;
    virtual common::NotifiableValue<bool>* Holder() const = 0;
    virtual void InjectSignal(inject::Injector& injector) = 0;
    virtual void DispatchChoice() = 0;

private:
    void ShowState(bool on);

    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
