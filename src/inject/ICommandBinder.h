#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "engine/event/Connection.h"
#include "inject/CommandBinding.h"
#include "inject/InjectionError.h"
#include "inject/Injector.h"

namespace baize::inject {

// Maps signals to commands in one context: at most one binding per signal type. Binding a
// signal that the context cannot see binds it here as a single instance of this context only.
class ICommandBinder {
public:
    virtual ~ICommandBinder() = default;

    // A new binding of S; InjectionError when S already has one here.
    template <class S>
    TypedCommandBinding<S>& Bind() {
        if (FindBinding(typeid(S))) {
            throw InjectionError("signal " + TypeName<S>() + " is already bound");
        }
        Injector& injector = BinderInjector();
        if (!injector.HasBinding<S>()) {
            injector.BindSingleton<S>(Scope::Local);
        }
        std::shared_ptr<S> signal = injector.Get<S>();
        auto binding = std::make_shared<TypedCommandBinding<S>>();
        using Stored = typename TypedCommandBinding<S>::StoredPayload;
        Attach(typeid(S), binding, [signal](PayloadDispatch dispatch, bool root) {
            return signal->AddCommandHook(
                [dispatch = std::move(dispatch)](const auto&... values) {
                    dispatch(std::make_shared<Stored>(values...));
                },
                root);
        });
        return *binding;
    }

    // The binding of S here, or null.
    template <class S>
    TypedCommandBinding<S>* GetBinding() {
        return static_cast<TypedCommandBinding<S>*>(FindBinding(typeid(S)).get());
    }

    template <class S>
    bool Unbind() {
        return UnbindSignal(typeid(S));
    }

    // Ends every binding and drops the commands still retained (the context is ending).
    virtual void Shutdown() = 0;
    // Dispatches whose commands have not all finished (retained commands, waiting sequences).
    virtual size_t PendingRuns() const = 0;

protected:
    using PayloadDispatch = std::function<void(std::shared_ptr<void>)>;
    using HookInstaller = std::function<engine::Connection(PayloadDispatch, bool root)>;

    virtual Injector& BinderInjector() = 0;
    virtual std::shared_ptr<CommandBinding> FindBinding(std::type_index signal) const = 0;
    virtual void Attach(std::type_index signal, std::shared_ptr<CommandBinding> binding,
                        const HookInstaller& install) = 0;
    virtual bool UnbindSignal(std::type_index signal) = 0;
};

}  // namespace baize::inject
