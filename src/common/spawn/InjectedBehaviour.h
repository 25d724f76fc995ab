#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace baize::inject {
class Injector;
class MediationBinder;
}  // namespace baize::inject

namespace baize::common {

// Base of the system's scene components that receive dependencies. When it starts it registers
// with the nearest enclosing context (a ContextView component on its object or an ancestor,
// else the root context) and is injected there; the spawning walk may inject it earlier, so
// Inject must tolerate running twice. Creation work goes in OnCreate (the framework does not
// register at creation), wiring in OnStart, undoing it in OnEnd. A context that maps views to
// mediators (a MediationBinder bound there) gives the component its mediators when it
// registers and removes them after its OnEnd.
class InjectedBehaviour : public engine::Component {
public:
    InjectedBehaviour() = default;
    InjectedBehaviour(const InjectedBehaviour& other) : engine::Component(other) {}

    // Fetches the dependencies, in order, from the injector.
    virtual void Inject(inject::Injector& /*injector*/) {}
    // After Inject.
    virtual void PostConstruct() {}

    // Whether a missing context is an error when it starts.
    virtual bool RequiresContext() const { return true; }
    // Whether it has been registered with a context.
    virtual bool Registered() const { return registered_; }
    // Whether it registers itself when it starts.
    virtual bool AutoRegisterWithContext() const { return true; }

    // Runs Inject and PostConstruct with this injector.
    void InjectWith(inject::Injector& injector);
    // The injector of the nearest context above (and including) the object, else the root
    // context's; null when there is no context at all.
    static std::shared_ptr<inject::Injector> FindInjector(const engine::SceneObject& object);

protected:
    // Registers with the nearest context, then OnStart.
    void Start() final;
    // OnEnd, then the registration is dropped.
    void OnDestroy() final;
    virtual void OnStart() {}
    virtual void OnEnd() {}
    // Registration with the context: injects the component there.
    virtual void HandOverToContext(inject::Injector& injector);

private:
    bool registered_ = false;
    std::weak_ptr<inject::MediationBinder> mediation_;
};

// Injects a component of a template tree: InjectedBehaviour receives its dependencies, a plain
// component has none.
void InjectComponent(engine::Component& component, inject::Injector& injector);

}  // namespace baize::common
