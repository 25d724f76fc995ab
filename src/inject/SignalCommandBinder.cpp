/*
 * Turns signal dispatches into command runs. Attach hooks a binding to its signal; when the hook
 * fires, Dispatch builds a CommandRun from the binding's commands and the payload, and runs_ holds
 * it until its ended callback. Inject has to come before Attach, which hands root_ to the
 * installer: a binding attached earlier would be installed as a non-root one. The callbacks hold
 * the binder weakly, so one that fires after the binder is gone does nothing.
 */
#include "inject/SignalCommandBinder.h"

#include <algorithm>

namespace baize::inject {

SignalCommandBinder::~SignalCommandBinder() {
    Shutdown();
}

void SignalCommandBinder::Inject(Injector& injector) {
    // Held weakly, so the binder does not keep its injector alive; BinderInjector throws once it
    // is gone.
    injector_ = injector.weak_from_this();
    root_ = injector.IsRoot();
}

Injector& SignalCommandBinder::BinderInjector() {
    auto injector = injector_.lock();
    if (!injector) {
        throw InjectionError("the command binder has no live context");
    }
    return *injector;
}

std::shared_ptr<CommandBinding> SignalCommandBinder::FindBinding(std::type_index signal) const {
    auto it = bindings_.find(signal);
    return it == bindings_.end() ? nullptr : it->second;
}

void SignalCommandBinder::Attach(std::type_index signal, std::shared_ptr<CommandBinding> binding,
                                 const HookInstaller& install) {
    // Strong captures would let the signal's listener keep the binder and the binding alive.
    // Locking both inside the hook keeps them valid for the whole dispatch, even if a command
    // unbinds the signal.
    std::weak_ptr<SignalCommandBinder> weakSelf = weak_from_this();
    std::weak_ptr<CommandBinding> weakBinding = binding;
    binding->hook_ = install(
        [weakSelf, weakBinding, signal](std::shared_ptr<void> payload) {
            auto self = weakSelf.lock();
            auto bound = weakBinding.lock();
            if (self && bound) {
                self->Dispatch(signal, bound, std::move(payload));
            }
        },
        root_);
    bindings_[signal] = std::move(binding);
}

bool SignalCommandBinder::UnbindSignal(std::type_index signal) {
    auto it = bindings_.find(signal);
    if (it == bindings_.end()) {
        return false;
    }
    auto binding = std::move(it->second);
    bindings_.erase(it);
    binding->hook_.Disconnect();
    return true;
}

void SignalCommandBinder::Dispatch(std::type_index signal,
                                   const std::shared_ptr<CommandBinding>& binding,
                                   std::shared_ptr<void> payload) {
    if (binding->spent_) {
        return;
    }
    if (binding->once_) {
        // Spent as soon as its run begins: a dispatch from inside the run, or while a sequence
        // waits, must not run it a second time.
        binding->spent_ = true;
    }
    std::weak_ptr<SignalCommandBinder> weakSelf = weak_from_this();
    const CommandBinding* key = binding.get();
    CommandRun::Callbacks callbacks;
    // A one-shot binding that is not a sequence is removed once its commands have all started; a
    // one-shot sequence keeps its binding until the run ends.
    if (binding->once_ && !binding->sequence_) {
        callbacks.allStarted = [weakSelf, signal, key] {
            if (auto self = weakSelf.lock()) {
                self->RemoveSpent(signal, key);
            }
        };
    }
    const bool removeAtEnd = binding->once_ && binding->sequence_;
    callbacks.ended = [weakSelf, signal, key, removeAtEnd](const CommandRun& run) {
        if (auto self = weakSelf.lock()) {
            self->RunEnded(run);
            if (removeAtEnd) {
                self->RemoveSpent(signal, key);
            }
        }
    };
    auto run = std::make_shared<CommandRun>(injector_, binding->commands_, std::move(payload),
                                            binding->signalName_, binding->sequence_,
                                            std::move(callbacks));
    // Stored before Start, so that a run ending inside Start is already in runs_ for RunEnded to
    // erase; the local pointer keeps it alive until Start returns.
    runs_.push_back(run);
    run->Start();
}

void SignalCommandBinder::RemoveSpent(std::type_index signal, const CommandBinding* binding) {
    auto it = bindings_.find(signal);
    // The pointer is compared, not dereferenced: a different binding made for the signal in the
    // meantime is left in place.
    if (it != bindings_.end() && it->second.get() == binding) {
        UnbindSignal(signal);
    }
}

void SignalCommandBinder::RunEnded(const CommandRun& run) {
    std::erase_if(runs_, [&](const auto& r) { return r.get() == &run; });
}

void SignalCommandBinder::Shutdown() {
    // Both containers are moved out before their contents are ended, so a callback that reaches
    // back into the binder cannot change the container being looped over.
    auto bindings = std::move(bindings_);
    bindings_.clear();
    for (auto& [signal, binding] : bindings) {
        binding->hook_.Disconnect();
    }
    auto runs = std::move(runs_);
    runs_.clear();
    for (auto& run : runs) {
        run->Abandon();
    }
}

}  // namespace baize::inject
