/*
 * Ties a component's life to an injector. Start finds the nearest one, hands the component over to
 * it and then calls OnStart; OnDestroy calls OnEnd and then withdraws the component from its
 * mediators. A direct InjectWith beforehand does not count as registration, so Start still injects
 * again.
 */
#include "common/spawn/InjectedBehaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Context.h"
#include "inject/ContextView.h"
#include "inject/Injector.h"
#include "inject/MediationBinder.h"

namespace baize::common {

void InjectedBehaviour::InjectWith(inject::Injector& injector) {
    Inject(injector);
    PostConstruct();
}

std::shared_ptr<inject::Injector> InjectedBehaviour::FindInjector(
    const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* view = dynamic_cast<inject::ContextView*>(&o->ComponentAt(i));
            if (view && view->GetContext()) {
                return view->GetContext()->GetInjector().shared_from_this();
            }
        }
    }
    if (auto* root = inject::Context::FirstContext()) {
        return root->GetInjector().shared_from_this();
    }
    return nullptr;
}

void InjectedBehaviour::HandOverToContext(inject::Injector& injector) {
    InjectWith(injector);
    registered_ = true;
    if (auto binder = injector.TryGet<inject::MediationBinder>()) {
        // The binder is remembered only if Register returns true, so OnDestroy calls Remove just
        // for components it accepted.
        if (binder->Register(typeid(*this), inject::MediationBinder::ViewKey(*this), injector)) {
            mediation_ = binder;
        }
    }
}

void InjectedBehaviour::Start() {
    if (AutoRegisterWithContext() && !Registered()) {
        if (auto injector = FindInjector(Object())) {
            HandOverToContext(*injector);
        } else if (RequiresContext()) {
            engine::Log::Error("No context found for a component on ", Object().Name());
        }
    }
    // Reached even when no context was found, so an OnStart override cannot take its dependencies
    // for granted.
    OnStart();
}

void InjectedBehaviour::OnDestroy() {
    // OnEnd goes first so that it still runs with the mediators attached.
    OnEnd();
    registered_ = false;
    if (auto binder = mediation_.lock()) {
        mediation_.reset();
        binder->Remove(inject::MediationBinder::ViewKey(*this));
    }
}

void InjectComponent(engine::Component& component, inject::Injector& injector) {
    if (auto* behaviour = dynamic_cast<InjectedBehaviour*>(&component)) {
        behaviour->InjectWith(injector);
    }
}

}  // namespace baize::common
