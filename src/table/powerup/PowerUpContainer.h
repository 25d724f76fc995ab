#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SceneObject;
class Toggle;
}  // namespace baize::engine

namespace baize::table {

class InputEnabledModel;

// The list of power-up buttons behind a toggle: slides open while the toggle is on; the toggle
// works only while table input is on, and input going off closes the list.
class PowerUpContainer : public engine::Cloneable<PowerUpContainer, common::InjectedBehaviour>,
                         public common::IPoolableBehaviour {
public:
    static constexpr float kSlideSeconds = 0.3f;

    PowerUpContainer() = default;
    PowerUpContainer(const PowerUpContainer& other)
        : Cloneable(other), powerUpList(other.powerUpList), toggle(other.toggle) {}

    engine::Ref<engine::SceneObject> powerUpList;
    engine::Ref<engine::Toggle> toggle;
    std::shared_ptr<InputEnabledModel> InputEnabled;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    void OnValueChanged();
    void Show();
    void Hide();
    float DefaultListPosition() const { return defaultListPosition; }

protected:
    void OnStart() override;

private:
    void SlideTo(float x);

    float defaultListPosition = 0.0f;
    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
