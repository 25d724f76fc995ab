/*
 * Publishes an object's bindable components, and optionally the object under its name, in an
 * injector found through its ancestors. Nothing is bound until AutoBind is called; it keeps the
 * injector it found, weakly, and OnDestroy unbinds through that same one instead of searching
 * again.
 */
#include "common/spawn/DynamicBinder.h"

#include <typeindex>

#include "common/spawn/SpawnRoles.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Context.h"
#include "inject/ContextView.h"
#include "inject/Injector.h"

namespace baize::common {

std::shared_ptr<inject::Injector> DynamicBinder::FindInjector() const {
    // The search starts at the parent, so a context view on this very object is passed over.
    for (const engine::SceneObject* o = Object().Parent(); o; o = o->Parent()) {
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

void DynamicBinder::AutoBind() {
    auto injector = FindInjector();
    if (!injector) {
        engine::Log::Error("Injector is null in ", Object().Name());
        return;
    }
    injector_ = injector;
    bound_ = true;
    const auto scope = BindAcrossContexts ? inject::Scope::CrossContext : inject::Scope::Local;
    if (SerializeScripts) {
        for (IBindable* bindable : Object().GetComponents<IBindable>()) {
            // A value binding of the component's concrete type; the scene owns the component.
            void* concrete = dynamic_cast<void*>(bindable);
            // typeid gives the most derived type and the cast to void* the start of that same
            // object, so key and address agree even where IBindable sits at an offset inside it.
            // The shared_ptr aliases an empty owner and therefore never deletes the component.
            injector->BindRuntimeValue(std::type_index(typeid(*bindable)),
                                       std::shared_ptr<void>(std::shared_ptr<void>(), concrete),
                                       scope);
        }
    }
    if (SerializeParentObject) {
        injector->BindValue<engine::SceneObject>(Object(), scope, Object().Name());
    }
}

void DynamicBinder::OnDestroy() {
    if (!bound_) {
        return;
    }
    // The injector can be destroyed before this object; then there is nothing left to unbind from.
    auto injector = injector_.lock();
    if (!injector) {
        return;
    }
    for (IBindable* bindable : Object().GetComponents<IBindable>()) {
        injector->Unbind(std::type_index(typeid(*bindable)));
    }
    if (SerializeParentObject) {
        injector->Unbind<engine::SceneObject>(Object().Name());
    }
}

}  // namespace baize::common
