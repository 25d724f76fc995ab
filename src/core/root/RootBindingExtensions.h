#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace baize::core {

class RootContext;

// The root context's binding steps, in the order they run.
enum class RootBindingStep { Context, Models, Services, Vosk, Signals, Commands, LogicCommands };

// Bindings that folders building on the core add to the root context: each runs at the end of
// its step, in the order added, so a later feature binds at the position its step gives.
class RootBindingExtensions {
public:
    using Binder = std::function<void(RootContext&)>;

    void Add(RootBindingStep step, Binder binder) {
        binders_.emplace_back(step, std::move(binder));
    }
    void Run(RootBindingStep step, RootContext& context) const {
        for (const auto& [s, binder] : binders_) {
            if (s == step) {
                binder(context);
            }
        }
    }

private:
    std::vector<std::pair<RootBindingStep, Binder>> binders_;
};

}  // namespace baize::core
