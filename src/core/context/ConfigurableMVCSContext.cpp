/*
 * Assembles a context from a list of configurators and passes it to a start strategy. Both
 * constructors lead to a single Start call. The overrides run the base step first, then add the
 * signal command binder, the configurators' bindings or the strategy call.
 */
#include "core/context/ConfigurableMVCSContext.h"

#include "inject/SignalCommandBinder.h"

namespace baize::core {

ConfigurableMVCSContext::ConfigurableMVCSContext(inject::ContextView* view, Strategy startStrategy,
                                                 Configurators configurators)
    : inject::Context(view),
      StartStrategy(std::move(startStrategy)),
      configurators(std::move(configurators)) {
    // Started only now, so that the configurators are stored before the binding step runs.
    Start();
}

// Copies the shared pointers out of the span, so the context shares ownership and the caller's
// array may go away afterwards.
ConfigurableMVCSContext::ConfigurableMVCSContext(
    inject::ContextView* view, Strategy startStrategy,
    std::span<const std::shared_ptr<AbstractContextConfigurator>> configurators)
    : ConfigurableMVCSContext(view, std::move(startStrategy),
                              Configurators(configurators.begin(), configurators.end())) {}

void ConfigurableMVCSContext::AddCoreComponents() {
    inject::Context::AddCoreComponents();
    auto& injector = GetInjector();
    injector.Unbind<inject::ICommandBinder>();
    injector.BindSingleton<inject::ICommandBinder, inject::SignalCommandBinder>(
        inject::Scope::Local);
}

void ConfigurableMVCSContext::MapBindings() {
    inject::Context::MapBindings();
    for (const auto& configurator : configurators) {
        configurator->MapBindings(*this);
    }
}

void ConfigurableMVCSContext::Start() {
    inject::Context::Start();
    // An empty strategy is allowed; the context then just starts.
    if (StartStrategy) {
        StartStrategy(*this);
    }
}

}  // namespace baize::core
