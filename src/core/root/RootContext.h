#pragma once

#include "inject/Context.h"
#include "inject/Injector.h"

namespace baize::core {

class RootContextView;

// The composition root: binds every application-wide model, service, signal and command map
// once, in a fixed order, then dispatches RootStartSignal. Lives for the whole run.
class RootContext final : public inject::Context {
public:
    // Builds, binds and starts the context; RootStartCommand has run when this returns.
    explicit RootContext(RootContextView& view);

    void Start() override;

    // Unbinds the session objects and binds them afresh: the next injection of each creates a
    // new instance, while objects that received the old one keep it.
    void ResetSessionModelsBindings();

    template <class T>
    void ResetBinding() {
        auto& injector = GetInjector();
        if (injector.HasBinding<T>()) {
            injector.Unbind<T>();
        }
        injector.BindSingleton<T>(inject::Scope::CrossContext);
    }

    RootContextView& RootView() const { return view_; }

protected:
    void AddCoreComponents() override;
    void MapBindings() override;

private:
    void MapInjections();
    void InjectContext();
    void InjectModels();
    void InjectServices();
    void InjectVosk();
    void BindRootSignals();
    void BindCatalogueSignals();
    void MapCommands();
    void BindLogicCommands();

    RootContextView& view_;
};

}  // namespace baize::core
