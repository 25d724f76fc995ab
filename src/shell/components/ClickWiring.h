#pragma once

#include <functional>
#include <type_traits>

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::shell {

// A template's wiring of its object's button to a method of a component, made when the
// object starts and undone when it goes.
class ClickWiring : public engine::Cloneable<ClickWiring> {
public:
    engine::Ref<engine::Component> target;
    std::function<void(engine::Component&)> call;

    // Adds the wiring to the button's object: a click calls (target.*method)().
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    static ClickWiring& Wire(engine::SceneObject& buttonObject, T& targetComponent,
                             void (Owner::*method)()) {
        auto& wiring = buttonObject.AddComponent<ClickWiring>();
        wiring.target = engine::Ref<engine::Component>(targetComponent);
        wiring.call = [method](engine::Component& c) { (static_cast<T&>(c).*method)(); };
        return wiring;
    }

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(target); }

protected:
    void Start() override;
    void OnDestroy() override { click_->Disconnect(); }

private:
    engine::NotCloned<engine::Connection> click_;
};

}  // namespace baize::shell
